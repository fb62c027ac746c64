// Writes the seed corpus of every fuzz target as the app and the server write those files:
// write_seeds DIR makes DIR/<target>/ for settings, load_play, upload and shared_list.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/start.h"
#include "fuzz_editor.h"
#include "model/frame_capture.h"
#include "platform/net/base64.h"
#include "server/play_list.h"
#include "storage/play_document.h"
#include "storage/play_name.h"
#include "storage/settings.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
}

// The record a first start writes, and one that start-up migrated from an older file.
void writeSettingsSeeds(const fs::path& out) {
    fuzzing::Docs docs;
    fs::path file = docs.dir.path() / "settings.json";
    storage::loadSettingsAtStartup(docs.files, "http://127.0.0.1:8080/");
    put(out, "first_start.json", bytesOf(file));
    std::ofstream(file) << R"({"showHelp": false, "defaultTeam": "AB12", "field": 2, "kept": {"a": [1, "x"]}})";
    storage::loadSettingsAtStartup(docs.files, "http://127.0.0.1:8080/");
    put(out, "migrated.json", bytesOf(file));
}

// A play of `frames` frames in which player 1 skates right, as the app saves it.
std::string savedPlay(int frames, const std::string& name) {
    fuzzing::Editor editor;
    app::Context& ctx = editor.ctx;
    editor::startRecording(ctx.editor);
    for (int f = 2; f <= frames; ++f) {
        ctx.play.players[0].x += 5;
        ctx.play.frames.push_back(model::captureFrame(ctx.play));
    }
    storage::PlayHeader header{storage::shownPlayName(name), "Seed play", 1, 1, true, false, {}};
    for (const model::Player& p : ctx.play.players) header.playerLooks.push_back(p.image);
    storage::savePlayDocument(*ctx.files, name, header, ctx.play.frames, ctx.screen.size());
    return bytesOf(fs::path(ctx.files->dir()) / name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    fs::path out = argv[1];
    writeSettingsSeeds(out / "settings");

    std::vector<std::string> names = {storage::playFileName("Breakout 1", "0000", 5),
                                      storage::playFileName("Cycle-low", "AB12", 3),
                                      storage::playFileName("PP umbrella", "AB12", 7)};
    std::string onePlay = savedPlay(1, names[0]);
    put(out / "load_play", "one_frame.json", onePlay);
    put(out / "load_play", "three_frames.json", savedPlay(3, names[1]));

    put(out / "upload", "one_frame.body", "image_file=" + platform::encodeBase64(onePlay) + "&image_filename=" + names[0]);

    put(out / "shared_list", "all.txt", server::playListText(names));
    put(out / "shared_list", "no_team.txt", server::playListText({names[0]}));
    return 0;
}
