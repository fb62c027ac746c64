// Runs every kept input of one fuzz target once through the target's own entry point, so
// the faults the fuzzer found stay fixed in the normal (and the sanitizer) build.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(FuzzInputs, EveryKeptInputRunsClean) {
    std::istringstream dirs(KORVALO_FUZZ_INPUTS);
    int runs = 0;
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            std::string bytes = bytesOf(entry.path());
            EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
            ++runs;
        }
    }
    EXPECT_GT(runs, 0) << "no inputs in " << KORVALO_FUZZ_INPUTS;
}

}  // namespace
