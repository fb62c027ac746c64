// What a page shows of a stored play besides its frames: its name, its description and its
// length.
#pragma once

#include <string>

namespace server {

struct PlaySummary {
    std::string name;         // from the play file name, as the app shows it
    std::string description;  // the document's "description"; empty when it has none
    int frames = 0;           // whole frames of the document's "players"
};

PlaySummary summaryOf(const std::string& fileName, const std::string& document);

// "0:42" or "12:05": a play of `frames` frames at the viewer's 60 a second.
std::string playLengthText(int frames);

}  // namespace server
