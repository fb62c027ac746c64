#include "server/previews.h"

#include <algorithm>
#include <array>

#include "export/clip.h"
#include "export/export_clip.h"
#include "server/digest.h"
#include "server/render_claim.h"

namespace server {

namespace {

// "png", "gif" or "mp4".
std::string nameOf(exporting::Format format) { return exporting::extensionOf(format) + 1; }

}  // namespace

std::optional<exporting::Format> previewFormatOf(std::string_view extension) {
    using exporting::Format;
    for (Format format : {Format::Png, Format::Gif, Format::Mp4})
        if (extension == nameOf(format)) return format;
    return std::nullopt;
}

const char* contentTypeOf(exporting::Format format) {
    switch (format) {
        case exporting::Format::Png: return "image/png";
        case exporting::Format::Gif: return "image/gif";
        case exporting::Format::Mp4: return "video/mp4";
        case exporting::Format::Webm: return "video/webm";
    }
    return "";
}

// The picture and the video at the app's full size, as its own export writes them; the GIF
// at half of it: a GIF grows with its pixels four times faster than the MP4, and chats show
// it small.
exporting::VideoSettings previewVideo(exporting::Format format) {
    constexpr int kFps = 30;
    const int full = exporting::VideoSettings::kFullWidth;
    return exporting::scaledTo(format, format == exporting::Format::Gif ? full / 2 : full, kFps);
}

Previews::Previews(std::filesystem::path dir, exporting::VideoTools& tools, std::string assetsDir,
                   PreviewOptions options, LogSink log)
    : dir_(std::move(dir)), tools_(tools), assetsDir_(std::move(assetsDir)), options_(options), log_(std::move(log)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    for (int i = 0; i < std::max(1, options_.renders); ++i) threads_.emplace_back([this] { work(); });
}

Previews::~Previews() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cancel_ = true;
    wanted_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

Preview Previews::get(const std::string& id, const std::string& bytes, exporting::Format format) {
    const std::filesystem::path file = dir_ / (id + "-" + digestOf(bytes) + exporting::extensionOf(format));
    std::unique_lock lock(mutex_);
    auto found = pending_.find(file);
    if (found == pending_.end()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return {Preview::State::Ready, file, {}};
    }
    const Preview busy{Preview::State::Busy, {}, {}};
    if (waiters_ >= options_.waiters) return busy;
    if (found == pending_.end()) {
        if (queue_.size() >= options_.queued) return busy;
        found = pending_.emplace(file, std::make_shared<Render>(Render{.id = id, .bytes = bytes, .format = format, .file = file})).first;
        queue_.push_back(found->second);
        wanted_.notify_one();
    }
    std::shared_ptr<Render> render = found->second;  // the map's entry goes when the render is done
    ++waiters_;
    finished_.wait_for(lock, options_.wait, [&render] { return render->done; });
    --waiters_;
    return render->done ? render->result : busy;
}

void Previews::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::shared_ptr<Render> next = queue_.front();
        queue_.pop_front();
        lock.unlock();
        Preview result = render(*next);
        lock.lock();
        next->result = std::move(result);
        next->done = true;
        pending_.erase(next->file);
        finished_.notify_all();
    }
}

Preview Previews::render(const Render& r) const {
    const std::string what = "preview " + r.id + "." + nameOf(r.format);
    // Another server sharing the folder may be making it, or have made it meanwhile.
    const RenderClaim claim(r.file, cancel_);
    std::error_code ec;
    if (std::filesystem::is_regular_file(r.file, ec)) return {Preview::State::Ready, r.file, {}};
    std::optional<exporting::Clip> clip = exporting::clipFromPlayFile(r.bytes);
    if (!clip) return {Preview::State::NoPreview, {}, "not a play"};
    if (r.format != exporting::Format::Png && clip->frames.size() < 2) return {Preview::State::NoPreview, {}, "one frame"};

    exporting::ExportRequest request;
    request.video = previewVideo(r.format);
    // The still is the play's last frame, every path line drawn.
    if (r.format == exporting::Format::Png) request.first = int(clip->frames.size());
    request.path = r.file.string();
    log_(what + " rendering");
    const auto start = std::chrono::steady_clock::now();
    exporting::Status status = exporting::exportClip(*clip, request, tools_, assetsDir_, nullptr, &cancel_);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (!status.ok()) {
        log_(what + " failed: " + status.error);
        return {Preview::State::Failed, {}, status.error};
    }
    log_(what + " rendered in " + std::to_string(ms.count()) + " ms");
    removeOlderVersions(r);
    return {Preview::State::Ready, r.file, {}};
}

// The previews of the same id and format made from bytes stored before.
void Previews::removeOlderVersions(const Render& r) const {
    const std::string prefix = r.id + "-", extension = exporting::extensionOf(r.format);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() != r.file && name.starts_with(prefix) && name.ends_with(extension))
            std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace server
