#pragma once
// The top-level window behind a TForm: an optional menu bar above a client
// area of fixed size; the close query, modal showing and drops.
#include "platform/gui/Forms.h"

#include <QMainWindow>
#include <optional>

class QEventLoop;

class FormWindow final : public QMainWindow {
public:
    FormWindow(TForm& form, QWidget* owner);

    QWidget* Client() const { return client_; }
    // Fixes the window's size to the client area plus the menu bar.
    void FitToClient();

    // Runs until SetModalResult or a close; the result.
    int RunModal();
    void EndModal(int result);
    int ModalResult() const { return modalResult_; }
    bool fixedBorder = false;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TForm& form_;
    QWidget* client_;
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = mrNone;
};
