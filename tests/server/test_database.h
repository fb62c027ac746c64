// PostgreSQL for the server's tests: the server that the test command starts for the whole
// run (tests/support/test_database.sh, a CTest fixture; its socket folder is
// KORVALO_TEST_DATABASE_DIR), a
// database of its own for each test, and a server of a test's own that it may stop.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <pqxx/pqxx>
#include <string>
#include <vector>

namespace server_testing {

inline std::string databaseUrl(const std::string& socketDir, const std::string& database) {
    return "postgresql://korvalo@/" + database + "?host=" + socketDir;
}

// tests/support/test_database.sh ACTION DIR; true when it succeeded.
inline bool testDatabaseScript(const std::string& action, const std::filesystem::path& dir) {
    const std::string command =
        KORVALO_SOURCE_DIR "/tests/support/test_database.sh " + action + " '" + dir.string() + "'";
    return std::system(command.c_str()) == 0;
}

// A fresh database, dropped at the end, on the server whose socket is in socketDir (by
// default the one the test command started).
class TestDatabase {
public:
    explicit TestDatabase(std::string socketDir = runSocketDir()) : socketDir_(std::move(socketDir)) {
        static int made = 0;
        name_ = "test_" + std::to_string(::getpid()) + "_" + std::to_string(made++);
        try {
            pqxx::connection admin(databaseUrl(socketDir_, "postgres"));
            pqxx::nontransaction(admin).exec("CREATE DATABASE " + name_);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "no test database at " << socketDir_ << ": " << e.what();
        }
    }
    ~TestDatabase() {
        try {
            pqxx::connection admin(databaseUrl(socketDir_, "postgres"));
            pqxx::nontransaction(admin).exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (const std::exception&) {
            // a server the test stopped took it along
        }
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    std::string url() const { return databaseUrl(socketDir_, name_); }

    // Every play file name stored, sorted.
    std::vector<std::string> storedNames() const {
        pqxx::connection connection(url());
        std::vector<std::string> names;
        for (const auto& row : pqxx::nontransaction(connection).exec("SELECT name FROM plays ORDER BY name"))
            names.push_back(row[0].as<std::string>());
        return names;
    }

    static std::string runSocketDir() { return KORVALO_TEST_DATABASE_DIR; }

private:
    std::string socketDir_;
    std::string name_;
};

// A PostgreSQL server of the test's own, which the test may halt and resume. Its folder lies
// right in the temporary folder, where "nobody" can reach it when the tests run as root.
class OwnDatabaseServer {
public:
    OwnDatabaseServer() {
        static int made = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("korvalo-own-db-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        if (!testDatabaseScript("start", dir_)) ADD_FAILURE() << "the test's own PostgreSQL did not start";
    }
    ~OwnDatabaseServer() { testDatabaseScript("stop", dir_); }
    OwnDatabaseServer(const OwnDatabaseServer&) = delete;
    OwnDatabaseServer& operator=(const OwnDatabaseServer&) = delete;

    bool halt() { return testDatabaseScript("halt", dir_); }
    bool resume() { return testDatabaseScript("resume", dir_); }
    std::string socketDir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace server_testing
