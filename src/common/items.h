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
#ifndef SURVEY_COMMON_ITEMS_H_
#define SURVEY_COMMON_ITEMS_H_

#include <cstddef>
#include <cstdint>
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

}  // namespace survey

#endif  // SURVEY_COMMON_ITEMS_H_
