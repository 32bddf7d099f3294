#pragma once
// Hears that a file changed: written, replaced by a rename (as every careful
// writer does), removed or made anew. It watches the file's folder, and tells
// once the changes have been quiet for a moment, so that a file still being
// written is not read half-way.
#include <functional>
#include <memory>
#include <string>

class TFileWatcher {
public:
    TFileWatcher();
    ~TFileWatcher();
    TFileWatcher(const TFileWatcher&) = delete;
    TFileWatcher& operator=(const TFileWatcher&) = delete;

    // Watches `path` from now on ("" stops).
    void SetFile(const std::string& path);
    const std::string& File() const { return path_; }

    // Runs in the message loop, guarded, a moment after the last change.
    std::function<void()> OnChange;

    // How long the changes must have been quiet.
    static constexpr int QuietMilliseconds = 250;

    struct Impl; // the back end's

private:
    std::unique_ptr<Impl> impl_;
    std::string path_;
};
