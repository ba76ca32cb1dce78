// Tests of Zobrin's settings windows on Windows: the settings dialog, the layer dialog
// and the folder chooser, driven by their control ids (clicks, typed texts, list
// entries) against the real settings editor, with the question and message boxes
// answered as a user would.
#include "zobrin/win32/settings_windows_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/exit_codes.h"
#include "common/text_output.h"
#include "common/win32/form_window_win32.h"
#include "common/win32/message_box_win32.h"
#include "common/win32/wide_text.h"
#include "support/cp932_text.h"
#include "win32/win32_test_support.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/outside_files.h"
#include "zobrin/win32/folder_chooser_win32.h"
#include "zobrin_ui/settings_fixture_support.h"

namespace survey {
namespace {

using testing::ControlOf;
using testing::CrLfLines;
using testing::RecordingSink;
using testing::SettingsFixture;
using testing::Sj;
using testing::WindowText;

void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }
// Types `utf8` into a box as a whole (the box raises its change once).
void Type(HWND box, std::string_view utf8) {
  SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Widen(utf8).c_str()));
}
bool Ticked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A drive of the folder chooser standing for `folder` (UTF-8), labelled with its path.
Drive DriveOf(const std::string& folder) {
  const std::wstring root = NativeFolder(Widen(folder));
  return Drive{root, root};
}

// Moves a window's frame to (left, top) twips.
void MoveTo(HWND window, int left, int top) {
  const ScreenDpi dpi = SystemDpi();
  SetWindowPos(window, nullptr, TwipsToPixels(left, dpi.x), TwipsToPixels(top, dpi.y), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT FramePixels(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.left, rect.top};
}

POINT TwipsPoint(int left, int top) {
  const ScreenDpi dpi = SystemDpi();
  return {TwipsToPixels(left, dpi.x), TwipsToPixels(top, dpi.y)};
}

// The entries of a list box or a drop-down list.
std::vector<std::string> ListEntries(HWND list, bool combo) {
  const LRESULT count = SendMessageW(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  std::vector<std::string> entries;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    entries.push_back(Narrow(text));
  }
  return entries;
}

// Answers the modal boxes of this thread (a "#32770" window) once they are up, with
// `button`, keeping the title and text of the last one. The answer comes from a
// thread timer, which the box's own message loop runs. Answerers nest: the newest
// answers. With `button` 0 a box is answered "いいえ" when it has that button, else OK.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(int button) : button_(button), outer_(current_) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 10, &BoxAnswerer::OnTimer);
  }
  ~BoxAnswerer() {
    KillTimer(nullptr, timer_);
    current_ = outer_;
  }
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  int answered() const { return answered_; }
  const std::string& title() const { return title_; }
  const std::string& text() const { return text_; }
  // The captions of the box's buttons (OK, はい, いいえ, キャンセル, those it has).
  const std::vector<std::string>& buttons() const { return buttons_; }
  // Whether `window` was enabled while the box was up.
  void Watch(HWND window) { watched_ = window; }
  bool watched_enabled() const { return watched_enabled_; }

 private:
  static BOOL CALLBACK FindBox(HWND hwnd, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (std::wstring(name) == L"#32770" && IsWindowVisible(hwnd)) {
      *reinterpret_cast<HWND*>(found) = hwnd;
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    BoxAnswerer* self = current_;
    if (self == nullptr) return;
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &BoxAnswerer::FindBox, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) return;
    self->title_ = WindowText(box);
    // The text of a message box is its static control 0xFFFF.
    self->text_ = WindowText(GetDlgItem(box, 0xFFFF));
    if (self->watched_ != nullptr) self->watched_enabled_ = IsWindowEnabled(self->watched_);
    self->buttons_.clear();
    for (int id : {IDOK, IDYES, IDNO, IDCANCEL}) {
      if (HWND button = GetDlgItem(box, id)) self->buttons_.push_back(WindowText(button));
    }
    ++self->answered_;
    int button = self->button_;
    if (button == 0) button = GetDlgItem(box, IDNO) != nullptr ? IDNO : IDOK;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  }

  static inline BoxAnswerer* current_ = nullptr;
  int button_;
  BoxAnswerer* outer_;
  UINT_PTR timer_ = 0;
  int answered_ = 0;
  std::string title_;
  std::string text_;
  std::vector<std::string> buttons_;
  HWND watched_ = nullptr;
  bool watched_enabled_ = true;
};

class SettingsWindowsWin32Test : public ::testing::Test {
 protected:
  void Open(std::string display_name = "", MessageSink* sink = nullptr) {
    editor_ = std::make_unique<SettingsEditor>(
        sink != nullptr ? sink : &sink_, std::move(display_name), fixture_.ini_path(), &errors_);
    windows_ = std::make_unique<ZobrinSettingsWin32Windows>(editor_.get(), &sink_);
    windows_->set_after_close([this] { ++after_close_; });
    windows_->set_closed_by_user([this] { ++closed_by_user_; });
    windows_->set_drives({DriveOf(fixture_.top())});
    const Status status = windows_->ShowSettingsDialog();
    ASSERT_TRUE(status.ok()) << status.reason();
    dialog_ = windows_->settings_dialog();
    ASSERT_NE(dialog_, nullptr);
  }

  void TearDown() override {
    windows_.reset();
    PumpMessages();
    // No box came up that the test did not expect.
    EXPECT_EQ(unexpected_boxes_.answered(), 0) << unexpected_boxes_.text();
  }

  HWND Control(std::string_view name) { return ControlOf(dialog_, ZobrinSettingsForm(), name); }
  std::string BoxText(std::string_view name) { return WindowText(Control(name)); }

  HWND OpenLayerDialog() {
    Click(Control("cmdLayerSet"));
    return windows_->layer_dialog();
  }
  HWND LayerControl(HWND layers, std::string_view name) {
    return ControlOf(layers, ZobrinLayerForm(), name);
  }

  HWND OpenChooser(int k) {
    Click(Control(ArrayName("cmdPathFolderCf", k)));
    return windows_->folder_chooser();
  }
  HWND ChooserControl(std::string_view name) {
    return ControlOf(windows_->folder_chooser(), ZobrinFolderForm(), name);
  }
  // The item data of the folder list's entries: each one's depth, and whether it is
  // open (on the way down to the open folder).
  std::vector<LPARAM> FolderDepths() {
    HWND list = ChooserControl("dirFolderList");
    std::vector<LPARAM> depths;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) depths.push_back(SendMessageW(list, LB_GETITEMDATA, i, 0));
    return depths;
  }

  // Double-clicks the entry of the folder list that shows `shown`.
  void OpenEntry(std::string_view shown) {
    HWND list = ChooserControl("dirFolderList");
    const std::vector<std::string> entries = ListEntries(list, false);
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string& entry = entries[i];
      if (entry != shown) continue;
      SendMessageW(list, LB_SETCURSEL, i, 0);
      SendMessageW(windows_->folder_chooser(), WM_COMMAND,
                   MAKEWPARAM(GetDlgCtrlID(list), LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
      return;
    }
    ADD_FAILURE() << "no entry " << shown;
  }
  // Chooses entry `index` of the drive list, as the keyboard does.
  void ChooseDrive(int index) {
    HWND drives = ChooserControl("drvDriveList");
    SendMessageW(drives, CB_SETCURSEL, index, 0);
    SendMessageW(windows_->folder_chooser(), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(drives), CBN_SELCHANGE), reinterpret_cast<LPARAM>(drives));
  }

  // Answers any box the test does not answer itself, so that none stays open.
  BoxAnswerer unexpected_boxes_{0};
  SettingsFixture fixture_;
  RecordingSink sink_;
  StringOutput errors_;
  std::unique_ptr<SettingsEditor> editor_;
  std::unique_ptr<ZobrinSettingsWin32Windows> windows_;
  HWND dialog_ = nullptr;
  int after_close_ = 0;
  int closed_by_user_ = 0;
};

const std::vector<std::string> kFirstNames = {"外形", "中心線", "寸法", "文字", "補助線", "ﾊｯﾁ",
                                              "6",    "7",      "8",    "9",    "境界",   "B",
                                              "C",    "D",      "E",    "F"};

// ---- The settings dialog ----------------------------------------------------------

TEST_F(SettingsWindowsWin32Test, OpensShowingZobrinIniAndTheThreeFilesAtItsPlace) {
  Open();
  EXPECT_EQ(WindowText(dialog_), "Kestrano 環境設定（その１）");
  EXPECT_EQ(GetFocus(), Control("txtPathName_0"));
  EXPECT_TRUE(IsWindowVisible(dialog_));
  EXPECT_EQ(BoxText("txtPathName_0"), fixture_.jw1());
  EXPECT_EQ(BoxText("txtPathName_1"), fixture_.pu1());
  EXPECT_FALSE(Ticked(Control("chkAutoSw")));
  EXPECT_TRUE(Ticked(Control("chkJittenSw")));
  EXPECT_FALSE(Ticked(Control("chkSokutenNameSw")));
  EXPECT_TRUE(Ticked(Control("chkZzahyouSw")));
  for (int i = 0; i < kPfoxOptionCount; ++i) {
    EXPECT_EQ(Ticked(Control(ArrayName("optPfoxSw", i))), i == 1) << i;
  }
  EXPECT_EQ(BoxText("txtLayerGroupeNo"), "0");
  EXPECT_EQ(BoxText("txtLayerGroupeName"), "基本図");
  for (int i = 0; i < kLayerCount; ++i) {
    EXPECT_EQ(BoxText(ArrayName("txtLayerName", i)), kFirstNames[i]) << i;
  }
  const POINT frame = FramePixels(dialog_);
  const POINT wanted = TwipsPoint(1200, 900);
  EXPECT_EQ(frame.x, wanted.x);
  EXPECT_EQ(frame.y, wanted.y);
  // Opening it again only brings it to the front.
  ASSERT_TRUE(windows_->ShowSettingsDialog().ok());
  EXPECT_EQ(windows_->settings_dialog(), dialog_);
}



// The group number box reads the group's names from Jw_win.jwf as soon as a group digit
// is typed, and asks in a はい/いいえ box before names typed and not saved are replaced.
TEST_F(SettingsWindowsWin32Test, GroupNumberBoxReadsThatGroupsNamesAskingFirst) {
  Open();
  HWND group_no = Control("txtLayerGroupeNo");
  Type(group_no, "1");
  EXPECT_EQ(editor_->settings().layer_group_no, "1");
  EXPECT_EQ(BoxText("txtLayerGroupeName"), "g1");
  const std::string letters = "abcdefghijklmnop";
  for (int i = 0; i < kLayerCount; ++i) {
    EXPECT_EQ(BoxText(ArrayName("txtLayerName", i)), letters.substr(i, 1)) << i;
  }

  // A name typed, then group 0: "いいえ" keeps the typed name and puts the box back to 1.
  // While the question is up, the other windows take no clicks.
  HWND layers = OpenLayerDialog();
  ASSERT_NE(layers, nullptr);
  SetActiveWindow(dialog_);
  Type(Control("txtLayerName_2"), "境界");
  {
    BoxAnswerer answer(IDNO);
    answer.Watch(layers);
    Type(group_no, "0");
    EXPECT_FALSE(answer.watched_enabled());
    EXPECT_TRUE(IsWindowEnabled(layers));
    EXPECT_TRUE(IsWindowEnabled(dialog_));
    ASSERT_EQ(answer.answered(), 1);
    EXPECT_EQ(answer.title(), "Kestrano");
    ASSERT_EQ(answer.buttons().size(), 2u);
    EXPECT_EQ(answer.buttons()[0].rfind("はい", 0), 0u) << answer.buttons()[0];
    EXPECT_EQ(answer.buttons()[1].rfind("いいえ", 0), 0u) << answer.buttons()[1];
    EXPECT_NE(answer.text().find("グループ 0 のレイヤー名を Jw_win.jwf から読み込む"),
              std::string::npos)
        << answer.text();
  }
  EXPECT_EQ(WindowText(group_no), "1");
  EXPECT_EQ(editor_->settings().layer_group_no, "1");
  EXPECT_EQ(BoxText("txtLayerName_2"), "境界");

  // "はい": group 0's own names.
  {
    BoxAnswerer answer(IDYES);
    Type(group_no, "0");
    EXPECT_EQ(answer.answered(), 1);
  }
  EXPECT_EQ(WindowText(group_no), "0");
  EXPECT_EQ(BoxText("txtLayerGroupeName"), "基本図");
  EXPECT_EQ(BoxText("txtLayerName_2"), "寸法");

  // Saved: group 0's line goes back as it was, group 1's is untouched.
  Click(Control("cmdSave"));
  EXPECT_TRUE(sink_.shown.empty());
  EXPECT_EQ(fixture_.Read("jw1/Jw_win.jwf"), testing::kJwfFirst);
}


// A Save that cannot write every file writes none, says so in a message box over the
// dialog, and keeps the dialog open.
TEST_F(SettingsWindowsWin32Test, SaveThatFailsWritesNoFileAndShowsTheMessageBox) {
  // S_Util.cfg without its "zzc__=" line: the second file cannot be rebuilt.
  std::string cfg(testing::kCfgFirst);
  cfg.erase(cfg.find("zzc__=1\r\n"), 9);
  testing::WriteBytes(fixture_.dir().path() / "pu1" / "S_Util.cfg", cfg);
  Win32MessageBoxSink boxes("Kestrano");
  Open("", &boxes);
  Click(Control("optPfoxSw_3"));
  Type(Control("txtLayerName_3"), "測点");
  {
    BoxAnswerer answer(IDOK);
    Click(Control("cmdSave"));
    ASSERT_EQ(answer.answered(), 1);
    EXPECT_EQ(answer.title(), "Kestrano");
    EXPECT_EQ(answer.text().rfind("設定の内容に誤りがあります。", 0), 0u) << answer.text();
    EXPECT_NE(answer.text().find("zzc__="), std::string::npos) << answer.text();
  }
  PumpMessages();
  EXPECT_EQ(windows_->settings_dialog(), dialog_);
  EXPECT_TRUE(IsWindowVisible(dialog_));
  EXPECT_TRUE(editor_->is_open());
  EXPECT_EQ(after_close_, 0);
  EXPECT_EQ(fixture_.Read("jw1/Jw_win.jwf"), testing::kJwfFirst);
  EXPECT_EQ(fixture_.Read("pu1/S_Util.cfg"), cfg);
  EXPECT_EQ(fixture_.Read("pu1/XYZ_IN.BAT"), testing::kBatchPlain);
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(fixture_.settings()));

  // With "表示しない" ticked the failure shows nothing: the dialog only stays open.
  Click(Control("chkAutoSw"));
  {
    BoxAnswerer answer(IDOK);
    Click(Control("cmdSave"));
    PumpMessages();
    EXPECT_EQ(answer.answered(), 0) << answer.text();
  }
  EXPECT_EQ(windows_->settings_dialog(), dialog_);
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(fixture_.settings()));
}


// Folders and files with Japanese names, made through the wide calls.
TEST_F(SettingsWindowsWin32Test, FoldersWithJapaneseNamesAreReadAndWritten) {
  const std::filesystem::path jw = fixture_.dir().path() / L"図面フォルダ";
  const std::filesystem::path pu = fixture_.dir().path() / L"変換ツール";
  testing::WriteBytes(jw / "Jw_win.jwf", testing::kJwfSecond);
  testing::WriteBytes(pu / "S_Util.cfg", testing::kCfgSecond);
  testing::WriteBytes(pu / "XYZ_IN.BAT", testing::kBatchPlain);
  const std::string jw_utf8 = Narrow(jw.wstring());
  const std::string pu_utf8 = Narrow(pu.wstring());
  Open();
  Type(Control("txtPathName_0"), jw_utf8);
  Type(Control("txtPathName_1"), pu_utf8);
  EXPECT_EQ(BoxText("txtLayerGroupeName"), "測量図");
  EXPECT_TRUE(Ticked(Control("chkSokutenNameSw")));
  Click(Control("optPfoxSw_2"));
  Click(Control("cmdSave"));
  EXPECT_TRUE(sink_.shown.empty());
  EXPECT_EQ(after_close_, 1);
  EXPECT_EQ(testing::ReadBytes(jw / "Jw_win.jwf"), testing::kJwfSecond);
  EXPECT_EQ(testing::ReadBytes(pu / "XYZ_IN.BAT"),
            CrLfLines({"@echo off", "cd C:\\P_UtilW", "Zobrin", "P_UtilW.exe /in %1", "exit"}));
  const ZobrinSettings saved = [&] {
    ZobrinSettings settings;
    EXPECT_TRUE(LoadZobrinSettings(fixture_.ini_path(), &settings).ok());
    return settings;
  }();
  EXPECT_EQ(saved.jw_cad_path, Sj(jw_utf8));
  EXPECT_EQ(saved.p_util_w_path, Sj(pu_utf8));
  EXPECT_EQ(saved.link_file_path, "D:\\PU\\IN2.TXT");
  // The first set of files is untouched.
  EXPECT_EQ(fixture_.Read("jw1/Jw_win.jwf"), testing::kJwfFirst);
  EXPECT_EQ(fixture_.Read("pu1/XYZ_IN.BAT"), testing::kBatchPlain);
}



// ---- The layer dialog -------------------------------------------------------------

// What the layer dialog shows and how it follows typing runs for both front ends in the
// shared scenarios; here what only the native window has: its caption, place and focus.
TEST_F(SettingsWindowsWin32Test, LayerDialogOpensAtItsPlaceWithTheFocusOnBack) {
  Open();
  HWND layers = OpenLayerDialog();
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(WindowText(layers), "Kestrano 環境設定（その２）  ＜線種と各レイヤーとの対応＞");
  EXPECT_EQ(GetFocus(), LayerControl(layers, "cmdBack"));
  const POINT frame = FramePixels(layers);
  const POINT wanted = TwipsPoint(300, 450);
  EXPECT_EQ(frame.x, wanted.x);
  EXPECT_EQ(frame.y, wanted.y);
  EXPECT_EQ(WindowText(LayerControl(layers, "lblQuon00LayerNo_99")), "99");
}



// ---- The folder chooser -----------------------------------------------------------

TEST_F(SettingsWindowsWin32Test, FolderChooserListsTheDriveAndTheFolderTree) {
  Open();
  HWND chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(WindowText(chooser), "フォルダ選択");
  const POINT frame = FramePixels(chooser);
  const POINT wanted = TwipsPoint(2400, 1500);
  EXPECT_EQ(frame.x, wanted.x);
  EXPECT_EQ(frame.y, wanted.y);
  EXPECT_EQ(WindowText(ChooserControl("cmdOK")), "決　定");
  EXPECT_EQ(WindowText(ChooserControl("cmdCancel")), "中　止");
  EXPECT_EQ(GetFocus(), ChooserControl("dirFolderList"));

  EXPECT_EQ(ListEntries(ChooserControl("drvDriveList"), true),
            std::vector<std::string>{fixture_.top()});
  EXPECT_EQ(SendMessageW(ChooserControl("drvDriveList"), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Narrow(windows_->folder_chooser_folder()), fixture_.top());
  EXPECT_EQ(ListEntries(ChooserControl("dirFolderList"), false),
            (std::vector<std::string>{fixture_.top(), "jw1", "jw2", "pu1", "pu2"}));
  // The drive's folder is open; its subfolders stand one step further in.
  EXPECT_EQ(FolderDepths(), (std::vector<LPARAM>{kFolderEntryOpen, 1, 1, 1, 1}));

  OpenEntry("jw2");
  EXPECT_EQ(Narrow(windows_->folder_chooser_folder()), fixture_.jw2());
  EXPECT_EQ(ListEntries(ChooserControl("dirFolderList"), false),
            (std::vector<std::string>{fixture_.top(), "jw2"}));
  EXPECT_EQ(FolderDepths(), (std::vector<LPARAM>{kFolderEntryOpen, 1 | kFolderEntryOpen}));
  // The open folder is the highlighted entry.
  EXPECT_EQ(SendMessageW(ChooserControl("dirFolderList"), LB_GETCURSEL, 0, 0), 1);
  // Enter and Esc close nothing.
  SendMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(windows_->folder_chooser(), chooser);
}

TEST_F(SettingsWindowsWin32Test, InKestranoEveryFolderOpenedGoesIntoThePathBox) {
  Open(std::string(kKestranoDisplayName));
  HWND chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  // The load opens the root of the first drive (here the fixture's folder).
  EXPECT_EQ(BoxText("txtPathName_0"), fixture_.top());
  EXPECT_EQ(editor_->settings().jw_cad_path, fixture_.top());

  OpenEntry("jw2");
  EXPECT_EQ(BoxText("txtPathName_0"), fixture_.jw2());
  EXPECT_EQ(BoxText("txtLayerGroupeName"), "測量図");

  // A single click only highlights: Cancel keeps the folder last opened.
  SendMessageW(ChooserControl("dirFolderList"), LB_SETCURSEL, 0, 0);
  MoveTo(chooser, 150, 300);
  Click(ChooserControl("cmdCancel"));
  PumpMessages();
  EXPECT_EQ(windows_->folder_chooser(), nullptr);
  EXPECT_FALSE(editor_->folder_chooser_open());
  EXPECT_EQ(editor_->settings().jw_cad_path, fixture_.jw2());
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_left, 150);
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_top, 300);
}

TEST_F(SettingsWindowsWin32Test, BrowsingAgainSwitchesTheTargetAndKeepsTheFolder) {
  Open(std::string(kKestranoDisplayName));
  HWND chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  OpenEntry("jw2");
  EXPECT_EQ(OpenChooser(1), chooser);
  EXPECT_EQ(editor_->folder_target(), 1);
  EXPECT_EQ(Narrow(windows_->folder_chooser_folder()), fixture_.jw2());
  EXPECT_EQ(BoxText("txtPathName_1"), fixture_.pu1());
  // Up to the top and down into pu2: the P_UtilW box follows, the JW-CAD box stays.
  OpenEntry(fixture_.top());
  OpenEntry("pu2");
  EXPECT_EQ(BoxText("txtPathName_1"), fixture_.pu2());
  EXPECT_EQ(BoxText("txtPathName_0"), fixture_.jw2());
  EXPECT_TRUE(Ticked(Control("chkSokutenNameSw")));
  Click(ChooserControl("cmdOK"));
  PumpMessages();
  EXPECT_EQ(windows_->folder_chooser(), nullptr);
  EXPECT_EQ(editor_->settings().p_util_w_path, fixture_.pu2());
}

TEST_F(SettingsWindowsWin32Test, BeforeTheLauncherOkStoresTheFolderWithoutTouchingTheBox) {
  Open();
  HWND chooser = OpenChooser(1);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(BoxText("txtPathName_1"), fixture_.pu1());
  OpenEntry("pu2");
  EXPECT_EQ(BoxText("txtPathName_1"), fixture_.pu1());
  MoveTo(chooser, 450, 600);
  Click(ChooserControl("cmdOK"));
  PumpMessages();
  EXPECT_EQ(windows_->folder_chooser(), nullptr);
  EXPECT_EQ(editor_->settings().p_util_w_path, fixture_.pu2());
  EXPECT_EQ(BoxText("txtPathName_1"), fixture_.pu1());
  // The chosen folder's own files were read, so Save cannot write pu1's into it.
  EXPECT_EQ(editor_->util_values()[CfgKey::kPointLayerNo], "3");
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_left, 450);
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_top, 600);
}

TEST_F(SettingsWindowsWin32Test, ChoosingADriveOpensTheFolderLastOpenOnIt) {
  Open(std::string(kKestranoDisplayName));
  windows_->set_drives({DriveOf(fixture_.top()), DriveOf(fixture_.pu2())});
  HWND chooser = OpenChooser(1);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(ListEntries(ChooserControl("drvDriveList"), true),
            (std::vector<std::string>{fixture_.top(), fixture_.pu2()}));
  OpenEntry("jw1");
  EXPECT_EQ(BoxText("txtPathName_1"), fixture_.jw1());

  ChooseDrive(1);
  EXPECT_EQ(Narrow(windows_->folder_chooser_folder()), fixture_.pu2());
  EXPECT_EQ(BoxText("txtPathName_1"), fixture_.pu2());
  EXPECT_EQ(editor_->util_values()[CfgKey::kPointLayerNo], "3");

  ChooseDrive(0);
  EXPECT_EQ(Narrow(windows_->folder_chooser_folder()), fixture_.jw1());
  EXPECT_EQ(BoxText("txtPathName_1"), fixture_.jw1());
}

TEST_F(SettingsWindowsWin32Test, ChooserCloseBoxStoresNothingAndReopensAtItsPlace) {
  Open(std::string(kKestranoDisplayName));
  HWND chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  MoveTo(chooser, 150, 300);
  SendMessageW(chooser, WM_CLOSE, 0, 0);
  PumpMessages();
  EXPECT_EQ(windows_->folder_chooser(), nullptr);
  EXPECT_FALSE(editor_->folder_chooser_open());
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_left, 2400);
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_top, 1500);
  chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  const POINT frame = FramePixels(chooser);
  const POINT wanted = TwipsPoint(2400, 1500);
  EXPECT_EQ(frame.x, wanted.x);
  EXPECT_EQ(frame.y, wanted.y);
}

TEST_F(SettingsWindowsWin32Test, UnreadableDriveShowsNothingAndNeverFails) {
  Open(std::string(kKestranoDisplayName));
  const std::string missing = fixture_.top() + "\\gone";
  windows_->set_drives({DriveOf(missing)});
  HWND chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(ListEntries(ChooserControl("dirFolderList"), false).empty());
  EXPECT_EQ(BoxText("txtPathName_0"), missing);
  // The values read before stay.
  EXPECT_EQ(BoxText("txtLayerGroupeName"), "基本図");
  Click(ChooserControl("cmdOK"));
  PumpMessages();
  EXPECT_EQ(windows_->folder_chooser(), nullptr);
}

// The chooser outlives a settings dialog closed by Cancel: what it opens then goes
// nowhere, and its OK changes no setting.
TEST_F(SettingsWindowsWin32Test, ChooserLeftOpenAfterTheDialogClosedChangesNothing) {
  Open(std::string(kKestranoDisplayName));
  HWND chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  Click(Control("cmdCancel"));
  PumpMessages();
  EXPECT_EQ(windows_->settings_dialog(), nullptr);
  ASSERT_EQ(windows_->folder_chooser(), chooser);
  OpenEntry("jw2");
  EXPECT_EQ(Narrow(windows_->folder_chooser_folder()), fixture_.jw2());
  Click(ChooserControl("cmdOK"));
  PumpMessages();
  EXPECT_EQ(windows_->folder_chooser(), nullptr);
  EXPECT_EQ(editor_->settings().jw_cad_path, fixture_.jw1());
  EXPECT_EQ(after_close_, 1);
  EXPECT_EQ(fixture_.Read("jw1/Jw_win.jwf"), testing::kJwfFirst);
}

TEST(FolderChooserWin32Test, StartsOnDriveCWhereThereIsOneElseTheFirstDrive) {
  EXPECT_EQ(StartFolderOf({{L"A:\\", L"a:"}, {L"C:\\", L"c:"}, {L"D:\\", L"d:"}}), L"C:\\");
  EXPECT_EQ(StartFolderOf({{L"D:\\", L"d:"}, {L"E:\\", L"e:"}}), L"D:\\");
  EXPECT_EQ(StartFolderOf({}), L"C:\\");
  // A folder standing for a drive is no drive C, even when it lies on C.
  EXPECT_EQ(StartFolderOf({{L"D:\\", L"d:"}, {L"C:\\data", L"C:\\data"}}), L"D:\\");
  // A drive the chooser has not visited shows the folder the system keeps for it.
  wchar_t working[MAX_PATH + 1] = {};
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH + 1, working), 0u);
  const std::wstring here = working;
  EXPECT_EQ(DriveCurrentFolder(here.substr(0, 2) + L"\\"), here);
}

// ---- SetZobrin's start ------------------------------------------------------------

// Finds the open settings dialog of this thread.
HWND FindSettingsDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM out) -> BOOL {
        if (IsWindowVisible(hwnd) && WindowText(hwnd) == "Kestrano 環境設定（その１）") {
          *reinterpret_cast<HWND*>(out) = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Runs `step` once from the message loop, on the settings dialog.
class OnSettingsDialog {
 public:
  explicit OnSettingsDialog(std::function<void(HWND)> step) {
    step_ = std::move(step);
    timer_ = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
      HWND dialog = FindSettingsDialog();
      if (dialog == nullptr || !step_) return;
      auto step = std::move(step_);
      step_ = nullptr;
      step(dialog);
    });
  }
  ~OnSettingsDialog() {
    KillTimer(nullptr, timer_);
    step_ = nullptr;
  }

 private:
  static inline std::function<void(HWND)> step_;
  UINT_PTR timer_ = 0;
};

TEST(RunSetZobrinWin32Test, EndsAfterCancelHavingWrittenZobrinIni) {
  SettingsFixture fixture;
  RecordingSink sink;
  StringOutput errors;
  SettingsEditor editor(&sink, "", fixture.ini_path(), &errors);
  OnSettingsDialog cancel([](HWND dialog) {
    MoveTo(dialog, 750, 600);
    Click(ControlOf(dialog, ZobrinSettingsForm(), "cmdCancel"));
  });
  EXPECT_EQ(RunSetZobrinWin32(&editor, &sink), kExitSuccess);
  EXPECT_TRUE(sink.shown.empty());
  EXPECT_EQ(FindSettingsDialog(), nullptr);
  ZobrinSettings expected = fixture.settings();
  expected.window_positions.settings_left = 750;
  expected.window_positions.settings_top = 600;
  EXPECT_EQ(fixture.Read("Zobrin.ini"), FormatZobrinSettings(expected));
}

TEST(RunSetZobrinWin32Test, GoesOnWithTheLauncherAfterSaveKeepingTheLayerDialog) {
  SettingsFixture fixture;
  RecordingSink sink;
  StringOutput errors;
  SettingsEditor editor(&sink, "", fixture.ini_path(), &errors);
  OnSettingsDialog save([](HWND dialog) {
    Click(ControlOf(dialog, ZobrinSettingsForm(), "cmdLayerSet"));
    Click(ControlOf(dialog, ZobrinSettingsForm(), "cmdSave"));
  });
  int calls = 0;
  const int code = RunSetZobrinWin32(&editor, &sink, [&](ZobrinSettingsWin32Windows& windows) {
    ++calls;
    EXPECT_EQ(windows.settings_dialog(), nullptr);
    EXPECT_NE(windows.layer_dialog(), nullptr);
    // The launcher's settings button opens the dialog anew.
    EXPECT_TRUE(windows.ShowSettingsDialog().ok());
    EXPECT_NE(windows.settings_dialog(), nullptr);
    return 7;
  });
  EXPECT_EQ(code, 7);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sink.shown.empty());
  EXPECT_EQ(fixture.Read("Zobrin.ini"), FormatZobrinSettings(fixture.settings()));
  EXPECT_EQ(FindSettingsDialog(), nullptr);
}

TEST(RunSetZobrinWin32Test, CloseBoxEndsWithZero) {
  SettingsFixture fixture;
  RecordingSink sink;
  StringOutput errors;
  SettingsEditor editor(&sink, "", fixture.ini_path(), &errors);
  OnSettingsDialog close([](HWND dialog) { SendMessageW(dialog, WM_CLOSE, 0, 0); });
  int calls = 0;
  EXPECT_EQ(
      RunSetZobrinWin32(&editor, &sink, [&calls](ZobrinSettingsWin32Windows&) { return ++calls; }),
      kExitSuccess);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(fixture.Read("Zobrin.ini"), FormatZobrinSettings(fixture.settings()));
}

TEST(RunSetZobrinWin32Test, WithoutZobrinIniShowsWhyAndEnds) {
  testing::TempDir dir;
  RecordingSink sink;
  StringOutput errors;
  SettingsEditor editor(&sink, "", dir.File("Zobrin.ini"), &errors);
  EXPECT_EQ(RunSetZobrinWin32(&editor, &sink), kExitNotStarted);
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown[0].text, "Zobrin.ini を読み込めません。");
  EXPECT_FALSE(sink.shown[0].detail.empty());
  EXPECT_EQ(FindSettingsDialog(), nullptr);
}

}  // namespace
}  // namespace survey
