// Runs the real app through the driver on a fresh documents directory.
#pragma once

#include <fstream>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "app/context.h"
#include "platform/sim/driver.h"
#include "support/test_device.h"

namespace testing_support {

// Starts the app through sim::Driver on a chosen device, steers it with script lines and reads it
// back as JSON dumps. The values of SimOptions reach the driver through start, which both
// constructors call. The three temporary directories belong to Sim and not to the driver, so a
// further call of start runs a new app on the files the earlier one left.
struct SimOptions {
    int pixelWidth = 768, pixelHeight = 1024;
    std::string platform = "Linux", version;
    bool debug = false;
    std::string serverUrl;

    static SimOptions pixels(int w, int h) {
        SimOptions o;
        o.pixelWidth = w;
        o.pixelHeight = h;
        return o;
    }
    static SimOptions on(const std::string& platform, const std::string& version) {
        SimOptions o;
        o.platform = platform;
        o.version = version;
        return o;
    }
};

class Sim {
public:
    explicit Sim(SimOptions o = {}) { start(o); }
    // Writes files into the documents directory before the app starts.
    Sim(SimOptions o, const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [name, text] : files) {
            std::ofstream(docs.path() / name) << text;
        }
        start(o);
    }
    // On a restart the new Driver is built before the assignment destroys the old one, so for a
    // moment both exist on the same directories.
    void start(const SimOptions& o) {
        sim::DriverOptions opt;
        opt.device.pixelWidth = o.pixelWidth;
        opt.device.pixelHeight = o.pixelHeight;
        opt.device.platform = o.platform;
        opt.device.platformVersion = o.version;
        opt.device.docsDir = docs.str();
        opt.device.photosDir = photos.str();
        opt.device.videosDir = videos.str();
        opt.device.assetsDir = KORVALO_BUILD_DIR "/assets";
        opt.debug = o.debug;
        opt.serverUrl = o.serverUrl;
        driver = std::make_unique<sim::Driver>(opt);
    }
    // Runs script lines; a failing line fails the test.
    void run(const std::string& script) {
        // A failure is recorded without ending the test, so the lines after a failed run still
        // execute.
        sim::Result r = driver->run(script);
        EXPECT_EQ(r.kind, sim::Outcome::Ok) << r.error << " in: " << script;
    }
    nlohmann::json dump() { return driver->dump(); }
    // Player numbers count from 1 and the array from 0. The result is a copy from a fresh dump and
    // does not follow later changes.
    nlohmann::json player(int k) { return dump()["team"][k - 1]; }
    nlohmann::json ball(int b) { return dump()["balls"][b - 1]; }
    nlohmann::json state() { return dump()["state"]; }
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::string file(const std::string& name) {
        std::ifstream in(docs.path() / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    app::Context& ctx() { return driver->context(); }
    // Past the splash, into the editor.
    void enterEditor() { run("wait 2100"); }

    // Declared before driver and so destroyed after it: the app goes down while its directories
    // still exist.
    TempDir docs, photos, videos;
    std::unique_ptr<sim::Driver> driver;
};

}  // namespace testing_support
