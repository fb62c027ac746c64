// Device shapes and rink places for the tests of places that hold on every screen: a place
// is a fraction of the rink picture's width and height from its top-left corner.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace testing_support {

// A device by its pixels in portrait axes; "upright" ones are held the other way, so their
// content area is taller than wide.
struct Shape {
    const char* name;
    int w, h;
};
inline constexpr Shape kShapes[] = {{"4:3", 768, 1024},      {"4:3 upright", 1024, 768},   {"16:10", 800, 1280},
                                    {"16:10 upright", 1280, 800}, {"16:9", 844, 1500},     {"16:9 upright", 1500, 844},
                                    {"19.5:9", 1080, 2340},  {"19.5:9 upright", 2340, 1080}};

struct Place {
    double u = 0, v = 0;
};

// A place given in the units of a 4:3 screen, whose rink is 1024 x 493 from row 137.5.
inline Place onFourThree(double x, double y) { return {x / 1024, (y - 137.5) / 493}; }

struct RinkRect {
    double left = 0, top = 0, width = 0, height = 0;
    // The rink picture the driver's dump shows (court2: its centre and size).
    static RinkRect of(const nlohmann::json& dump) {
        const auto& c = dump["objects"]["court2"];
        double w = c["width"], h = c["height"];
        return {double(c["x"]) - w / 2, double(c["y"]) - h / 2, w, h};
    }
    Place placeOf(double x, double y) const { return {(x - left) / width, (y - top) / height}; }
};

// Within 1% of the rink on each axis.
inline void expectNear(const Place& expected, const Place& actual) {
    EXPECT_NEAR(actual.u, expected.u, 0.01);
    EXPECT_NEAR(actual.v, expected.v, 0.01);
}

inline const std::string kShapesFile = std::string("Shapes").append(54, ' ') + "0000_3.json";

// The play "Shapes" recorded on a shape and saved into playbook 3: a ball for red 1, Start,
// his drag, a pass to red 4, red 4's drag with the puck, a drag of blue 1 and a shot; every
// point given on the 4:3 rink.
inline std::string recordAndSaveShapes(const RinkRect& rink, double width) {
    auto at = [&](double x, double y) {
        Place p = onFourThree(x, y);
        std::ostringstream s;
        s << rink.left + p.u * rink.width << " " << rink.top + p.v * rink.height;
        return s.str();
    };
    std::ostringstream s;
    s << "tap " << at(467, 260) << "\nwait 300\n"
      << "tap " << width / 2 << " 25\nwait 300\n"
      << "drag " << at(467, 260) << " " << at(540, 236) << " 16\nwait 300\n"
      << "tap " << at(540, 236) << "\ntap " << at(467, 383) << "\nwait 1500\n"
      << "drag " << at(467, 383) << " " << at(640, 383) << " 20\nwait 300\n"
      << "drag " << at(654, 461) << " " << at(560, 380) << " 20\nwait 300\n"
      << "tap " << at(640, 383) << "\ntap " << at(800, 383) << "\nwait 1500\n"
      << "bar 3\nwait 600\ngui focus PlayName\ngui key CLEAR\ngui keys \"Shapes\"\ngui key OK\n"
      << "gui select LST_PLAYBOOK 3\ngui click BUT_SAVE\nwait 600\ngui button WIN_RESPONSE 2\nwait 300\n";
    return s.str();
}

inline const char* kLoadShapes = "bar 2\nwait 600\ngui select LST_PLAYBOOK 3\ngui select LST_PLAYS 1\ngui click BUT_LOAD\nwait 600\n";

}  // namespace testing_support
