// A documents directory of its own for a fuzz target, with the Files helpers on it, that
// lives as long as the process.
#pragma once

#include <fstream>
#include <string>

#include "engine/debugger.h"
#include "storage/files.h"
#include "support/temp_dir.h"

namespace fuzzing {

struct Docs {
    testing_support::TempDir dir;
    bool isDebug = false;
    engine::Debugger debugger{isDebug, [](const std::string&) {}};
    storage::Files files{dir.str(), debugger};

    void write(const std::string& name, const uint8_t* data, size_t size) const {
        std::ofstream(dir.path() / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
};

}  // namespace fuzzing
