// The real app started in-process on the test device and taken past the splash into the
// editor scene, on an empty documents directory (settings.json aside), with virtual time,
// real taps and helpers for play files.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/context.h"
#include "editor/editor.h"
#include "editor/start.h"
#include "gui/kit.h"
#include "model/frame_capture.h"
#include "storage/play_name.h"
#include "support/test_device.h"

namespace play_testing {

// While it lives, no file can grow beyond `bytes`: a write past it fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // No help window or start-up notice over the editor.
        std::ofstream(at("settings.json")) << R"({"showHelp": false, "showMessage": false})";
        model::Result<> started = app.start();
        ASSERT_TRUE(started.ok()) << started.error;
        runFor(2600);
        ASSERT_NE(ctx.editor.scene, nullptr) << "the editor scene was not built";
        ASSERT_EQ(ctx.play.players.size(), 22u);
        ctx.hooks.saveCompleted = [this] { ++completions; };
    }

    void runFor(double ms) {
        int n = int(std::ceil(ms / engine::kFrameMs)) + 1;
        for (int i = 0; i < n; ++i) rt.frame(++frameNo * engine::kFrameMs);
    }
    void tap(double x, double y) {
        rt.stage().touch(engine::Phase::Began, x, y);
        rt.stage().touch(engine::Phase::Ended, x, y);
    }

    std::filesystem::path at(const std::string& name) const { return device.docs.path() / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(at(name)); }
    std::string read(const std::string& name) const {
        std::ifstream in(at(name), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(at(name), std::ios::binary) << bytes;
    }
    nlohmann::json document(const std::string& name) const { return nlohmann::json::parse(read(name)); }
    // Every file of the documents directory but settings.json.
    std::set<std::string> playFiles() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(device.docs.path()))
            if (e.path().filename() != "settings.json") names.insert(e.path().filename().string());
        return names;
    }

    // Start, then `frames` - 1 more frames in which player 1 skates right by a third of a unit.
    void record(int frames) {
        editor::startRecording(ctx.editor);
        for (int f = 2; f <= frames; ++f) {
            ctx.play.players[0].x += 1.0 / 3;
            ctx.play.frames.push_back(model::captureFrame(ctx.play));
        }
    }

    // A play file in the documents directory with `players` as given and every other key
    // of a saved play.
    nlohmann::json playDocument(const nlohmann::json& players) const {
        nlohmann::json lines = nlohmann::json::array();
        for (const model::Player& p : ctx.play.players) lines.push_back(p.image);
        return {{"name", "Doc"},          {"description", "From a file"}, {"field", 1},       {"playerstyle", 1},
                {"showOffence", false},   {"showDefense", true},          {"lines", lines}, {"players", players}};
    }
    // `count` frames as JSON values: frame f holds f in every slot but the player blocks'
    // visible slots (true), so every player is drawn at (f, f).
    static nlohmann::json framesJson(int count) {
        nlohmann::json values = nlohmann::json::array();
        for (int f = 1; f <= count; ++f)
            for (int n = 1; n <= model::kFrameSlots; ++n) {
                bool visibleSlot = n <= 110 && n % 5 == 0;
                values.push_back(visibleSlot ? nlohmann::json(true) : nlohmann::json(f));
            }
        return values;
    }

    testing_support::TestDevice device;
    testing_support::FixedMetrics metrics;
    engine::Runtime rt{metrics};
    app::App app{rt, device, {}};
    app::Context& ctx = app.context();
    int frameNo = 0;
    int completions = 0;
};

}  // namespace play_testing
