// A kit on a runtime with fixed-advance text metrics and the real theme_1, on a 1024 x 768
// screen at GUIScale 1.25, with helpers for real touches and virtual time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "gui/actions.h"
#include "gui/kit.h"
#include "support/test_device.h"

namespace gui_test {

inline gui::Theme theme1() {
    auto load = gui::loadTheme(KORVALO_SOURCE_DIR "/assets", "theme_1");
    EXPECT_TRUE(load.theme) << load.error;
    return load.theme.value_or(gui::Theme{});
}

struct KitFixture : ::testing::Test {
    testing_support::FixedMetrics metrics;
    engine::Runtime runtime{metrics};
    gui::Kit kit{runtime, theme1(), {1024, 768, 1.25}};
    gui::Actions actions{kit};
    long frame = 0;
    std::vector<std::string> log;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            runtime.frame(double(frame) * 1000.0 / 60.0);
        }
    }
    // Runs frames until at least `ms` more virtual milliseconds have passed.
    void waitMs(double ms) {
        double until = runtime.now() + ms;
        while (runtime.now() < until) frames(1);
    }

    void down(gui::Point p) { runtime.stage().touch(engine::Phase::Began, p.x, p.y); }
    void move(gui::Point p) { runtime.stage().touch(engine::Phase::Moved, p.x, p.y); }
    void up(gui::Point p) { runtime.stage().touch(engine::Phase::Ended, p.x, p.y); }
    void tap(gui::Point p) {
        down(p);
        up(p);
    }
    // The text object showing exactly `text` somewhere under `g`, or null.
    static const engine::Text* findText(const engine::Group& g, const std::string& text) {
        for (const auto& c : g.children()) {
            if (c->kind() == engine::Kind::Text && static_cast<const engine::Text&>(*c).text == text)
                return static_cast<const engine::Text*>(c.get());
            if (c->kind() == engine::Kind::Group)
                if (auto* t = findText(static_cast<const engine::Group&>(*c), text)) return t;
        }
        return nullptr;
    }
    static gui::Point contentPosition(const engine::DisplayObject& o) {
        double x = o.x, y = o.y;
        o.parentToContent(x, y);
        return {x, y};
    }
    static gui::Point centre(const gui::Widget& w) { return w.toContent(w.box().width / 2, w.box().height / 2); }

    gui::Window* openWindow(const std::string& name = "WIN_TEST") {
        return kit.window(
            {.name = name, .title = "Test", .width = gui::Extent::units(600), .height = gui::Extent::share(0.9)});
    }
    gui::Place in(const std::string& window) { return {.window = window}; }
};

}  // namespace gui_test
