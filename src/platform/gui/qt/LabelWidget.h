#pragma once
// A label that sizes itself to its text, with a click. A text wider than the
// room its parent leaves shows whole in a tooltip.
#include <QLabel>
#include <functional>

class LabelWidget : public QLabel {
public:
    LabelWidget();

    // Sized to its text (the default), or left at its size.
    bool autoSize = true;
    void SetText(const QString& text);
    std::function<void()> OnClick;

protected:
    void FitToText();
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
};
