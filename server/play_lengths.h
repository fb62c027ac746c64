// The lengths the list page shows: each stored version of a play is read and its frames
// counted once, then remembered by name and time stored.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "server/play_store.h"

namespace server {

class PlayLengths {
public:
    using Read = std::function<model::Result<std::string, StoreStatus>()>;
    // The play's length as "0:42", read with `read` when its version is not counted yet; empty
    // when it cannot be read.
    std::string lengthOf(const ListedPlay& play, const Read& read);

private:
    using Version = std::pair<std::string, std::chrono::system_clock::time_point>;
    std::mutex mutex_;
    std::map<Version, int> frames_;
};

}  // namespace server
