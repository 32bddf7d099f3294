#include "SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace {

constexpr char Request[] = "raise\n";
constexpr char Answer[] = "ok\n";

// The user's runtime folder: private to the user and emptied at log-out.
QString RuntimeFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    QDir().mkpath(folder);
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const std::string& settingsFile, QObject* parent) : QObject(parent) {
    const QByteArray key =
        QCryptographicHash::hash(QByteArray::fromStdString(settingsFile), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    const QString base = RuntimeFolder() + QStringLiteral("/dodev-kyo-") + QString::fromLatin1(key);
    lockPath_ = base + QStringLiteral(".lock");
    serverName_ = base + QStringLiteral(".socket");
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::BecomePrimary() {
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A lock whose program is gone is stale whatever its age.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // We hold the lock, so a socket file left at the name is a dead
    // program's: remove it before listening.
    QLocalServer::removeServer(serverName_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(serverName_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->canReadLine()) {
                    return;
                }
                if (peer->readLine() == Request) {
                    peer->write(Answer);
                    peer->flush();
                    if (OnActivationRequested) {
                        OnActivationRequested();
                    }
                }
                peer->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::ActivatePrimary(int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    // The running program may still be starting: it listens soon after it
    // took the lock.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(
                static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000)))) {
            socket.write(Request);
            if (socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())) &&
                socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                return socket.readLine() == Answer;
            }
            return false;
        }
        QThread::msleep(50);
    }
    return false;
}
