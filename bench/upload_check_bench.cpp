// The server's check of an upload alone, on plays of 20 and 5,000 frames (about 12 KB and
// 7 MB): the form's fields, Base64 decoded, the play read once by the app's reader.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/net/base64.h"
#include "server/upload.h"
#include "storage/play_name.h"

namespace {

std::string playOf(int frames) {
    std::string players;
    for (int i = 0; i < frames * 210; ++i) players += (i ? "," : "") + std::to_string(i % 500) + (i % 3 ? ".25" : "");
    return R"({"name":"Play","description":"","players":[)" + players + "]}";
}

void BM_CheckUpload(benchmark::State& state) {
    const std::string play = playOf(int(state.range(0)));
    const std::string body = "image_file=" + platform::encodeBase64(play) +
                             "&image_filename=" + storage::playFileName("Play", "0000", 1);
    for (auto _ : state) {
        model::Result<server::Upload, server::UploadRefusal> check = server::checkUpload(body);
        if (!check.ok()) state.SkipWithError(check.error.c_str());
        benchmark::DoNotOptimize(check.value.content.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(play.size()));
}
BENCHMARK(BM_CheckUpload)->Arg(20)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
