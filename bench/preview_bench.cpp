// Link previews: the time the server takes to make each preview of a play of 300 frames (ten
// seconds) and of 2,000, against the export writing the same file on its own (the named peer,
// side by side in one run), and a preview asked for again, answered from its file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "export/clip.h"
#include "export/export_clip.h"
#include "platform/video/ffmpeg_video_tools.h"
#include "server/previews.h"
#include "storage/share_id.h"

namespace {

namespace fs = std::filesystem;

const std::string kAssets = KORVALO_BUILD_DIR "/assets";

// A play of `frames` frames in which six red and blue skaters circle over the rink.
std::string circlingPlay(int frames) {
    nlohmann::json players = nlohmann::json::array();
    for (int f = 0; f < frames; ++f)
        for (int slot = 1; slot <= 210; ++slot) {
            const int player = (slot - 1) / 5, field = (slot - 1) % 5 + 1;
            const bool moving = slot <= 110 && (player < 3 || (player >= 11 && player < 14));
            if (slot > 110) players.push_back(0);
            else if (field == 2) players.push_back(moving ? 512 + 300 * std::sin(f * 0.01 + player) : 100 + 40 * player);
            else if (field == 3) players.push_back(moving ? 384 + 200 * std::cos(f * 0.013 + player) : 720);
            else if (field == 5) players.push_back(moving);
            else players.push_back(0);
        }
    return nlohmann::json{{"name", "Bench"}, {"players", players}}.dump();
}

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "korvalo-preview-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A share id of its own for each render, so that none is answered from a file.
std::string idNumber(int n) {
    std::string id = std::to_string(n);
    return std::string(storage::kShareIdLength - id.size(), 'A') + id;
}

exporting::Format formatOf(const benchmark::State& state) { return exporting::Format(state.range(0)); }

void BM_PreviewMade(benchmark::State& state) {
    const std::string play = circlingPlay(int(state.range(1)));
    Folder folder;
    platform::FfmpegVideoTools tools(kAssets);
    server::Previews previews(folder.path, tools, kAssets, {1, std::chrono::minutes(10), 1}, [](const std::string&) {});
    int n = 0;
    for (auto _ : state) {
        server::Preview made = previews.get(idNumber(++n), play, formatOf(state), "bench");
        if (made.state != server::Preview::State::Ready) state.SkipWithError("no preview");
    }
}

// The peer: the export alone writes the same picture or video from the same bytes.
void BM_ExportAlone(benchmark::State& state) {
    const std::string play = circlingPlay(int(state.range(1)));
    Folder folder;
    platform::FfmpegVideoTools ffmpeg(kAssets);
    server::RinkCropTools tools(ffmpeg);
    const exporting::VideoSettings video = server::previewVideo(formatOf(state));
    int n = 0;
    for (auto _ : state) {
        std::optional<exporting::Clip> clip = exporting::clipFromPlayFile(play);
        exporting::ExportRequest request;
        request.video = video;
        if (video.format == exporting::Format::Png) request.first = int(clip->frames.size());
        else request.last = std::min(int(clip->frames.size()), server::kPreviewFrames);
        request.path = (folder.path / (std::to_string(++n) + exporting::extensionOf(video.format))).string();
        if (!exporting::exportClip(*clip, request, tools, kAssets).ok()) state.SkipWithError("export failed");
    }
}

void BM_PreviewFromFile(benchmark::State& state) {
    const std::string play = circlingPlay(int(state.range(1)));
    Folder folder;
    platform::FfmpegVideoTools tools(kAssets);
    server::Previews previews(folder.path, tools, kAssets, {1, std::chrono::minutes(10), 1}, [](const std::string&) {});
    previews.get(idNumber(1), play, formatOf(state), "bench");
    for (auto _ : state) benchmark::DoNotOptimize(previews.get(idNumber(1), play, formatOf(state), "bench"));
}

// Formats as the export numbers them: 3 PNG, 2 GIF, 0 MP4.
void formatsAndLengths(benchmark::internal::Benchmark* b) {
    b->ArgNames({"format", "frames"})->Unit(benchmark::kMillisecond)->UseRealTime();
    for (exporting::Format format : {exporting::Format::Png, exporting::Format::Gif, exporting::Format::Mp4})
        for (int frames : {300, 2000}) b->Args({int(format), frames});
}

BENCHMARK(BM_PreviewMade)->Apply(formatsAndLengths)->Iterations(2);
BENCHMARK(BM_ExportAlone)->Apply(formatsAndLengths)->Iterations(2);
BENCHMARK(BM_PreviewFromFile)->ArgNames({"format", "frames"})->Args({int(exporting::Format::Mp4), 2000})->Unit(benchmark::kMicrosecond);

}  // namespace
