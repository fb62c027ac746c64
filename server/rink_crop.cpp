/*
 * Puts a cutting step in front of the export's encoders, so that they receive only a band of rows
 * from each picture. Opening an encoder first lowers the height in the settings, then opens the
 * real encoder at that size and wraps it. The band's start and height both scale from the
 * settings' width, which the crop leaves unchanged.
 */
#include "server/rink_crop.h"

namespace server {

namespace {

// Rows of the full picture at a scale: an even count and start, as H.264 needs.
int scaledRows(int units, int width) {
    // Rounds to the nearest even number by rounding half the value and doubling it: at a quarter
    // of the full width, 116 units are 29 rows, and 2 * int(14.5 + 0.5) gives 30.
    return 2 * int(double(units) * width / exporting::VideoSettings::kFullWidth / 2 + 0.5);
}

class CroppingEncoder : public exporting::Encoder {
public:
    CroppingEncoder(std::unique_ptr<exporting::Encoder> inner, int top, int height)
        : inner_(std::move(inner)), top_(top), height_(height) {}
    int samplesWanted() const override { return inner_->samplesWanted(); }
    model::Result<> addSample(const exporting::Picture& picture) override { return inner_->addSample(cut(picture)); }
    model::Result<> addFrame(const exporting::Picture& picture) override { return inner_->addFrame(cut(picture)); }
    model::Result<> finish() override { return inner_->finish(); }

private:
    exporting::Picture cut(exporting::Picture picture) const {
        // A picture too short for the band moves it up, to row 0 if need be, so the cut never runs
        // past the last row.
        const int top = std::min(top_, std::max(0, picture.height - height_));
        picture.pixels += std::ptrdiff_t(top) * picture.stride;
        picture.height = std::min(height_, picture.height);
        return picture;
    }
    std::unique_ptr<exporting::Encoder> inner_;
    int top_, height_;
};

}  // namespace

exporting::VideoSettings croppedToRink(const exporting::VideoSettings& full) {
    exporting::VideoSettings cut = full;
    cut.height = scaledRows(kRinkCropHeight, full.width);
    return cut;
}

std::unique_ptr<exporting::Encoder> RinkCropTools::encoder(const exporting::VideoSettings& settings,
                                                           const std::string& path, bool replace,
                                                           model::Result<>& status) {
    const exporting::VideoSettings cut = croppedToRink(settings);
    std::unique_ptr<exporting::Encoder> inner = tools_.encoder(cut, path, replace, status);
    if (!inner) return nullptr;
    return std::make_unique<CroppingEncoder>(std::move(inner), scaledRows(kRinkCropTop, settings.width), cut.height);
}

}  // namespace server
