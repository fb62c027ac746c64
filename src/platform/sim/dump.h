// The driver's dump: one JSON object of what the app holds and shows, one function a key.
#pragma once

#include <nlohmann/json.hpp>

namespace sim {

class Driver;

nlohmann::json dumpState(Driver& driver);

}  // namespace sim
