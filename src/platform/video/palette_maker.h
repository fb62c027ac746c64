// A GIF's palette made for the pictures of a clip: every colour they show is counted, then
// the colours are cut into 255 boxes by median cut (the box whose colours lie furthest from
// their mean split first, across its widest channel, where half its pixels lie on each
// side) and each box gives its mean. A clip of 255 colours or fewer keeps them exactly. The
// last entry is transparent.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "export/video_output.h"
#include "platform/video/colour_table.h"
#include "platform/video/palette_map.h"

namespace platform {

class PaletteMaker {
public:
    void add(const exporting::Picture& picture);
    std::array<Colour, 256> make() const;

private:
    ColourTable<std::uint32_t> pixels_;  // of each colour seen
};

}  // namespace platform
