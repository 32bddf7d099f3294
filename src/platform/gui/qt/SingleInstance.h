#pragma once
// One running program per settings file (per user, in practice). The first
// program to start takes a lock named after the settings file and listens on
// a local socket of the same name; a later start finds the lock taken, asks
// the running program to come to the front and ends. A lock left by a program
// that was killed is stale and taken over at once.
#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

class SingleInstance : public QObject {
public:
    explicit SingleInstance(const std::string& settingsFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True for the first program, which listens from now on.
    bool BecomePrimary();
    // Asks the running program to come to the front; false when it could not
    // be reached within `timeoutMs`.
    bool ActivatePrimary(int timeoutMs) const;

    // Runs in the first program when a later start asks it to show itself.
    std::function<void()> OnActivationRequested;

    const QString& LockPath() const { return lockPath_; }
    const QString& ServerName() const { return serverName_; }

private:
    QString lockPath_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
