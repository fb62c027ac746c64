// A fresh documents directory per test, inside a root folder of its own so that names
// reaching outside it ("../x") land somewhere the test can look. The diagnostics are
// captured in `console`.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/debugger.h"
#include "storage/files.h"
#include "support/test_device.h"

class StorageTest : public ::testing::Test {
protected:
    StorageTest() { std::filesystem::create_directory(docs); }

    std::string read(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void write(const std::filesystem::path& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::filesystem::path at(const std::string& name) const { return docs / name; }

    testing_support::TempDir root;
    std::filesystem::path docs = root.path() / "docs";
    bool isDebug = true;
    std::vector<std::string> console;
    engine::Debugger debugger{isDebug, [this](const std::string& line) { console.push_back(line); }};
    storage::Files files{docs.string(), debugger};
};
