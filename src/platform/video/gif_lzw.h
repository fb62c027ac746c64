// The LZW compression of a GIF image's palette indices (8-bit codes, 12 bits at most).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Appends the code stream of `count` indices to `out`, packed as GIF packs it (least
// significant bit first), from its clear code to its end code. Runs of `runIndex` (the
// transparent entry, which fills most of a frame that changed little) cost a few steps per
// dictionary string instead of one per pixel; the codes are those plain LZW writes.
void compressIndices(const std::uint8_t* indices, size_t count, std::uint8_t runIndex, std::vector<std::uint8_t>& out);

}  // namespace platform
