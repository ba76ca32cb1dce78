// The form tables of every window hold together: names, frames, tab order and
// rectangles, whatever front end draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/forms/form.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/forms/vantor_launcher_forms.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/forms/zobrin_launcher_forms.h"

namespace survey {
namespace {

// Checks that every window's form table is self-consistent, running one parameterized suite per
// window whose cases pair the documented window name with the function returning its table. The
// parameterized tests cover the header fields, unique control names with frames listed before
// their children, rectangles inside their parent, a gapless tab order over focusable kinds, and
// pictures only on picture controls. Two further tests look up control array elements by index
// through ArrayName and pin the three-column layout of the layer dialog's line-type rows.
struct FormCase {
  const char* name;
  const Form& (*form)();
};

// gtest finds this overload by argument lookup and prints a case as its window name in failure
// messages, instead of the struct's raw bytes.
void PrintTo(const FormCase& form_case, std::ostream* out) { *out << form_case.name; }

class FormTableTest : public ::testing::TestWithParam<FormCase> {
 protected:
  // Calls the case's function on every use and works on the table it returns by reference.
  const Form& form() const { return GetParam().form(); }
};

TEST_P(FormTableTest, NamesTheWindowAsDocumented) {
  EXPECT_EQ(form().name, GetParam().name);
  EXPECT_FALSE(form().caption.empty());
  EXPECT_FALSE(form().icon.empty());
  EXPECT_GT(form().width, 0);
  EXPECT_GT(form().height, 0);
}

// seen only grows in list order, so a parent missing from it means the frame comes after its child
// even though Find would still locate it; the Find check then confirms the parent really is a
// frame.
TEST_P(FormTableTest, EveryControlHasOneNameAndSitsInAFrameMadeBeforeIt) {
  std::set<std::string> seen;
  for (const FormControl& control : form().controls) {
    SCOPED_TRACE(control.name);
    EXPECT_FALSE(control.name.empty());
    // insert's second member is false when the name was already present, which flags a duplicate.
    EXPECT_TRUE(seen.insert(control.name).second) << "named twice";
    if (control.parent.empty()) continue;
    EXPECT_TRUE(seen.count(control.parent)) << "frame " << control.parent << " comes later";
    const FormControl* frame = form().Find(control.parent);
    // ASSERT ends the test here, because the next line would dereference a null frame.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->kind, ControlKind::kFrame);
  }
}

// Top-level controls are bounded by the form's size, framed ones by their frame's width and
// height, so child rectangles count from the frame's corner: a control at left 100, width 200, in
// a frame 250 wide fails because 300 exceeds 250.
TEST_P(FormTableTest, EveryControlLiesInsideItsParent) {
  for (const FormControl& control : form().controls) {
    SCOPED_TRACE(control.name);
    int width = form().width;
    int height = form().height;
    if (!control.parent.empty()) {
      const FormControl* frame = form().Find(control.parent);
      ASSERT_NE(frame, nullptr);
      width = frame->rect.width;
      height = frame->rect.height;
    }
    const FormRect& r = control.rect;
    EXPECT_GT(r.width, 0);
    EXPECT_GT(r.height, 0);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.left + r.width, width);
    EXPECT_LE(r.top + r.height, height);
  }
}

// Controls of the five listed kinds must have a negative tab index and all others a non-negative
// one; after sorting, the indices must read 0,1,2,... exactly, so {2,0,1} passes while {0,2} fails
// at position 1 and {0,1,1} at position 2.
TEST_P(FormTableTest, TabOrderCountsFromZeroWithoutGapsOverControlsThatTakeFocus) {
  std::vector<int> order;
  for (const FormControl& control : form().controls) {
    SCOPED_TRACE(control.name);
    const bool takes_focus =
        control.kind != ControlKind::kLabel && control.kind != ControlKind::kDisplayBox &&
        control.kind != ControlKind::kFrame && control.kind != ControlKind::kPicture &&
        control.kind != ControlKind::kPreviewArea;
    EXPECT_EQ(control.tab_index >= 0, takes_focus);
    if (control.tab_index >= 0) order.push_back(control.tab_index);
  }
  std::sort(order.begin(), order.end());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));
}

TEST_P(FormTableTest, OnlyPicturesNameAPicture) {
  for (const FormControl& control : form().controls) {
    SCOPED_TRACE(control.name);
    // The rule runs both ways: a picture control must name its picture, and every other kind must
    // leave the field empty.
    EXPECT_EQ(control.picture.empty(), control.kind != ControlKind::kPicture);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, FormTableTest,
                         ::testing::Values(FormCase{"frmZobrin_Credit", ZobrinLauncherForm},
                                           FormCase{"frmVantor_Credit", VantorLauncherForm},
                                           FormCase{"frmZobrin_FileSelect", ZobrinChooserForm},
                                           FormCase{"frmVantor_FileSelect", VantorChooserForm},
                                           FormCase{"frmZobrin_Preview", ZobrinPreviewForm},
                                           FormCase{"frmVantor_Preview", VantorPreviewForm},
                                           FormCase{"frmZobrin_Initialize", ZobrinSettingsForm},
                                           FormCase{"frmZobrin_LayerIni", ZobrinLayerForm},
                                           FormCase{"frmZobrin_FolderSelect", ZobrinFolderForm},
                                           FormCase{"frmVantor_Initialize", VantorSettingsForm}),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                           // The window name becomes the test name suffix, so each instance
                           // reports under the window it checks.
                           return std::string(info.param.name);
                         });

// The control arrays are complete: every element the windows look up is there.
TEST(FormArraysTest, EveryElementOfTheControlArraysIsThere) {
  // Each entry names a control array by its base name and the exact element count the windows
  // expect.
  struct Array {
    const Form& form;
    const char* base;
    int count;
  };
  const std::vector<Array> arrays = {
      {ZobrinSettingsForm(), "txtPathName", kPathBoxCount},
      {ZobrinSettingsForm(), "cmdPathFolderCf", kPathBoxCount},
      {ZobrinSettingsForm(), "optPfoxSw", kPfoxOptionCount},
      {ZobrinSettingsForm(), "txtLayerName", 16},
      {ZobrinSettingsForm(), "lblLayerNo", 18},
      {ZobrinLayerForm(), "lblQuon00LayerNo", kLineTypeRows},
      {ZobrinLayerForm(), "txtJW00LayerNo", kLineTypeRows},
      {ZobrinLayerForm(), "txtJW00LayerName", kLineTypeRows},
      {VantorSettingsForm(), "optMenuSw", kNamingOptionCount},
      {VantorSettingsForm(), "txtOrgDataColumn", kColumnBoxCount},
  };
  for (const Array& array : arrays) {
    for (int i = 0; i < array.count; ++i) {
      EXPECT_NE(array.form.Find(ArrayName(array.base, i)), nullptr)
          << array.form.name << " " << ArrayName(array.base, i);
    }
    // The index one past the count must be absent, so the count is exact: txtLayerName needs
    // elements 0 to 15 and no element 16.
    EXPECT_EQ(array.form.Find(ArrayName(array.base, array.count)), nullptr)
        << array.form.name << " " << array.base;
  }
}

// The layer dialog's line types run down three columns: 00..31 below the heads,
// 32..65 and 66..99 from the top, every 240 twips; each row's number box sits
// beside its label and its name box beside the number.
TEST(FormArraysTest, LineTypeRowsFillThreeColumns) {
  const Form& form = ZobrinLayerForm();
  struct Cell {
    int line_type;
    FormRect label;
  };
  // Rows step 240 twips down each column: line type 31 sits 31 rows below type 0, at 720 + 31 ×
  // 240 = 8160, and type 65 sits 33 rows below type 32, at 7920; columns start at lefts 120, 3360
  // and 6600.
  const Cell cells[] = {{0, {120, 720, 495, 255}}, {31, {120, 8160, 495, 255}},
                        {32, {3360, 0, 495, 255}}, {65, {3360, 7920, 495, 255}},
                        {66, {6600, 0, 495, 255}}, {99, {6600, 7920, 495, 255}}};
  for (const Cell& cell : cells) {
    SCOPED_TRACE(cell.line_type);
    const FormControl* label = form.Find(ArrayName("lblQuon00LayerNo", cell.line_type));
    const FormControl* number = form.Find(ArrayName("txtJW00LayerNo", cell.line_type));
    const FormControl* name = form.Find(ArrayName("txtJW00LayerName", cell.line_type));
    // A missing control ends the whole test here, before any pointer is dereferenced.
    ASSERT_TRUE(label && number && name);
    EXPECT_EQ(label->rect, cell.label);
    // The number box starts 480 twips right of its label and the name box 960, each on the label's
    // top edge.
    EXPECT_EQ(number->rect.left, cell.label.left + 480);
    EXPECT_EQ(name->rect.left, cell.label.left + 960);
    EXPECT_EQ(number->rect.top, cell.label.top);
    EXPECT_EQ(name->rect.top, cell.label.top);
  }
}

}  // namespace
}  // namespace survey
