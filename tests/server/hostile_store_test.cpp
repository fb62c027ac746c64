// The server's own folders holding what no server wrote there: FIFOs, devices, huge sparse
// files, folders, symlink loops, unreadable tables, a full disk. It never hangs on them, never
// reads them whole, and says clearly what is wrong.
#include <sys/mount.h>
#include <sys/stat.h>

#include "program.h"
#include "server_fixture.h"

using namespace server_testing;
using namespace std::chrono_literals;

namespace {

// Only the full-disk test uploads under this name; the other tests build names of their own.
const std::string kName = storage::playFileName("Hostile", "0000", 1);

// Each test starts the real server program on folders under its own temporary root, then judges it
// from outside by its exit code, its output and its answers over HTTP.
class HostileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running, so a build without the server
        // program reports skips and not failures.
        if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << kProgram << " is not built";
        std::filesystem::create_directories(plays);
        std::filesystem::create_directories(shares);
    }
    std::vector<std::string> args() const {
        // Port 0 lets the system pick a free port, which portOf then reads from the program's
        // first line.
        return {"--port", "0", "--dir", plays.string(), "--shares", shares.string(), "--previews", (root.path() / "previews").string()};
    }
    // The port of a program that started, or 0.
    static int portOf(Program& program) {
        const std::string line = program.firstLine(10000);
        const std::string prefix = "listening on http://127.0.0.1:";
        return line.starts_with(prefix) ? std::stoi(line.substr(prefix.size())) : 0;
    }
    // Something other than a table or a play, put where one is expected.
    static void makeHostile(const std::string& kind, const std::filesystem::path& at) {
        // Opening a FIFO to read blocks until somebody opens it to write, and here nobody does.
        // ASSERT_EQ needs a function that returns void, and on failure it leaves only this helper,
        // not the test that called it.
        if (kind == "FIFO") ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
        // Reads from /dev/zero never reach an end, so a reader that waits for one would run
        // forever.
        if (kind == "/dev/zero") std::filesystem::create_symlink("/dev/zero", at);
        if (kind == "directory") std::filesystem::create_directory(at);
        if (kind == "1 GB sparse") {
            // The file must exist before resize_file can stretch it. The size becomes
            // 1,073,741,824 bytes, with no data written.
            std::ofstream{at};
            std::filesystem::resize_file(at, 1ull << 30);
        }
        if (kind == "unreadable") {
            // Root reads any file whatever its mode: a file whose every read fails stands in.
            if (::geteuid() == 0) std::filesystem::create_symlink("/proc/self/mem", at);
            else {
                // The byte goes in first, because once the permissions are gone an ordinary user
                // can no longer open the file.
                std::ofstream(at) << "x";
                std::filesystem::permissions(at, std::filesystem::perms::none);
            }
        }
    }
    // root must stay declared before the two paths, whose initializers use it.
    TempDir root;
    std::filesystem::path plays = root.path() / "plays", shares = root.path() / "shares";
};

// Two tables and five kinds make ten starts. Each must end by itself with exit code 1 and a
// message that names the table's full path.
TEST_F(HostileStoreTest, ATableThatIsNoFileOfOursStopsTheStartWithAClearMessage) {
    for (const char* table : {"ids", "owners"})
        for (const char* kind : {"FIFO", "/dev/zero", "directory", "1 GB sparse", "unreadable"}) {
            SCOPED_TRACE(std::string(table) + " as " + kind);
            // Clears the place for this case. remove_all takes away a symlink itself and never its
            // target, so /dev/zero is not touched.
            std::filesystem::remove_all(shares / table);
            makeHostile(kind, shares / table);
            Program program(args(), true);
            EXPECT_EQ(program.exitCodeWithin(5s), 1) << "no hang, no crash";
            const std::string output = program.allOutput();
            EXPECT_NE(output.find("korvalo-server: cannot use the store in"), std::string::npos) << output;
            EXPECT_NE(output.find((shares / table).string() + ": "), std::string::npos) << output;
            std::filesystem::remove_all(shares / table);
        }
}

TEST_F(HostileStoreTest, APlaysFolderThatCannotBeUsedStopsTheStartWithAClearMessage) {
    const std::filesystem::path loop = root.path() / "loop";
    // The two links point at each other, so following either one never arrives. A symlink may be
    // made before its target exists, which lets the first one come first.
    std::filesystem::create_symlink(root.path() / "loop2", loop);
    std::filesystem::create_symlink(loop, root.path() / "loop2");
    const std::filesystem::path file = root.path() / "file";
    std::ofstream(file) << "x";
    for (const std::filesystem::path& dir : {loop, file}) {
        SCOPED_TRACE(dir);
        Program program({"--port", "0", "--dir", dir.string(), "--shares", shares.string()}, true);
        EXPECT_EQ(program.exitCodeWithin(5s), 1) << "an exit of its own, no abort";
        const std::string output = program.allOutput();
        EXPECT_NE(output.find("korvalo-server: cannot use " + dir.string() + " as the plays' directory: "), std::string::npos)
            << output;
    }
}

TEST_F(HostileStoreTest, APlayThatIsNoPlayFileIsNeitherListedNorReadAndTheServerStaysWell) {
    const std::string good = storage::playFileName("Good", "0000", 1);
    // The unnamed stream closes at the end of the statement, so the play is complete on disk
    // before the program starts.
    std::ofstream(plays / good) << playJson("good");
    const std::vector<std::string> kinds = {"FIFO", "/dev/zero", "directory", "1 GB sparse", "unreadable"};
    std::vector<std::string> names;
    for (const std::string& kind : kinds) {
        // The count of names so far keeps them apart: "Hostile 0" for the FIFO up to "Hostile 4"
        // for the unreadable file.
        names.push_back(storage::playFileName("Hostile " + std::to_string(names.size()), "0000", 1));
        makeHostile(kind, plays / names.back());
    }
    Program program(args(), true);
    const int port = portOf(program);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    // A request that hangs ends after five seconds without a result, which fails the ASSERT_TRUE
    // on the answer below.
    client.set_read_timeout(5);
    // A file that reads fail on looks like a play until it is read.
    const std::string listed = client.Get("/hkdownload.php")->body;
    // names.back() is the unreadable file, the last of the kinds. Whether it is listed is left
    // open, but the other four must not be.
    EXPECT_TRUE(listed == good + "~" || listed == good + "~" + names.back() + "~") << listed;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        auto answer = client.Get(playPath(names[i]));
        ASSERT_TRUE(answer) << "answered at once";
        EXPECT_EQ(answer->status, 500);
        // The limit is 128 MiB, an eighth of the sparse file, so holding that file whole in memory
        // would break it.
        EXPECT_LT(program.residentKib(), 128 * 1024) << "never read whole";
    }
    EXPECT_EQ(client.Get(playPath(good))->body, playJson("good"));
    // The output is searched only after the program has ended, when no more lines can come.
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCodeWithin(5s), 0);
    const std::string log = program.allOutput();
    for (const std::string& name : names) EXPECT_NE(log.find("store: " + (plays / name).string() + ": "), std::string::npos) << log;
    // Each reason has to turn up at least once in the log; which file it belongs to is not
    // checked.
    EXPECT_NE(log.find("it is not a regular file"), std::string::npos) << log;
    EXPECT_NE(log.find("it is too large"), std::string::npos) << log;
}

// A small file system of the test's own fills up; without the right to mount one, the test
// cannot make a disk full and says so.
TEST_F(HostileStoreTest, AFullDiskIsAFailedUploadWithItsReasonAndAnUnhealthyServerUntilThereIsRoomAgain) {
    const std::filesystem::path disk = root.path() / "disk";
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "cannot mount a small tmpfs here";
    // The destructor unmounts on every way out, a failed ASSERT included. It stands before the
    // program, so it is destroyed after it, and still before the fixture removes root. MNT_DETACH
    // works even while something on the disk is in use.
    struct Unmount {
        std::filesystem::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    // Only the plays lie on the small disk. The shares stay outside it, so it is the play's own
    // file that meets the lack of room.
    std::filesystem::create_directory(disk / "plays");
    Program program({"--port", "0", "--dir", (disk / "plays").string(), "--shares", shares.string()}, true);
    const int port = portOf(program);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    ASSERT_EQ(client.Get("/healthz")->status, 200);
    {
        // The inner block closes the filler before the upload, and a closed file gives its room
        // back as soon as it is removed.
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // 128 blocks of 4096 bytes are 512 KiB, twice what the disk holds, so the writing must
        // fail on the way. Flushing each block shows the failure at once and ends the loop.
        for (int i = 0; i < 128 && filler; ++i) filler << block << std::flush;
    }
    auto refused = client.Post("/hkupload.php", uploadBody(playJson(std::string(64 * 1024, 'x')), kName), "");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 500);
    EXPECT_EQ(client.Get("/healthz")->status, 503);
    std::filesystem::remove(disk / "filler");
    EXPECT_EQ(client.Get("/healthz")->status, 200);
    // The same name goes through now, so the failed upload left nothing behind that blocks it.
    EXPECT_EQ(client.Post("/hkupload.php", uploadBody(playJson("fits"), kName), "")->status, 200);
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCodeWithin(5s), 0);
    const std::string log = program.allOutput();
    EXPECT_NE(log.find("store: " + kName + ": the play's file could not be written: No space left on device"), std::string::npos)
        << log;
}

}  // namespace
