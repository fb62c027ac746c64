// The play document: the JSON object a play file holds. Its frames are streamed out on save
// and read back by a streaming parser straight into the frames, a chunk of the file at a
// time, so a load needs little more memory than the frames themselves (about twice the file).
//
//   {"name": "...", "description": "...", "field": 1, "playerstyle": 1, "showOffence": true,
//    "showDefense": true, "lines": [22 player images], "players": [210 values per frame]}
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/frame.h"
#include "model/rink.h"
#include "storage/write_failure.h"

namespace storage {

class Files;

// The largest play file read: about 600,000 frames. Loading needs less than three times the
// file's size at its peak.
inline constexpr std::size_t kMaxPlayFileBytes = std::size_t(512) << 20;

// What a play file holds besides its frames, as it is written.
struct PlayHeader {
    std::string name;
    std::string description;
    double rinkNumber = 1;
    double playerStyle = 1;
    bool redToFormation = true;   // the red team goes to its start places when laid out
    bool blueToFormation = true;  // the same for the blue team
    std::vector<int> playerLooks;  // the player images in team-slot order
};

// Writes the document under `name`: every frame as exactly 210 values, an absent slot (and
// the pylon slots a flight frame lacks) as 0, whole numbers without a fraction, each place
// carried from the content area `placesOn` to the same place on the file's 4:3 rink. The
// file is replaced only once the whole new text is on disk.
model::Result<> savePlayDocument(const Files& files, const std::string& name, const PlayHeader& header,
                             const std::vector<model::Frame>& frames, model::ContentSize placesOn);
// The same at a path, from any thread.
model::Result<> writePlayDocument(const std::string& path, const PlayHeader& header, const std::vector<model::Frame>& frames,
                              model::ContentSize placesOn);

// A play document as read. Keys may come in any order; for a key given twice the last wins.
// `players` or `lines` may also be an object: its members' values are read the same way.
struct PlayDocument {
    std::string name;                           // empty when there is none
    std::string description;                    // empty when there is none
    std::optional<bool> redToFormation, blueToFormation;  // set only when the file holds a boolean
    std::vector<std::optional<double>> playerLooks;        // each entry; none where it is not a number
    // `players` cut into whole groups of 210 values; values left over are dropped. A value
    // that is neither a number nor a boolean becomes an absent slot.
    std::vector<model::Frame> frames;
    bool playersListed = false;  // the (last) value of `players` is an array
};

// Whether an entry of `lines` is a player look (a sheet frame from 1 to 69).
[[nodiscard]] bool isPlayerImage(const std::optional<double>& entry);

// The frames' places are the file's, on model::kFileContent's rink.
// Nothing when the file cannot be read (it is not a regular file, or larger than
// kMaxPlayFileBytes), is not JSON, is not a JSON object, or nests deeper than 256 values.
std::optional<PlayDocument> loadPlayDocument(const Files& files, const std::string& name);
// The same judgement on a document's bytes (a file read elsewhere, an upload).
std::optional<PlayDocument> parsePlayDocument(std::string_view bytes);

}  // namespace storage
