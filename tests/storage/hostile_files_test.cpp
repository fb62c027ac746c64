// Documents that would hang or swell the app: FIFOs and devices in place of files, files
// over their limit, settings that cannot be read.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "storage/atomic_file.h"
#include "storage/play_document.h"
#include "storage/settings.h"
#include "storage/share_links.h"
#include "storage_fixture.h"

namespace fs = std::filesystem;
using storage::ReadError;

namespace {

using HostileFilesTest = StorageTest;

// Records the directories synced, with whether the target already held its new content.
std::vector<std::pair<std::string, bool>>* syncedDirectories = nullptr;
// The file that fsync below reads at each directory sync, and the content it compares with. Both
// must be set before syncedDirectories, because a non-null pointer there switches the recording
// on.
std::string watchedFile, watchedContent;

}  // namespace

// Stands in for the C library's fsync in this test program, passing every call on.
extern "C" int fsync(int fd) {
    struct stat st {};
    // Syncs of ordinary files pass through unrecorded; the tests look at directories alone.
    if (syncedDirectories && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        // Reading the target at this very moment tells whether the rename has already happened.
        std::ifstream in(watchedFile, std::ios::binary);
        std::string now{std::istreambuf_iterator<char>(in), {}};
        // Only a descriptor is at hand, not a path, so the directory is identified by its inode
        // number.
        syncedDirectories->push_back({std::to_string(st.st_ino), now == watchedContent});
    }
    // The system call is made directly, as calling fsync here would recurse into this function.
    return int(::syscall(SYS_fsync, fd));
}

TEST_F(HostileFilesTest, OnlyRegularFilesAreReadAndNothingWaitsOnAFifo) {
    ASSERT_EQ(::mkfifo(at("fifo.json").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", at("zero.json"));
    fs::create_directory(at("folder.json"));
    write(at("play.json"), R"({"players": []})");
    struct Case {
        const char* name;
        std::optional<ReadError> error;
    } cases[] = {{"fifo.json", ReadError::NotAFile},
                 {"zero.json", ReadError::NotAFile},
                 {"folder.json", ReadError::NotAFile},
                 {"missing.json", ReadError::Missing},
                 {"play.json", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        EXPECT_EQ(storage::readRegularFile(at(c.name).string(), 1 << 20, bytes), c.error);
        ReadError error{};
        EXPECT_EQ(files.loadTable(c.name, 1 << 20, &error).has_value(), !c.error);
        if (c.error) {
            EXPECT_EQ(error, *c.error);
        }
        EXPECT_EQ(storage::loadPlayDocument(files, c.name).has_value(), !c.error);
        EXPECT_EQ(files.copyFile(c.name, "copy.json", true).ok(), !c.error)
            << "copied only from a regular file";
    }
}

TEST_F(HostileFilesTest, AFileOverTheLimitIsNotRead) {
    // Two brackets and 100 spaces make 102 bytes. A limit of 101 refuses them and 102 takes them,
    // so the limit itself is still allowed.
    write(at("big.json"), "[" + std::string(100, ' ') + "]");
    std::string bytes;
    EXPECT_EQ(storage::readRegularFile(at("big.json").string(), 101, bytes), ReadError::TooLarge);
    EXPECT_EQ(storage::readRegularFile(at("big.json").string(), 102, bytes), std::nullopt);
    EXPECT_EQ(bytes.size(), 102u);
}

// Settings that are there but cannot be read are kept aside before the defaults are written.
TEST_F(HostileFilesTest, UnreadableSettingsAreKeptBesideTheDefaults) {
    struct Case {
        const char* what;
        void (*arrange)(const fs::path& file);
    } cases[] = {
        {"truncated", [](const fs::path& f) { std::ofstream(f) << R"({"playbookNames": ["Mine")"; }},
        {"an array at the top", [](const fs::path& f) { std::ofstream(f) << "[1, 2]"; }},
        {"invalid UTF-8", [](const fs::path& f) { std::ofstream(f) << "{\"lastplay\": \"caf\xe9\"}"; }},
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }},
        {"linked to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one documents folder, so the files of the previous case go first.
        // Removing a symbolic link deletes the link and not the device behind it.
        fs::remove(at("settings.json"));
        fs::remove(at(storage::kUnreadableSettingsFile));
        console.clear();
        c.arrange(at("settings.json"));
        // Taken without following links and before the load moves the file, so the linked case is
        // compared as a link and not as a device.
        const auto before = fs::symlink_status(at("settings.json")).type();

        storage::Settings s = storage::loadSettingsAtStartup(files, "http://host/");

        EXPECT_EQ(s.playbookNames[0], "Formations");
        // These files are unreadable, not oversized; the flag would keep later saves from writing.
        EXPECT_FALSE(s.fileTooLarge);
        EXPECT_EQ(fs::symlink_status(at(storage::kUnreadableSettingsFile)).type(), before) << "the old file kept";
        // The defaults must go to a new regular file, not into the FIFO or through the link.
        EXPECT_TRUE(fs::is_regular_file(at("settings.json")));
        EXPECT_EQ(files.loadTable("settings.json", storage::kMaxSettingsBytes), nlohmann::json(s.toJson()));
        ASSERT_FALSE(console.empty());
        EXPECT_NE(console.front().find("kept as settings.json.unreadable"), std::string::npos) << console.front();
    }
}

// Settings over 1 MiB: the defaults for this run, the file left as it is by every save.
TEST_F(HostileFilesTest, SettingsOverTheLimitGiveTheDefaultsAndStayAsTheyAre) {
    const std::string big = R"({"redplayers": 3, "lastplay": ")" + std::string(storage::kMaxSettingsBytes, 'x') + "\"}";
    write(at("settings.json"), big);

    storage::Settings s = storage::loadSettingsAtStartup(files, "http://host/");

    EXPECT_TRUE(s.fileTooLarge);
    EXPECT_EQ(s.lineup.redPlayers, 6);
    EXPECT_EQ(s.serverUrl, "http://host/");
    EXPECT_FALSE(storage::saveSettings(files, s).ok());
    EXPECT_EQ(read(at("settings.json")), big);
    EXPECT_FALSE(fs::exists(at(storage::kUnreadableSettingsFile)));
}

// The rename that replaces a file is synced too: the directory, after the rename.
TEST_F(HostileFilesTest, TheAtomicWriterSyncsTheDirectoryAfterTheRename) {
    std::vector<std::pair<std::string, bool>> synced;
    watchedFile = at("play.json").string();
    watchedContent = "new";
    write(at("play.json"), "old");
    syncedDirectories = &synced;
    storage::AtomicFileWriter out(watchedFile);
    out.put("new");
    const model::Result<> committed = out.commit();
    syncedDirectories = nullptr;

    ASSERT_TRUE(committed.ok());
    struct stat dir {};
    ASSERT_EQ(::stat(docs.c_str(), &dir), 0);
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_EQ(synced[0].first, std::to_string(dir.st_ino));
    EXPECT_TRUE(synced[0].second) << "synced before the rename";
}

// Each unreadable settings file is kept under a name of its own: the second does not replace
// the first.
TEST_F(HostileFilesTest, UnreadableSettingsFilesKeptAsideAreNumberedNeverReplaced) {
    for (const char* text : {"first {", "second {", "third {"}) {
        write(at("settings.json"), text);
        storage::loadSettingsAtStartup(files, "http://host/");
    }
    EXPECT_EQ(read(at("settings.json.unreadable")), "first {");
    EXPECT_EQ(read(at("settings.json.unreadable.2")), "second {");
    EXPECT_EQ(read(at("settings.json.unreadable.3")), "third {");
}

// A share-link table of the wrong shape is kept aside before the next link replaces it.
TEST_F(HostileFilesTest, ShareLinksOfTheWrongShapeAreKeptAside) {
    write(at(storage::kShareLinksFile), "[1,2,3]");
    const std::string id(22, 'A');
    EXPECT_FALSE(storage::shareIdOf(files, "play.json"));
    EXPECT_EQ(read(at(storage::kShareLinksFile)), "[1,2,3]") << "a read changes nothing";
    ASSERT_TRUE(storage::keepShareId(files, "play.json", id).ok());
    EXPECT_EQ(read(at(std::string(storage::kShareLinksFile) + ".unreadable")), "[1,2,3]");
    EXPECT_EQ(storage::shareIdOf(files, "play.json"), id);
}

// The temporary files of writes cut short go at start-up; other files stay.
TEST_F(HostileFilesTest, StaleTemporaryFilesAreRemoved) {
    write(at(".settings.json.tmp"), "half");
    write(at(".Play                                                        0000_1.json.tmp"), "half");
    write(at("settings.json"), "{}");
    write(at(".hidden"), "mine");
    files.removeStaleTemporaries();
    EXPECT_FALSE(fs::exists(at(".settings.json.tmp")));
    EXPECT_FALSE(fs::exists(at(".Play                                                        0000_1.json.tmp")));
    EXPECT_TRUE(fs::exists(at("settings.json")));
    EXPECT_TRUE(fs::exists(at(".hidden")));
}
