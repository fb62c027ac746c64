/*
 * Encodes a browser export and offers the finished file to the coach. WebVideoTools gives its base
 * pngOrNothing as the maker of encoders, then wraps whatever encoder the base returns in an
 * OfferingEncoder. Frames pass through that wrapper to the inner encoder; finish() completes the
 * file first and offers it only if that succeeded.
 */
#include "platform/web/web_video_tools.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/sdl_ptr.h"
#include "platform/video/pending_file.h"
#include "platform/web/web_device.h"

namespace web {

namespace {

// The write callback of an SDL stream whose data1 holds the target string. It returns items, not
// bytes: size 4 and count 10 append 40 bytes and return 10, which SDL takes as a full write.
size_t appendToString(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(bytes), size * count);
    return count;
}

// A PNG of the first picture it is given.
class PngEncoder : public exporting::Encoder {
public:
    explicit PngEncoder(std::unique_ptr<platform::PendingFile> file) : file_(std::move(file)) {}
    model::Result<> addFrame(const exporting::Picture& p) override {
        // A filled png_ marks the still as taken, so later frames are accepted and ignored.
        if (!png_.empty()) return {};
        // Blue, green, red, alpha in memory: SDL's ARGB8888 on a little-endian machine.
        platform::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.pixels), p.width,
                                                                        p.height, 32, p.stride, SDL_PIXELFORMAT_ARGB8888));
        // The stream lives on the stack with no close callback, so the last argument of
        // IMG_SavePNG_RW must stay 0: with 1 it would be closed through a null pointer.
        SDL_RWops stream{};
        stream.type = SDL_RWOPS_UNKNOWN;
        stream.write = appendToString;
        stream.hidden.unknown.data1 = &png_;
        if (!surface || IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) return {std::string("cannot encode a PNG: ") + SDL_GetError()};
        return {};
    }
    model::Result<> finish() override {
        // The target path changes only at commit; after a failed write the PendingFile's
        // destructor removes the temporary file.
        if (model::Result<> s = file_->write(png_.data(), png_.size()); !s.ok()) return s;
        return file_->commit();
    }

private:
    std::unique_ptr<platform::PendingFile> file_;
    std::string png_;
};

std::unique_ptr<exporting::Encoder> pngOrNothing(const exporting::VideoSettings& video, const std::string& path, bool replace,
                                                 model::Result<>& status) {
    if (video.format != exporting::Format::Png) {
        status = {"MP4 and WebM need FFmpeg, which the browser app does not have: export a GIF"};
        return nullptr;
    }
    // Created before any frame is drawn, so an unwritable folder fails here, with the reason in
    // status.
    std::unique_ptr<platform::PendingFile> file = platform::PendingFile::create(path, replace, status);
    return file ? std::make_unique<PngEncoder>(std::move(file)) : nullptr;
}

// Hands the file to the coach once it is written whole.
class OfferingEncoder : public exporting::Encoder {
public:
    OfferingEncoder(std::unique_ptr<exporting::Encoder> inner, std::string path, const char* type)
        : inner_(std::move(inner)), path_(std::move(path)), type_(type) {}
    // Forwarded because Encoder has its own defaults for samples, which would otherwise hide the
    // inner encoder's.
    int samplesWanted() const override { return inner_->samplesWanted(); }
    model::Result<> addSample(const exporting::Picture& p) override { return inner_->addSample(p); }
    model::Result<> addFrame(const exporting::Picture& p) override { return inner_->addFrame(p); }
    model::Result<> finish() override {
        model::Result<> status = inner_->finish();
        if (status.ok()) offerFile(path_, type_);
        return status;
    }

private:
    std::unique_ptr<exporting::Encoder> inner_;
    std::string path_;
    // Kept as a bare pointer, so the text must outlive the encoder.
    const char* type_;
};

}  // namespace

WebVideoTools::WebVideoTools(std::string assetsDir) : OffscreenVideoTools(std::move(assetsDir), pngOrNothing) {}

bool WebVideoTools::writes(exporting::Format format) const {
    return !exporting::rowOf(format).needsCodecs;
}

std::unique_ptr<exporting::Encoder> WebVideoTools::encoder(const exporting::VideoSettings& settings, const std::string& path,
                                                           bool replace, model::Result<>& status) {
    std::unique_ptr<exporting::Encoder> inner = OffscreenVideoTools::encoder(settings, path, replace, status);
    if (!inner) return nullptr;
    return std::make_unique<OfferingEncoder>(std::move(inner), path,
                                             exporting::rowOf(settings.format).mimeType);
}

}  // namespace web
