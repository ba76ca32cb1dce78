// Small helpers shared by the windows: palette colours, object names of control arrays,
// and the read-only display boxes and coloured labels that the form builder makes.
#ifndef SURVEY_COMMON_UI_CONTROLS_H_
#define SURVEY_COMMON_UI_CONTROLS_H_

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace survey {

// A frame: an etched rectangle whose caption sits on its top edge, near the left,
// so that controls placed in it from the top edge on stay clear of the caption.
class CaptionFrame : public QGroupBox {
 public:
  CaptionFrame(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The object name of element `index` of a control array: "optMenuSw_0".
QString IndexedName(const QString& base, int index);

// Paints the widget's editing area (text boxes, lists) in `colour`.
void SetBaseColour(QWidget* widget, const QColor& colour);
// Paints the widget's own background (labels, frames) in `colour`.
void SetWindowColour(QWidget* widget, const QColor& colour);
// Writes the widget's text in `colour`.
void SetTextColour(QWidget* widget, const QColor& colour);

// A text box that only shows text: no border, centred, read-only, on the button-face
// colour, taking no keyboard focus.
QLineEdit* MakeDisplayBox(QWidget* parent, const QString& name, const QString& text,
                          const QFont& font);

// A label with a single-line border, centred text and a coloured background.
QLabel* MakeBoxedLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                       const QColor& background);

}  // namespace survey

#endif  // SURVEY_COMMON_UI_CONTROLS_H_
