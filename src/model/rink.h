// Where the rink lies on a content area, and how a place on it is carried from one screen
// shape to another. The rink picture spans the content area's width, its height by the
// rink rule, centred; so a point keeps its rink place when each axis is scaled with the
// rink and shifted with its top. Play files, the export, the server's previews and the
// browser viewer all place things on a 4:3 screen's rink (kFileContent).
#pragma once

#include <vector>

#include "model/frame.h"

namespace model {

struct ContentSize {
    double width = 0, height = 0;
    bool operator==(const ContentSize&) const = default;
};

// The 4:3 screen's content area, in whose units every play file holds its places.
inline constexpr ContentSize kFileContent{1024, 768};

struct RinkRect {
    double left = 0, top = 0, width = 0, height = 0;
};

// The rink picture's rectangle on a content area: its full width, 493 high at 1024 wide,
// taller on wider areas, and on narrower ones in proportion to the area.
RinkRect rinkOn(ContentSize area);

struct Point {
    double x = 0, y = 0;
};

// Carries content points of one area to the same rink places on another. A point whose x is
// 0 is no place (a thing off the rink) and stays as it is.
class RinkMapping {
public:
    RinkMapping(ContentSize from, ContentSize to);

    Point place(Point p) const;
    // A distance along each axis, such as a nudge.
    Point step(Point d) const { return {d.x * sx_, d.y * sy_}; }
    // Every player's, ball's and pylon's place in the frames.
    void apply(std::vector<Frame>& frames) const;
    void apply(Frame& frame) const;

private:
    bool same_ = true;
    double sx_ = 1, sy_ = 1, oy_ = 0;
};

}  // namespace model
