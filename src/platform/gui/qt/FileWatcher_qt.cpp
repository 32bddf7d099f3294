/*
 * Raises OnChange once the path given to SetFile has been quiet for QuietMilliseconds. Signals
 * from the file and from its directory all restart one single-shot timer, so a burst of writes
 * ends in one event. An empty path leaves nothing watched.
 */
#include "platform/gui/EventGuard.h"
#include "platform/gui/FileWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

struct TFileWatcher::Impl {
    QFileSystemWatcher watcher;
    QTimer quiet;
};

TFileWatcher::TFileWatcher() : impl_(std::make_unique<Impl>()) {
    impl_->quiet.setSingleShot(true);
    impl_->quiet.setInterval(QuietMilliseconds);
    QObject::connect(&impl_->quiet, &QTimer::timeout, [this] {
        // A file replaced by a rename is a new file: watched again.
        const QString file = QString::fromStdString(path_);
        if (!path_.empty() && QFileInfo::exists(file) && !impl_->watcher.files().contains(file)) {
            impl_->watcher.addPath(file);
        }
        Raise(OnChange);
    });
    auto changed = [this] { impl_->quiet.start(); };
    QObject::connect(&impl_->watcher, &QFileSystemWatcher::fileChanged, changed);
    QObject::connect(&impl_->watcher, &QFileSystemWatcher::directoryChanged, changed);
}

TFileWatcher::~TFileWatcher() = default;

void TFileWatcher::SetFile(const std::string& path) {
    path_ = path;
    QFileSystemWatcher& watcher = impl_->watcher;
    if (!watcher.files().isEmpty()) {
        watcher.removePaths(watcher.files());
    }
    if (!watcher.directories().isEmpty()) {
        watcher.removePaths(watcher.directories());
    }
    // A change of the former file still waiting in the timer must not be raised for the new one.
    impl_->quiet.stop();
    if (path.empty()) {
        return;
    }
    const QFileInfo file(QString::fromStdString(path));
    // Watched even while the file is missing: its creation here starts the timer, whose timeout
    // then adds the file itself.
    watcher.addPath(file.absolutePath());
    if (file.exists()) {
        watcher.addPath(file.absoluteFilePath());
    }
}
