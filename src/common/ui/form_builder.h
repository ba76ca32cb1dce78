// The Qt drawing of the form tables: one builder turns a Form into a window's
// widgets, each carrying its documented name as objectName, and the windows look
// their controls up by that name to wire their events.
#ifndef SURVEY_COMMON_UI_FORM_BUILDER_H_
#define SURVEY_COMMON_UI_FORM_BUILDER_H_

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string_view>

#include "common/forms/form.h"

namespace survey {

// Window flags of the programs' fixed dialogs: a caption with a close box, no
// minimise or maximise button, no taskbar entry.
Qt::WindowFlags FixedDialogFlags();

// The Qt font of `font`; the gothic face goes through the font substitution that
// SetUpApplication installs.
QFont ToQFont(const FormFont& font);

// The resource path of the picture named `picture` ("kestrano").
QString PictureResource(std::string_view picture);

// Turns `window` into `form`: its name, caption, icon, font and fixed client size,
// every control with its name, caption, place, font, colours and alignment, and the
// tab order. `window` is a new, empty window made with FixedDialogFlags.
void BuildForm(const Form& form, QWidget* window);

// The control of `window` named `name`. The name must be in the window's form and of
// type T: a mismatch is a fault of the program, reported by a fatal error.
template <typename T>
T* FormControlOf(const QWidget* window, std::string_view name) {
  T* control = window->findChild<T*>(QString::fromUtf8(name.data(), name.size()));
  if (control == nullptr) {
    qFatal("form %s has no control %.*s of the expected kind", qPrintable(window->objectName()),
           static_cast<int>(name.size()), name.data());
  }
  return control;
}

}  // namespace survey

#endif  // SURVEY_COMMON_UI_FORM_BUILDER_H_
