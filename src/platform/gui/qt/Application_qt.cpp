/*
 * Carries the application object's life on Qt: Initialize builds QApplication and the services,
 * Run turns the event loop, and Finalize takes everything down in reverse. The objects live in one
 * function-local static that the methods share. Claiming the single instance is a separate step
 * between Initialize and Finalize.
 */
#include "QtPeer.h"
#include "QtServices.h"
#include "QtTranslations.h"
#include "SingleInstance.h"
#include "platform/gui/Application.h"
#include "platform/gui/Forms.h"

#include <QApplication>
#include <QSessionManager>
#include <memory>

namespace {

// What Initialize makes and the program keeps to its end.
struct QtProgram {
    // Members are destroyed from last to first, so the application object outlives the two that
    // are built after it.
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QtServices> services;
    std::unique_ptr<SingleInstance> instance;
};

QtProgram& Program() {
    static QtProgram program;
    return program;
}

// Forgets the agreement at the user's next input: a filter on the whole
// application that removes itself.
class NextInputWatcher final : public QObject {
public:
    // Freed with the form when no input comes before it goes.
    NextInputWatcher(QObject* form, std::function<void()> call)
        : QObject(form), call_(std::move(call)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
            // The filter comes off before the call, so the call runs once even if it handles
            // further events itself. The object is still inside its own eventFilter, hence
            // deleteLater instead of delete. The key or click then goes on to its target as usual.
            qApp->removeEventFilter(this);
            deleteLater();
            call_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> call_;
};

} // namespace

void TApplication::Initialize(int& argc, char** argv) {
    QtProgram& program = Program();
    // QApplication keeps references to argc and argv, so the caller's variables must outlive it.
    program.app = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dodev_Kyo"));
    QApplication::setOrganizationName(QStringLiteral("Zorlaque"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.zorlaque.Dodev_Kyo"));
    InstallQtTranslations(*program.app);
    program.services = std::make_unique<QtServices>();
    SetServices(program.services.get());
    // The session manager's commit-data request: never quit inside it; no
    // question when it allows no interaction.
    QObject::connect(program.app.get(), &QGuiApplication::commitDataRequest,
                     [this](QSessionManager& manager) {
                         // Only a handler that answers false cancels the end of the session; with
                         // no handler it goes ahead.
                         if (OnQueryEndSession && !OnQueryEndSession(manager.allowsInteraction())) {
                             manager.cancel();
                         }
                     });
}

int TApplication::Run() {
    const int code = QApplication::exec();
    // From here on ActiveWindow no longer falls back to the main form.
    MainForm = nullptr;
    return code;
}

void TApplication::Finalize() {
    QtProgram& program = Program();
    program.instance.reset();
    SetServices(nullptr);
    program.services.reset();
    program.app.reset();
}

void TApplication::Terminate() {
    QCoreApplication::quit();
}

void TApplication::ProcessPaintMessages() {
    // Keys and clicks are not lost: they stay queued until the loop next runs without this flag.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

HWND TApplication::ActiveWindow() const {
    QWidget* owner = QApplication::activeWindow();
    if (!owner && MainForm) {
        owner = WidgetOf(*MainForm);
    }
    return ToHwnd(owner);
}

void TApplication::BringToFront(TForm& form) {
    // An open modal dialog blocks the other windows, so it comes forward in place of the form.
    QWidget* target = QApplication::activeModalWidget();
    if (!target) {
        target = WidgetOf(form);
    }
    target->show();
    target->raise();
    target->activateWindow();
}

bool TApplication::BecomeOnlyInstance(const std::string& key) {
    auto& instance = Program().instance;
    instance = std::make_unique<SingleInstance>(key);
    // Set before BecomePrimary, so a request arriving right after the claim finds its handler.
    instance->OnActivationRequested = [this] {
        if (OnActivate) {
            OnActivate();
        }
    };
    return instance->BecomePrimary();
}

bool TApplication::ActivateFirstInstance(int timeoutMs) {
    // False when BecomeOnlyInstance has not been called yet.
    return Program().instance && Program().instance->ActivatePrimary(timeoutMs);
}

void TApplication::AtNextUserInput(TForm& form, std::function<void()> call) {
    qApp->installEventFilter(new NextInputWatcher(WidgetOf(form), std::move(call)));
}
