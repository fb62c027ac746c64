// A fresh directory under the system's temporary folder, removed with everything in it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

// Creates a directory named after the process id and a running count, and deletes the tree when
// the object ends. Copying is off because two owners would delete the same path.
class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::temp_directory_path();
        for (;;) {
            path_ = base / ("korvalo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
            // False means a directory of that name exists, perhaps left by an earlier process with
            // the same id; the next count is tried.
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~TempDir() {
        std::error_code ec;
        // With an error code, a failed removal does not throw out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    std::filesystem::path path_;
};

}  // namespace testing_support
