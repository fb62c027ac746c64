// Link previews of the shared plays: the last frame with its path lines as a PNG, and the
// play as an animated GIF and as an MP4, drawn by the export as the app's playback shows it.
//
// Each is made once per stored version of a play and kept in a folder of its own, named by
// the play's share id and a digest of its bytes ("ID-DIGEST.png"): a re-upload with other
// bytes gets new ones, and the older ones of that id go once a new one is written. A file
// gets its name only when it is complete, so a reader never sees a part of one. Servers that
// share the folder make each preview once: one makes it while the others wait for it.
//
// Rendering runs on threads of its own, at most `renders` at once; a request for a preview
// that is being made waits for it up to `wait`. Renders waiting for a thread are bounded
// too: past `queued` of them a new one is turned away, as busy; and so are requests past
// `waiters` waiting at once, so that waiting never takes every thread the server answers on.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "export/video_output.h"

namespace server {

// The preview format an address's extension names ("png", "gif", "mp4"); nothing for any other.
std::optional<exporting::Format> previewFormatOf(std::string_view extension);
const char* contentTypeOf(exporting::Format format);
// The pixel size and rate of each format's preview.
exporting::VideoSettings previewVideo(exporting::Format format);

struct PreviewOptions {
    int renders = 2;                             // at most this many at once
    std::chrono::milliseconds wait{3000};        // how long a request waits for a render
    std::size_t queued = 32;                     // renders waiting for a thread, at most
    std::size_t waiters = 64;                    // requests waiting for renders, at most
};

struct Preview {
    enum class State {
        Ready,      // `file` holds it
        Busy,       // being made, or too many are: ask again later
        NoPreview,  // the play has none in that format: not a play the app loads, or a video of one frame
        Failed,     // it could not be made (`error` says why)
    };
    State state = State::Failed;
    std::filesystem::path file;
    std::string error;
};

class Previews {
public:
    using LogSink = std::function<void(const std::string& line)>;
    // Keeps the previews in `dir` (created when missing); the export draws with `tools` from
    // the images in `assetsDir`. A line for each render goes to `log`.
    Previews(std::filesystem::path dir, exporting::VideoTools& tools, std::string assetsDir, PreviewOptions options,
             LogSink log);
    // Stops the renders running (they leave no file) and drops those waiting.
    ~Previews();
    Previews(const Previews&) = delete;
    Previews& operator=(const Previews&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // The preview in `format` of the play `bytes` stored under share id `id`, made when it is
    // missing.
    Preview get(const std::string& id, const std::string& bytes, exporting::Format format);

private:
    struct Render {
        std::string id, bytes;
        exporting::Format format;
        std::filesystem::path file;
        bool done = false;
        Preview result{};
    };

    void work();
    Preview render(const Render& render) const;
    void removeOlderVersions(const Render& render) const;

    std::filesystem::path dir_;
    exporting::VideoTools& tools_;
    std::string assetsDir_;
    PreviewOptions options_;
    LogSink log_;

    std::mutex mutex_;
    std::condition_variable wanted_;    // a render was queued, or the end came
    std::condition_variable finished_;  // a render was done
    std::map<std::filesystem::path, std::shared_ptr<Render>> pending_;  // queued or running, by file
    std::deque<std::shared_ptr<Render>> queue_;
    std::size_t waiters_ = 0;  // requests in get() waiting for a render
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};  // set with stopping_: ends the renders running
    std::vector<std::thread> threads_;
};

}  // namespace server
