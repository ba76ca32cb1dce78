// The Qt drawing of the form tables.
#include "common/ui/form_builder.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "common/ui/controls.h"
#include "common/ui/file_lists.h"
#include "common/ui/fonts.h"
#include "common/ui/pictures.h"
#include "common/ui/preview_area.h"
#include "common/ui/twips.h"

namespace survey {

// Tool keeps the window off the taskbar, and CustomizeWindowHint with only the title and close
// hints leaves out the minimise and maximise buttons.
Qt::WindowFlags FixedDialogFlags() {
  return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
         Qt::MSWindowsFixedSizeDialogHint;
}

namespace {

QString Text(const std::string& text) { return QString::fromUtf8(text); }

// Every alignment centres vertically; the return after the switch covers a value outside the enum.
Qt::Alignment ToQtAlignment(FormAlign align) {
  switch (align) {
    case FormAlign::kLeft:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case FormAlign::kCentre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case FormAlign::kRight:
      return Qt::AlignRight | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// The colour `colour` stands for on `parent`; invalid for the default.
QColor ToQColor(const FormColour& colour, const QWidget* parent) {
  switch (colour.kind) {
    case FormColour::Kind::kDefault:
      return QColor();
    case FormColour::Kind::kButtonFace:
      return parent->palette().color(QPalette::Button);
    case FormColour::Kind::kRgb:
      return QColor(colour.red, colour.green, colour.blue);
  }
  return QColor();
}

// Lists paint their editing area and their drop-down button alike.
void PaintList(QWidget* list, const QColor& colour) {
  // An invalid colour stands for the default, so the palette is left untouched.
  if (!colour.isValid()) return;
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, colour);
  palette.setColor(QPalette::Button, colour);
  list->setPalette(palette);
}

// Each control kind gets its widget, created as a child of `parent`. A bordered label goes to
// MakeBoxedLabel instead of a plain QLabel. The steps after the switch apply to every kind: the
// name, the fore colour, the tip and the placement in twips within the parent.
QWidget* MakeControl(const FormControl& control, QWidget* parent) {
  const QString name = Text(control.name);
  const QString caption = Text(control.caption);
  const QFont font = ToQFont(control.font);
  const QColor back = ToQColor(control.back, parent);
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ControlKind::kLabel: {
      if (control.border) {
        widget = MakeBoxedLabel(parent, name, caption, font, back);
        break;
      }
      auto* label = new QLabel(caption, parent);
      label->setFont(font);
      label->setAlignment(ToQtAlignment(control.align));
      if (back.isValid()) SetWindowColour(label, back);
      widget = label;
      break;
    }
    case ControlKind::kTextBox: {
      auto* box = new QLineEdit(caption, parent);
      box->setFont(font);
      box->setAlignment(ToQtAlignment(control.align));
      box->setTextMargins(0, 0, 0, 0);
      if (back.isValid()) SetBaseColour(box, back);
      widget = box;
      break;
    }
    case ControlKind::kDisplayBox:
      widget = MakeDisplayBox(parent, name, caption, font);
      break;
    case ControlKind::kButton: {
      auto* button = new QPushButton(caption, parent);
      button->setFont(font);
      // Without auto-default, a button that takes the focus does not become the window's default
      // button for Enter.
      button->setAutoDefault(false);
      widget = button;
      break;
    }
    case ControlKind::kCheckBox:
      widget = new QCheckBox(caption, parent);
      widget->setFont(font);
      break;
    case ControlKind::kOptionButton:
      widget = new QRadioButton(caption, parent);
      widget->setFont(font);
      break;
    case ControlKind::kFrame:
      widget = new CaptionFrame(caption, parent);
      widget->setFont(font);
      break;
    case ControlKind::kPicture:
      // The picture box gets no font; only its resource path is used.
      widget = new PictureBox(PictureResource(control.picture), parent);
      break;
    case ControlKind::kDriveList:
      widget = new DriveList(parent);
      widget->setFont(font);
      PaintList(widget, back);
      break;
    case ControlKind::kFolderList:
      widget = new FolderList(parent);
      widget->setFont(font);
      PaintList(widget, back);
      break;
    case ControlKind::kFileList:
      widget = new FileList(parent);
      widget->setFont(font);
      PaintList(widget, back);
      break;
    case ControlKind::kPreviewArea:
      widget = new PreviewArea(parent);
      widget->setFont(font);
      if (back.isValid()) SetWindowColour(widget, back);
      break;
  }
  // FormControlOf and the `made` table in BuildForm both find controls by this name.
  widget->setObjectName(name);
  if (control.fore.kind != FormColour::Kind::kDefault) {
    SetTextColour(widget, ToQColor(control.fore, parent));
  }
  if (!control.tooltip.empty()) widget->setToolTip(Text(control.tooltip));
  PlaceTwips(widget, control.rect.left, control.rect.top, control.rect.width, control.rect.height);
  return widget;
}

}  // namespace

QFont ToQFont(const FormFont& font) {
  // The gothic face goes through GothicFont, so the substitution and the TypeWriter hint apply to
  // it.
  if (font.face == kGothicFace) return GothicFont(font.size, font.bold, font.italic);
  QFont result(QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size())));
  result.setPointSizeF(font.size);
  result.setBold(font.bold);
  result.setItalic(font.italic);
  return result;
}

// For example, "kestrano" becomes ":/survey/pictures/kestrano.svg".
QString PictureResource(std::string_view picture) {
  return QStringLiteral(":/survey/pictures/") +
         QString::fromUtf8(picture.data(), static_cast<qsizetype>(picture.size())) +
         QStringLiteral(".svg");
}

void BuildForm(const Form& form, QWidget* window) {
  // This runs first so that the font substitution exists before any font below is built; later
  // calls change nothing.
  SetUpApplication();
  window->setObjectName(Text(form.name));
  window->setAttribute(Qt::WA_MacAlwaysShowToolWindow);
  window->setWindowTitle(Text(form.caption));
  window->setWindowIcon(SvgIcon(PictureResource(form.icon)));
  window->setFont(ToQFont(form.font));
  SetFixedClientSizeTwips(window, form.width, form.height);

  QHash<QString, QWidget*> made;
  std::vector<std::pair<int, QWidget*>> tab_order;
  for (const FormControl& control : form.controls) {
    // A parent is found only among the controls already made, so every frame must come before its
    // children in form.controls; otherwise the build stops with a fatal error.
    QWidget* parent = control.parent.empty() ? window : made.value(Text(control.parent));
    if (parent == nullptr) {
      qFatal("form %s: control %s comes before its frame", form.name.c_str(), control.name.c_str());
    }
    QWidget* widget = MakeControl(control, parent);
    // If a name appears twice, the later widget replaces the earlier one here, and later children
    // are placed in the later one.
    made.insert(widget->objectName(), widget);
    // A negative tab_index keeps the control out of the tab chain.
    if (control.tab_index >= 0) tab_order.emplace_back(control.tab_index, widget);
  }
  // The sort is stable, so equal indexes keep their table order. For example, indexes 2, 0, 1 on
  // widgets a, b, c chain b→c, then c→a.
  std::stable_sort(tab_order.begin(), tab_order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < tab_order.size(); ++i) {
    QWidget::setTabOrder(tab_order[i - 1].second, tab_order[i].second);
  }
}

}  // namespace survey
