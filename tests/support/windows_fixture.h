// What the dialog-window tests share: the app through the driver, started on the bare
// editor unless a test writes its own settings, and ways to read widgets and players.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/quiet_start.h"
#include "support/sim_fixture.h"

namespace testing_support {

struct WindowsTest : ::testing::Test {
    Sim sim{SimOptions{}, kQuietStart};
    void SetUp() override { sim.enterEditor(); }

    // The widget's entry of the dump, or null when it does not exist.
    nlohmann::json widget(const std::string& name) {
        auto d = sim.dump();
        for (auto& w : d["widgets"])
            if (w["name"] == name) return w;
        return nullptr;
    }
    bool exists(const std::string& name) { return !widget(name).is_null(); }
    // The names of the widgets in a window, in creation order.
    std::vector<std::string> namesIn(const std::string& window) {
        std::vector<std::string> out;
        auto d = sim.dump();
        for (auto& w : d["widgets"])
            if (w["parent"] == window) out.push_back(w["name"]);
        return out;
    }
    // The outcome of one script line, for lines that are meant to fail.
    sim::Outcome outcome(const std::string& line) { return sim.driver->run(line).kind; }
    nlohmann::json settingsFile() { return nlohmann::json::parse(sim.file("settings.json")); }
    nlohmann::json lines() { return sim.dump()["lines"]; }
    int countLines(const std::string& kind) {
        int n = 0;
        auto all = lines();
        for (auto& l : all) n += l["kind"] == kind;
        return n;
    }
    std::string at(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }
    std::string atPlayer(int k) {
        auto p = sim.player(k);
        return at(p["x"].get<double>(), p["y"].get<double>());
    }
    // Holds player k still until the long press fires, then lets go.
    void longPress(int k) {
        std::string p = atPlayer(k);
        sim.run("down " + p + "\nframes 52\nup " + p + "\nwait 600");
    }
    // Start, then player k skates `steps` steps of 5 px to the right: a play of steps + 1 frames.
    void recordRun(int k, int steps) {
        auto p = sim.player(k);
        double x = p["x"], y = p["y"];
        sim.run("tap 512 25\nwait 150\ndrag " + at(x, y) + " " + at(x + 5 * steps, y) + " " + std::to_string(steps) +
                "\nwait 300");
    }
    // A freehand stroke on the rink with Draw switched on and off again.
    void sketch() { sim.run("bar 16\nwait 250\ndrag 200 500 300 560 5\nbar 16\nwait 250"); }
    // Starts the app again on the same documents directory.
    void restart(const SimOptions& o = {}) {
        sim.start(o);
        sim.enterEditor();
    }
    // Starts the app again on this settings file.
    void restartWith(const std::string& settings) {
        std::ofstream(sim.docs.path() / "settings.json") << settings;
        restart();
    }
    int frameCount() { return int(sim.dump()["players"].size()); }
};

}  // namespace testing_support
