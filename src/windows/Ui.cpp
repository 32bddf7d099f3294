/*
 * Builds the fonts, colours, edits and icons of the windows on Qt's classes. Colours go through a
 * widget's palette: each setter copies it, changes some roles and sets it back, so SetColors can
 * leave the text roles to SetTextColor without losing the backgrounds it has just set.
 */
#include "Ui.h"

#include <QLineEdit>
#include <QWidget>

namespace Ui {

namespace {

// Faces a free system lacks fall back to one with close metrics.
QString FallbackFor(const QString& family) {
    static const QStringList serif = {QStringLiteral("Times New Roman"),
                                      QStringLiteral("Calisto MT"), QStringLiteral("Westminster")};
    return serif.contains(family) ? QStringLiteral("Liberation Serif")
                                  : QStringLiteral("Liberation Sans");
}

} // namespace

QFont PixelFont(const QString& family, int pixelHeight, bool bold) {
    QFont font;
    // Qt tries the families in order, so the fallback serves when the system lacks the first:
    // "Westminster" falls back to Liberation Serif, "Arial" to Liberation Sans.
    font.setFamilies({family, FallbackFor(family)});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void SetColors(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Button, background);
    widget->setPalette(palette);
    // Without this a plain child widget leaves its background unpainted and its parent shows
    // through.
    widget->setAutoFillBackground(true);
    SetTextColor(widget, text);
}

void SetTextColor(QWidget* widget, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
}

QLineEdit* MakeEdit(QWidget* parent, const QString& name, int left, int top, int width,
                    int height) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, height);
    return edit;
}

QIcon MenuPicture(int index) {
    return QIcon(QStringLiteral(":/pictures/menu%1.png").arg(index));
}

} // namespace Ui
