// What a page shows of a stored play besides its frames: its name and its description.
#pragma once

#include <string>

namespace server {

struct PlaySummary {
    std::string name;         // from the play file name, as the app shows it
    std::string description;  // the document's "description"; empty when it has none
};

PlaySummary summaryOf(const std::string& fileName, const std::string& document);

}  // namespace server
