// The free-format item reading used for CSV files, menu files, the last line of
// each settings file and the layer-name lists.
//
// The data is one stream of items; a comma or a line end (CR LF, lone LF or lone
// CR) ends an item, whatever line it stands on.
//  - ASCII spaces in front of an item are skipped (a tab is not a space).
//  - An item that begins with a double quote runs to the next double quote; the
//    quotes are dropped, commas and line ends between them belong to the item, and
//    what follows the closing quote up to the next comma or line end is dropped.
//  - Any other item runs to the next comma or line end; trailing spaces stay with
//    it, and a double quote inside it is an ordinary character.
//  - A comma followed by another comma, a line end or the end of the data, and an
//    empty line, each give one empty item.
//  - Asking for an item at the end of the data is a failure.
//
// A CSV is read line by line instead (LineItemReader): the same rules within one line,
// except that a line end always ends the line's last item, inside double quotes too, and
// that inside a quoted item two double quotes stand for one ("a""b" is a"b), as
// spreadsheet programs write a cell that holds a double quote.
#ifndef SURVEY_COMMON_ITEMS_H_
#define SURVEY_COMMON_ITEMS_H_

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>

namespace survey {

class ItemReader {
 public:
  explicit ItemReader(std::string_view data) : data_(data) {}

  // Reads the next item into `item` (a view into the data). Returns false, with
  // `item` untouched, at the end of the data.
  bool Next(std::string_view* item);

  // Reads up to `count` items into items[0], items[1], ... as that many calls of Next
  // would. Returns how many were read: `count`, or fewer when the data ends.
  size_t NextItems(std::string_view* items, size_t count);

  // True when no item is left.
  bool AtEnd() const;

  // 1-based line number on which the last item read began (0 before the first).
  int32_t line() const { return item_line_; }

 private:
  std::string_view data_;
  size_t pos_ = 0;
  int32_t line_ = 1;
  int32_t item_line_ = 0;
  bool after_comma_ = false;  // the last item ended at a comma
};

// The items of one CSV line (given without its line end) by the rules above: an empty
// line is one empty item, a line ending in a comma ends in an empty item, and a quoted
// item ends at its closing quote or, when the line has none, at the end of the line.
class LineItemReader {
 public:
  // An item with doubled quotes is kept, with each pair made one quote, in `storage` when
  // given (its texts stay while the list lives), else in the reader itself.
  // `separator` ends an item: a comma, a tab, or ' ' for runs of spaces and tabs (items
  // then stand between such runs, which are skipped at both ends of the line; an empty line
  // is still one empty item).
  explicit LineItemReader(std::string_view line, std::forward_list<std::string>* storage = nullptr,
                          char separator = ',')
      : line_(line),
        storage_(storage != nullptr ? storage : &own_storage_),
        separator_(separator) {}
  LineItemReader(const LineItemReader&) = delete;
  LineItemReader& operator=(const LineItemReader&) = delete;

  // Starts over on `line`, as a new reader with the same storage and separator would; the
  // texts it kept of earlier lines in its own storage are dropped.
  void Reset(std::string_view line) {
    line_ = line;
    pos_ = 0;
    done_ = false;
    unclosed_quote_ = false;
    doubled_quotes_ = false;
    if (!own_storage_.empty()) own_storage_.clear();
  }

  // Reads the next item into `item`: a view into the line, or, for a quoted item with
  // doubled quotes, into the storage. Returns false, with `item` untouched, when the line
  // has no item left.
  bool Next(std::string_view* item);

  // Reads up to `count` items into items[0], items[1], ... as that many calls of Next
  // would. Returns how many were read.
  size_t NextItems(std::string_view* items, size_t count);

  // True when the last item read began with a double quote that is not closed on the line.
  bool unclosed_quote() const { return unclosed_quote_; }

  // True when the last item read held doubled quotes (its text is then in the storage).
  bool doubled_quotes() const { return doubled_quotes_; }

  // Offset in the line just past the last item read and the separator that ended it.
  size_t position() const { return pos_; }

 private:
  std::string_view line_;
  std::forward_list<std::string> own_storage_;
  std::forward_list<std::string>* storage_;
  char separator_;
  bool doubled_quotes_ = false;
  size_t pos_ = 0;
  bool done_ = false;
  bool unclosed_quote_ = false;
};

// The number of items of one CSV line as LineItemReader reads them. `*unclosed_item`, when
// given, is set to the 0-based number of an item whose double quote is not closed on the
// line, or to -1.
size_t CountLineItems(std::string_view line, int32_t* unclosed_item = nullptr,
                      char separator = ',');

}  // namespace survey

#endif  // SURVEY_COMMON_ITEMS_H_
