// The settings dialog's and the layer dialog's bindings.
#include "zobrin/forms/settings_bindings.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/settings_flow.h"
#include "zobrin/forms/zobrin_forms.h"

namespace survey {
namespace {

// Connects the settings dialog's controls to the SettingsEditor: every edit goes to the editor
// first, then the whole dialog is redrawn from view(), so values the editor changes as a side
// effect become visible.
class SettingsDialogBinding : public FormBinding {
 public:
  // The handlers are connected before the first Refresh; placing the frame and setting the focus
  // come last.
  SettingsDialogBinding(FormControls& controls, SettingsEditor* editor, ZobrinSettingsFlow* flow)
      : controls_(controls), editor_(editor), flow_(flow) {
    Connect();
    Refresh();
    controls_.MoveFrameTo(editor_->view().place);
    controls_.Focus(ArrayName("txtPathName", 0));
  }

  // Brings every control up to the editor's view(), setting only what differs.
  void Refresh() override {
    // Both loops index view arrays with the kPathBoxCount, kPfoxOptionCount and kLayerCount
    // limits; the control names come out as "txtPathName(0)" and so on through ArrayName.
    const SettingsDialogView& view = editor_->view();
    for (int i = 0; i < kPathBoxCount; ++i) {
      ShowText(controls_, ArrayName("txtPathName", i), view.path_names[i]);
    }
    ShowChecked(controls_, "chkAutoSw", view.auto_sw);
    ShowChecked(controls_, "chkJittenSw", view.jitten_sw);
    ShowChecked(controls_, "chkSokutenNameSw", view.sokuten_name_sw);
    ShowChecked(controls_, "chkZzahyouSw", view.zzahyou_sw);
    // None ticked when PfoxMode names no option.
    for (int i = 0; i < kPfoxOptionCount; ++i) {
      // Exactly one option is ticked when pfox_option is in range. The editor uses -1 for an
      // unknown mode, which matches no i, so none is ticked.
      ShowChecked(controls_, ArrayName("optPfoxSw", i), i == view.pfox_option);
    }
    ShowText(controls_, "txtLayerGroupeNo", view.layer_groupe_no);
    ShowText(controls_, "txtLayerGroupeName", view.layer_groupe_name);
    for (int i = 0; i < kLayerCount; ++i) {
      ShowText(controls_, ArrayName("txtLayerName", i), view.layer_names[i]);
    }
  }

 private:
  // A box whose text goes to `change`; the dialog then shows what the editor holds.
  void OnText(const std::string& name, std::function<void(const std::string&)> change) {
    // `change` is moved into the handler, which keeps it for the life of the control. The Refresh
    // after it matters: a path change, for example, rereads files and refills the group and layer
    // names.
    controls_.OnTextChange(name, [this, change = std::move(change)](const std::string& text) {
      change(text);
      Refresh();
    });
  }

  void Connect() {
    for (int i = 0; i < kPathBoxCount; ++i) {
      OnText(ArrayName("txtPathName", i),
             [this, i](const std::string& text) { editor_->PathBoxChanged(i, text); });
      // Each path box has a browse button with the same index; browsing goes to the flow, which
      // opens the folder chooser.
      controls_.OnClick(ArrayName("cmdPathFolderCf", i), [this, i] { flow_->BrowseClicked(i); });
    }
    // Each of the four check boxes paired with the editor member it calls; all four take the new
    // ticked state.
    const std::array<std::pair<const char*, void (SettingsEditor::*)(bool)>, 4> boxes = {{
        {"chkAutoSw", &SettingsEditor::MessageBoxTicked},
        {"chkJittenSw", &SettingsEditor::RealPointBoxTicked},
        {"chkSokutenNameSw", &SettingsEditor::PointNameBoxTicked},
        {"chkZzahyouSw", &SettingsEditor::ZValueBoxTicked},
    }};
    for (const auto& [name, ticked] : boxes) {
      // Held in a std::function: a lambda capturing the member pointer itself trips
      // GCC's vptr sanitizer.
      const std::function<void(SettingsEditor*, bool)> forward = ticked;
      const std::string box = name;
      // The box's state is read from the control when the click arrives and passed to the editor,
      // which ignores it when it equals the view.
      controls_.OnClick(box, [this, forward, box] {
        forward(editor_, controls_.Checked(box));
        Refresh();
      });
    }
    for (int i = 0; i < kPfoxOptionCount; ++i) {
      controls_.OnClick(ArrayName("optPfoxSw", i), [this, i] {
        editor_->PfoxOptionChosen(i);
        Refresh();
      });
    }
    // The group-number handler may revert the box (when the user keeps typed names); the Refresh
    // inside OnText then shows the number that was restored.
    OnText("txtLayerGroupeNo", [this](const std::string& t) { editor_->LayerGroupNoChanged(t); });
    OnText("txtLayerGroupeName",
           [this](const std::string& t) { editor_->LayerGroupNameChanged(t); });
    for (int i = 0; i < kLayerCount; ++i) {
      OnText(ArrayName("txtLayerName", i),
             [this, i](const std::string& t) { editor_->LayerNameChanged(i, t); });
    }
    controls_.OnClick("cmdLayerSet", [this] { flow_->LayerSetClicked(); });
    controls_.OnClick("cmdSave", [this] {
      // The frame's current place is passed so a successful save stores where the dialog was.
      const WindowPlace place = controls_.FramePlace();
      // A failure is shown by the editor (when messages are on); the dialog stays.
      (void)editor_->Save(place.left, place.top);
      // Save closes the editor only on success, so is_open() tells whether the flow may move on;
      // on failure the dialog stays open with the editor's refreshed values.
      if (!editor_->is_open()) flow_->SettingsFinished();
    });
    controls_.OnClick("cmdCancel", [this] {
      // Cancel stores the dialog position like Save, but finishes the flow whatever the result.
      const WindowPlace place = controls_.FramePlace();
      // Cancel always closes; a Zobrin.ini that cannot be read or written is reported
      // by the editor on its error stream.
      (void)editor_->Cancel(place.left, place.top);
      flow_->SettingsFinished();
    });
    // Closing the frame from its title bar goes only to the flow; the editor is not told directly
    // here.
    controls_.OnClose([this] { flow_->SettingsClosedByUser(); });
  }

  FormControls& controls_;
  SettingsEditor* editor_;
  ZobrinSettingsFlow* flow_;
};

// Connects the layer dialog's number boxes to the editor: each number box sends its text, and the
// name found for that layer number is shown in the box beside it.
class LayerDialogBinding : public FormBinding {
 public:
  LayerDialogBinding(FormControls& controls, SettingsEditor* editor, ZobrinSettingsFlow* flow)
      : controls_(controls), editor_(editor), flow_(flow) {
    // Unlike the settings dialog, the texts are filled and the frame placed before any handler is
    // connected.
    Refresh();
    controls_.MoveFrameTo(editor_->layer_view().place);
    Connect();
    controls_.Focus("cmdBack");
  }

  // Shows the texts of layer_view() again (the window stays where it is).
  void Refresh() override {
    // The same rows are updated again by the editor's RefillLayerView after a failed save.
    const LayerDialogView& view = editor_->layer_view();
    ShowText(controls_, "txtTenLayerNo", view.ten_layer_no);
    ShowText(controls_, "txtTenLayerName", view.ten_layer_name);
    ShowText(controls_, "txtTenmeiLayerNo", view.tenmei_layer_no);
    ShowText(controls_, "txtTenmeiLayerName", view.tenmei_layer_name);
    ShowText(controls_, "txtZdataLayerNo", view.zdata_layer_no);
    ShowText(controls_, "txtZdataLayerName", view.zdata_layer_name);
    for (int i = 0; i < kLineTypeRows; ++i) {
      ShowText(controls_, ArrayName("txtJW00LayerNo", i), view.jw00_layer_no[i]);
      ShowText(controls_, ArrayName("txtJW00LayerName", i), view.jw00_layer_name[i]);
    }
  }

 private:
  using Forward = std::function<std::optional<std::string>(std::string_view)>;

  // The number box `number` stores its text; the name box `name` shows the name found.
  void Wire(const std::string& number, const std::string& name, Forward forward) {
    // `forward` returns no value when the editor ignored the text (the dialog is closed, or the
    // text is unchanged); then the name box is left untouched. There is no full Refresh here.
    controls_.OnTextChange(number,
                           [this, name, forward = std::move(forward)](const std::string& text) {
                             if (const std::optional<std::string> shown = forward(text)) {
                               ShowText(controls_, name, *shown);
                             }
                           });
  }

  void Connect() {
    Wire("txtTenLayerNo", "txtTenLayerName",
         [this](std::string_view t) { return editor_->PointLayerNoChanged(t); });
    Wire("txtTenmeiLayerNo", "txtTenmeiLayerName",
         [this](std::string_view t) { return editor_->PointNameLayerNoChanged(t); });
    Wire("txtZdataLayerNo", "txtZdataLayerName",
         [this](std::string_view t) { return editor_->ZValueLayerNoChanged(t); });
    // One pair of boxes per line-type row; the row index is captured so each lambda reaches its
    // own line type in the editor.
    for (int i = 0; i < kLineTypeRows; ++i) {
      Wire(ArrayName("txtJW00LayerNo", i), ArrayName("txtJW00LayerName", i),
           [this, i](std::string_view t) { return editor_->LineTypeLayerChanged(i, t); });
    }
    controls_.OnClick("cmdBack", [this] {
      const WindowPlace place = controls_.FramePlace();
      // LayerDialogBack stores the frame place and returns true when the settings dialog is no
      // longer open; the flow uses that to choose the next window.
      flow_->LayerBackClicked(editor_->LayerDialogBack(place.left, place.top));
    });
    controls_.OnClose([this] {
      // The editor is told first so its layer_open_ is cleared before the flow reacts.
      editor_->LayerDialogClosed();
      flow_->LayerDialogClosed();
    });
  }

  FormControls& controls_;
  SettingsEditor* editor_;
  ZobrinSettingsFlow* flow_;
};

}  // namespace

// The returned binding holds a reference to `controls`, so the controls must outlive it.
std::unique_ptr<FormBinding> BindSettingsDialog(FormControls& controls, SettingsEditor* editor,
                                                ZobrinSettingsFlow* flow) {
  return std::make_unique<SettingsDialogBinding>(controls, editor, flow);
}

std::unique_ptr<FormBinding> BindLayerDialog(FormControls& controls, SettingsEditor* editor,
                                             ZobrinSettingsFlow* flow) {
  return std::make_unique<LayerDialogBinding>(controls, editor, flow);
}

// `editor` and `flow` are captured as raw pointers, so both must outlive every binding the table
// creates.
FormBinderTable SettingsDialogBinders(SettingsEditor* editor, ZobrinSettingsFlow* flow) {
  return {
      {&ZobrinSettingsForm(),
       [editor, flow](FormControls& c) { return BindSettingsDialog(c, editor, flow); }},
      {&ZobrinLayerForm(),
       [editor, flow](FormControls& c) { return BindLayerDialog(c, editor, flow); }},
  };
}

}  // namespace survey
