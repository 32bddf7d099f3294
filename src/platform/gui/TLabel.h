#pragma once
// A label that sizes itself to its text, with a click event. A text wider
// than the room its parent leaves shows whole in a tooltip.
#include <QLabel>
#include <functional>

class TLabel : public QLabel {
public:
    TLabel(QWidget* parent, const QString& caption, int left, int top);

    void SetCaption(const QString& caption);
    std::function<void()> OnClick;

protected:
    void FitToText();
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
};
