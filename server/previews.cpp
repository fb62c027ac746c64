#include "server/previews.h"

#include <algorithm>
#include <array>

#include "export/clip.h"
#include "export/export_clip.h"
#include "server/digest.h"
#include "server/render_claim.h"

namespace server {

std::optional<exporting::Format> previewFormatOf(std::string_view extension) {
    std::optional<exporting::Format> format = exporting::formatOfExtension(extension);
    if (!format || !exporting::rowOf(*format).preview || extension != exporting::rowOf(*format).extension + 1) return std::nullopt;
    return format;
}

const char* contentTypeOf(exporting::Format format) { return exporting::rowOf(format).mimeType; }

// The picture and the video at the app's full size, as its own export writes them; the GIF
// at half of it: a GIF grows with its pixels four times faster than the MP4, and chats show
// it small.
exporting::VideoSettings previewVideo(exporting::Format format) {
    const int full = exporting::VideoSettings::kFullWidth;
    const bool gif = format == exporting::Format::Gif;
    return exporting::scaledTo(format, gif ? full / 2 : full, exporting::rowOf(format).maxFps);
}

Previews::Previews(std::filesystem::path dir, exporting::VideoTools& tools, std::string assetsDir,
                   PreviewOptions options, LogSink log)
    : dir_(std::move(dir)), tools_(tools), assetsDir_(std::move(assetsDir)), options_(options), log_(std::move(log)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // At least one thread starts even when renders is 0 or less, or queued renders would never be
    // taken. The threads use the other members at once, so they start last.
    for (int i = 0; i < std::max(1, options_.renders); ++i) threads_.emplace_back([this] { work(); });
}

Previews::~Previews() {
    {
        // Set under the mutex, so a worker between testing its condition and going to sleep can't
        // miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cancel_ = true;
    wanted_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

std::filesystem::path Previews::fileOf(const std::string& id, const std::string& digest, exporting::Format format) const {
    return dir_ / (id + "-" + digest + exporting::extensionOf(format));
}

bool Previews::isMade(const std::filesystem::path& file) const {
    std::error_code ec;
    return !pending_.contains(file) && std::filesystem::is_regular_file(file, ec);
}

Previews::RenderPtr Previews::enqueue(const std::filesystem::path& file, const std::string& id, const std::string& bytes,
                                     exporting::Format format, const std::string& client) {
    auto byClient = queuedBy_.find(client);
    const std::size_t ofClient = byClient == queuedBy_.end() ? 0 : byClient->second;
    if (queue_.size() >= options_.queued || ofClient >= options_.perClient) return nullptr;
    auto render = std::make_shared<Render>(Render{.id = id, .bytes = bytes, .format = format, .file = file, .client = client});
    pending_.emplace(file, render);
    // The still of any play is one frame: stills first, then the videos of the smallest plays.
    queue_.emplace(format == exporting::Format::Png ? 0 : bytes.size(), render);
    ++queuedBy_[client];
    wanted_.notify_one();
    return render;
}

Preview Previews::get(const std::string& id, const std::string& bytes, exporting::Format format, const std::string& client) {
    const std::filesystem::path file = fileOf(id, digestOf(bytes), format);
    const Preview busy{Preview::State::Busy, {}, {}};
    std::unique_lock lock(mutex_);
    if (isMade(file)) {
        // Served now: the folder's bound removes those served least recently.
        std::error_code ec;
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
        return {Preview::State::Ready, file, {}};
    }
    if (waiters_ >= options_.waiters) return busy;
    auto found = pending_.find(file);
    RenderPtr render = found != pending_.end() ? found->second : enqueue(file, id, bytes, format, client);
    if (!render) return busy;
    ++waiters_;
    finished_.wait_for(lock, options_.wait, [&render] { return render->done; });
    --waiters_;
    return render->done ? render->result : busy;
}

void Previews::prepare(const std::string& id, const std::string& bytes, const std::string& client) {
    const std::string digest = digestOf(bytes);
    std::lock_guard lock(mutex_);
    for (const exporting::FormatRow& row : exporting::kFormats) {
        if (!row.preview) continue;
        const std::filesystem::path file = fileOf(id, digest, row.format);
        if (!pending_.contains(file) && !isMade(file)) enqueue(file, id, bytes, row.format, client);
    }
}

void Previews::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        RenderPtr next = queue_.begin()->second;
        queue_.erase(queue_.begin());
        if (--queuedBy_[next->client] == 0) queuedBy_.erase(next->client);
        lock.unlock();
        Preview result = render(*next);
        lock.lock();
        next->result = std::move(result);
        next->done = true;
        pending_.erase(next->file);
        finished_.notify_all();
    }
}

Preview Previews::render(const Render& r) {
    const std::string what = "preview " + r.id + exporting::rowOf(r.format).extension;
    // Another server sharing the folder may be making it, or have made it meanwhile.
    const RenderClaim claim(r.file, cancel_);
    std::error_code ec;
    if (std::filesystem::is_regular_file(r.file, ec)) return {Preview::State::Ready, r.file, {}};
    std::optional<exporting::Clip> clip = exporting::clipFromPlayFile(r.bytes);
    if (!clip) return {Preview::State::NoPreview, {}, "not a play"};
    const int frames = int(clip->frames.size());
    if (r.format != exporting::Format::Png && frames < 2) return {Preview::State::NoPreview, {}, "one frame"};

    exporting::ExportRequest request;
    request.video = previewVideo(r.format);
    // The still is the play's last frame, every path line drawn; a video its first minute.
    if (r.format == exporting::Format::Png) request.first = frames;
    else request.last = std::min(frames, kPreviewFrames);
    request.path = r.file.string();
    log_(what + " rendering");
    const auto start = std::chrono::steady_clock::now();
    model::Result<> status = exporting::exportClip(*clip, request, tools_, assetsDir_, nullptr, &cancel_);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (!status.ok()) {
        log_(what + " failed: " + status.error);
        return {Preview::State::Failed, {}, status.error};
    }
    log_(what + " rendered in " + std::to_string(ms.count()) + " ms");
    removeOlderVersions(r);
    trim();
    return {Preview::State::Ready, r.file, {}};
}

// The previews of the same id and format made from bytes stored before.
void Previews::removeOlderVersions(const Render& r) const {
    // The dash keeps id "ab" from matching "abc-...", and the extension keeps a new PNG from
    // removing an older GIF.
    const std::string prefix = r.id + "-", extension = exporting::extensionOf(r.format);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() != r.file && name.starts_with(prefix) && name.ends_with(extension))
            std::filesystem::remove(entry.path(), ec);
    }
}

// Each preview's modification time is when it was last served (or made); the play sheets
// kept beside them (sheet_files.h) count too, by when they were made. Files of other names (a
// render's file before it is complete) are left alone.
void Previews::trim() const {
    struct Held {
        std::filesystem::file_time_type served;
        std::uintmax_t bytes;
        std::filesystem::path path;
    };
    std::vector<Held> held;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string extension = entry.path().extension().string();
        const bool kept = extension == ".pdf" || previewFormatOf(extension.empty() ? "" : extension.substr(1));
        if (!entry.is_regular_file(ec) || !kept) continue;
        const std::uintmax_t bytes = entry.file_size(ec);
        held.push_back({entry.last_write_time(ec), bytes, entry.path()});
        total += bytes;
    }
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.served < b.served; });
    // The newest stays, even alone past the bound: it was just made to be served.
    for (std::size_t i = 0; total > options_.maxBytes && i + 1 < held.size(); ++i) {
        if (std::filesystem::remove(held[i].path, ec)) total -= held[i].bytes;
    }
}

}  // namespace server
