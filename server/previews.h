// Link previews of the shared plays: the last frame with its path lines as a PNG, and the
// play as an animated GIF and as an MP4, drawn by the export as the app's playback shows it.
//
// Each is made once per stored version of a play and kept in a folder of its own, named by
// the play's share id and a digest of its bytes ("ID-DIGEST.png"): a re-upload with other
// bytes gets new ones, and the older ones of that id go once a new one is written. A file
// gets its name only when it is complete, so a reader never sees a part of one. Servers that
// share the folder make each preview once: one makes it while the others wait for it.
//
// A preview covers at most the first minute of a play (kPreviewFrames play frames at the
// viewer's speed), the pictures cut to the rink.
//
// Rendering runs on threads of its own, at most `renders` at once: the stills first, then the
// videos of the smallest plays; a request for a preview that is being made waits for it up to
// `wait`. Renders waiting for a thread are bounded too: past `queued` of them, or past
// `perClient` asked for by one client address, a new one is turned away, as busy; and so are
// requests past `waiters` waiting at once, so that waiting never takes every thread the
// server answers on. The folder is kept under `maxBytes`: past it, the previews served least
// recently go.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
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
#include "server/rink_crop.h"

namespace server {

// The preview format an address's extension names ("png", "gif", "mp4"); nothing for any other.
std::optional<exporting::Format> previewFormatOf(std::string_view extension);
const char* contentTypeOf(exporting::Format format);
// The pixel size and rate each format's preview is drawn at (before it is cut to the rink):
// one play frame a video frame, 60 a second as the app and the viewer play; the GIF at 50, the
// most its whole-centisecond delays carry at an even pace.
exporting::VideoSettings previewVideo(exporting::Format format);
// The play frames a video preview covers at most: the first minute at the viewer's speed.
inline constexpr int kPreviewFrames = 60 * 60;

struct PreviewOptions {
    int renders = 2;                             // at most this many at once
    std::chrono::milliseconds wait{3000};        // how long a request waits for a render
    std::size_t queued = 32;                     // renders waiting for a thread, at most
    std::size_t waiters = 64;                    // requests waiting for renders, at most
    std::size_t perClient = 6;                   // renders waiting for a thread, of one client address
    std::uintmax_t maxBytes = std::uintmax_t(1024) << 20;  // the folder's files, at most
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
    // missing (the render counted against `client`'s bound).
    Preview get(const std::string& id, const std::string& bytes, exporting::Format format, const std::string& client);
    // Queues every preview of the play that is missing, without waiting: the still first.
    void prepare(const std::string& id, const std::string& bytes, const std::string& client);

private:
    struct Render {
        std::string id, bytes;
        exporting::Format format;
        std::filesystem::path file;
        std::string client;
        bool done = false;
        Preview result{};
    };
    using RenderPtr = std::shared_ptr<Render>;

    // "ID-DIGEST.png": the file of a preview of the bytes whose digest is given.
    std::filesystem::path fileOf(const std::string& id, const std::string& digest, exporting::Format format) const;
    // Made and not being made again. Called with the mutex held, as is enqueue.
    [[nodiscard]] bool isMade(const std::filesystem::path& file) const;
    // The render of file queued; nothing when the bounds turn it away.
    RenderPtr enqueue(const std::filesystem::path& file, const std::string& id, const std::string& bytes,
                     exporting::Format format, const std::string& client);
    void work();
    Preview render(const Render& render);
    void removeOlderVersions(const Render& render) const;
    // Removes the previews served least recently while the folder holds more than its bound.
    void trim() const;

    std::filesystem::path dir_;
    RinkCropTools tools_;  // the export's tools, the pictures cut to the rink
    std::string assetsDir_;
    PreviewOptions options_;
    LogSink log_;

    std::mutex mutex_;
    std::condition_variable wanted_;    // a render was queued, or the end came
    std::condition_variable finished_;  // a render was done
    std::map<std::filesystem::path, RenderPtr> pending_;  // queued or running, by file
    std::multimap<std::size_t, RenderPtr> queue_;  // by the play's size: the smallest first, then in order
    std::map<std::string, std::size_t> queuedBy_;   // renders queued by client address
    std::size_t waiters_ = 0;  // requests in get() waiting for a render
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};  // set with stopping_: ends the renders running
    std::vector<std::thread> threads_;
};

}  // namespace server
