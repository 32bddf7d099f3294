#pragma once
// Small helpers the windows use to lay out their controls.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class QWidget;
class QLineEdit;

namespace Ui {

// A font by name with a character height in pixels.
QFont PixelFont(const QString& family, int pixelHeight, bool bold = false);

// Background and text colours of a control.
void SetColors(QWidget* widget, const QColor& background, const QColor& text);
void SetTextColor(QWidget* widget, const QColor& text);

// A one-line edit at its place.
QLineEdit* MakeEdit(QWidget* parent, const QString& name, int left, int top, int width, int height);

// A picture of the shared image list (16 x 16).
QIcon MenuPicture(int index);

} // namespace Ui
