// Labels, edits, check boxes, push buttons and panels on Qt's widgets.
#include "AnsiQt.h"
#include "LabelWidget.h"
#include "PanelWidget.h"
#include "QtKeys.h"
#include "QtPeer.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/Forms.h"
#include "platform/gui/StdCtrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

// ---- label ----

class LabelPeer final : public TControlPeer {
public:
    LabelPeer() : TControlPeer(new LabelWidget) {}
    LabelWidget* Label() const { return static_cast<LabelWidget*>(Widget()); }
};

// ---- edit ----

class EditWidget final : public QLineEdit {
public:
    std::function<bool(const QKeyEvent&)> onKey; // true: taken

protected:
    // onKey sees the key before the line edit does. When it returns true, QLineEdit's own handling
    // is skipped, so nothing is typed, and the event is accepted so that Qt doesn't offer it to
    // the parent widget.
    void keyPressEvent(QKeyEvent* event) override {
        if (onKey && onKey(*event)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

// ---- check box ----

class CheckBoxPeer final : public TControlPeer {
public:
    // DarkTick runs here too, so a box that is never given a font has the dark tick as well.
    CheckBoxPeer() : TControlPeer(new QCheckBox) { DarkTick(); }
    QCheckBox* Box() const { return static_cast<QCheckBox*>(Widget()); }
    // True while SetChecked changes the box. The stateChanged handler in TCheckBox's constructor
    // reads it to tell code's changes from the user's.
    bool fromCode = false;

    void ApplyFont(const TFont& font) override {
        // The base goes first, so that the tick's colours are the last ones set.
        TControlPeer::ApplyFont(font);
        DarkTick();
    }

private:
    // The caption takes the font's colour; the tick is drawn in the text
    // colour inside a white box, so it needs a dark one of its own.
    void DarkTick() {
        QPalette palette = Box()->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        Box()->setPalette(palette);
    }
};

// ---- panel ----

class PanelPeer final : public TControlPeer {
public:
    PanelPeer() : TControlPeer(new PanelWidget) {}
    PanelWidget* Panel() const { return static_cast<PanelWidget*>(Widget()); }
    QWidget* Container() const override { return Panel()->ClientArea(); }
    void ApplyColor(TColor color) override {
        // clDefault names no colour to paint with: the panel keeps the one it has.
        if (color != clDefault) {
            Panel()->SetColor(ColorToQColor(color));
        }
    }
};

} // namespace

// ---- TLabel ----

TLabel::TLabel(TWinControl* parent, const std::string& caption, int left, int top) {
    auto peer = std::make_unique<LabelPeer>();
    LabelWidget* label = peer->Label();
    // The OnClick inside the lambda is the TLabel's, read at each click, so a handler set after
    // construction is found.
    label->OnClick = [this] { Raise(OnClick, this); };
    // The peer must be in place before SetParent and SetCaption: SetCaption reaches the widget
    // through Peer(). `label` stays valid after the move, since only the ownership of the peer
    // changes hands.
    SetPeer(std::move(peer));
    label->move(left, top);
    SetParent(parent);
    SetCaption(caption);
}

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    static_cast<LabelPeer&>(Peer()).Label()->SetText(ToQString(caption));
}

void TLabel::SetAutoSize(bool autoSize) {
    static_cast<LabelPeer&>(Peer()).Label()->autoSize = autoSize;
}

// ---- TEdit ----

namespace {
EditWidget* EditOf(const TEdit& edit) {
    // The unchecked cast holds because TEdit's constructor always makes an EditWidget. It can't be
    // used before SetPeer.
    return static_cast<EditWidget*>(WidgetOf(edit));
}
} // namespace

TEdit::TEdit(TWinControl* parent) {
    auto* edit = new EditWidget;
    SetPeer(std::make_unique<TControlPeer>(edit));
    // Qt sends textChanged for setText as well as for typing, so SetText and SetTextUtf8 also
    // raise OnChange when the text really differs.
    QObject::connect(edit, &QLineEdit::textChanged, [this] { Raise(OnChange, this); });
    edit->onKey = [this](const QKeyEvent& event) { return KeyDownTaken(this, OnKeyDown, event); };
    SetParent(parent);
}

std::string TEdit::Text() const {
    return ToAnsi(EditOf(*this)->text());
}

std::string TEdit::TextUtf8() const {
    // UTF-8 can hold whatever was typed, which a one-byte code page cannot.
    return EditOf(*this)->text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    EditOf(*this)->setText(ToQString(text));
}

void TEdit::SetTextUtf8(const std::string& text) {
    EditOf(*this)->setText(QString::fromStdString(text));
}

void TEdit::SelectAll() {
    EditOf(*this)->selectAll();
}

void TEdit::SetReadOnly(bool readOnly) {
    EditOf(*this)->setReadOnly(readOnly);
}

void TEdit::SetBorderStyle(TBorderStyle style) {
    EditOf(*this)->setFrame(style == bsSingle);
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TWinControl* parent, const std::string& caption) {
    auto peer = std::make_unique<CheckBoxPeer>();
    QCheckBox* box = peer->Box();
    CheckBoxPeer* raw = peer.get();
    box->setText(ToQString(caption));
    // The handler runs at every change of state; the user's run guarded,
    // code's reach SetChecked's caller.
    QObject::connect(box, &QCheckBox::stateChanged, [this, raw] {
        if (!raw->fromCode) {
            Raise(OnClick, this);
        }
    });
    SetPeer(std::move(peer));
    SetParent(parent);
}

bool TCheckBox::Checked() const {
    return static_cast<CheckBoxPeer&>(Peer()).Box()->isChecked();
}

void TCheckBox::SetChecked(bool checked) {
    auto& peer = static_cast<CheckBoxPeer&>(Peer());
    // No change, no OnClick: Qt sends no stateChanged in this case either, so both ways of setting
    // the box agree.
    if (peer.Box()->isChecked() == checked) {
        return;
    }
    peer.fromCode = true;
    peer.Box()->setChecked(checked);
    // Cleared before OnClick runs. If the handler opens a box and the user clicks this check box
    // meanwhile, that click must count as the user's.
    peer.fromCode = false;
    if (OnClick) {
        OnClick(this);
    }
}

// ---- TButton ----

namespace {

// Enter presses the window's default button while the button shows, unless
// the focus is on another push button.
void MakeDefault(QPushButton* button) {
    // Qt's default mark makes Enter work in a QDialog; the shortcuts below serve other windows
    // too. They belong to the button and go with it.
    button->setDefault(true);
    // Key_Return is the main keyboard's key, Key_Enter the keypad's.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), button);
        enter->setContext(Qt::WindowShortcut);
        QObject::connect(enter, &QShortcut::activated, button, [button] {
            if (!button->isVisible()) {
                return;
            }
            // With the focus on Cancel and OK as default, Enter clicks Cancel; with the focus in
            // an edit the cast gives null and OK is clicked. click() does nothing on a disabled
            // button.
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            (focused && focused != button ? focused : button)->click();
        });
    }
}

} // namespace

TButton::TButton(TWinControl* parent, const std::string& caption) {
    auto* button = new QPushButton(ToQString(caption));
    SetPeer(std::make_unique<TControlPeer>(button));
    QObject::connect(button, &QPushButton::clicked, [this] { Raise(OnClick, this); });
    SetParent(parent);
}

void TButton::SetDefault(bool isDefault) {
    auto* button = WidgetOf<QPushButton>(*this);
    // A second pair of shortcuts for the same keys would be ambiguous to Qt, and then neither
    // would send activated; hence the isDefault() test.
    if (isDefault && !button->isDefault()) {
        MakeDefault(button);
    }
}

void TButton::Click() {
    // Goes through Qt's clicked signal, so OnClick is raised just as for the mouse, and a disabled
    // button stays silent.
    WidgetOf<QPushButton>(*this)->click();
}

// ---- TPanel ----

TPanel::TPanel(TWinControl* parent) {
    SetPeer(std::make_unique<PanelPeer>());
    SetParent(parent);
}

void TPanel::SetBorderStyle(TBorderStyle style) {
    static_cast<PanelPeer&>(Peer()).Panel()->SetSingleBorder(style == bsSingle);
}
