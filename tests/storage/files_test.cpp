/*
 * Checks how files are saved, loaded, copied and deleted by plain name inside one documents
 * folder, looking at both the returned result and what is left on disk. Content is put in place
 * and read back through the fixture's write and read, so saving and loading are not judged only by
 * each other. Two parameterised suites put a list of cases through one test body each: failures at
 * the temporary file, and names that must be refused. The console list collects the messages
 * reported for debugging, which the tests compare for deletes and for a failed copy.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "storage/files.h"
#include "storage_fixture.h"

namespace fs = std::filesystem;
using nlohmann::json;
using storage::Files;

namespace {

using FilesTest = StorageTest;

// This is 64 MiB, far above the largest document loaded here: big.json holds 420,000 entries of at
// most 7 bytes each with the comma, so under 3 MB.
constexpr std::size_t kAnySize = std::size_t(64) << 20;

// The names are sorted because directory_iterator gives entries in no fixed order. Names starting
// with a dot are included, so a temporary file left behind shows up.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FilesTest, SaveTableReplacesTheWholeContentAndLoadTableReadsItBack) {
    // The old content is longer than the new, so a tail left by writing over it in place would
    // show.
    write(at("play.json"), std::string(5000, 'x'));
    json table = {{"name", "Breakout"}, {"players", {1, 2.5, true, false, 0}}, {"lines", json::array()}};

    ASSERT_TRUE(files.saveTable(table, "play.json").ok());

    EXPECT_EQ(read(at("play.json")), table.dump());
    EXPECT_EQ(files.loadTable("play.json", kAnySize), table);
    EXPECT_EQ(namesIn(docs), std::vector<std::string>{"play.json"});  // no temporary file left
}

TEST_F(FilesTest, SaveTableOfAnOrderedDocumentKeepsItsKeyOrder) {
    // ordered_json keeps insertion order, where plain json would sort "alpha" first.
    nlohmann::ordered_json table;
    table["zeta"] = 1;
    table["alpha"] = 2;
    ASSERT_TRUE(files.saveTable(table, "s.json").ok());
    EXPECT_EQ(read(at("s.json")), R"({"zeta":1,"alpha":2})");
}

TEST_F(FilesTest, LoadTableGivesNothingForWhatIsNotAJsonDocument) {
    write(at("garbage.json"), "{\"players\": [1, 2");
    write(at("empty.json"), "");
    fs::create_directory(at("folder"));
    for (const char* name : {"missing.json", "garbage.json", "empty.json", "folder"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files.loadTable(name, kAnySize).has_value());
    }
}

TEST_F(FilesTest, LoadTableReadsALargeDocument) {
    json players = json::array();
    for (int i = 0; i < 210 * 2000; ++i) players.push_back(i % 7 == 0 ? json(true) : json(i));
    json table = {{"players", players}};
    write(at("big.json"), table.dump());
    EXPECT_EQ(files.loadTable("big.json", kAnySize), table);
}

// "could not STEP PATH: the errno text", the reason a failed write gives.
std::string reason(const std::string& step, const fs::path& path, int error) {
    return "could not " + step + " " + path.string() + ": " + std::strerror(error);
}

// A failed save must leave the old content: the new text goes to a temporary file
// (".<name>.tmp" beside the target) that is renamed over the target only once it is complete.
struct FailedSave {
    const char* what;
    void (*arrange)(const fs::path& temp);
    const char* step;  // the step that fails, on the temporary file
    int error;
};

void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.what; }

class SaveTableFailureTest : public StorageTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(SaveTableFailureTest, KeepsTheOldContent) {
    const std::string old = R"({"players":[1,2,3]})";
    write(at("play.json"), old);
    // The obstacle goes in after the old file and before the save, at the exact temporary name the
    // save will use.
    GetParam().arrange(at(".play.json.tmp"));

    const model::Result<> saved = files.saveTable(json{{"players", json::array()}}, "play.json");
    EXPECT_FALSE(saved.ok());

    EXPECT_EQ(read(at("play.json")), old);
    EXPECT_EQ(saved.error, reason(GetParam().step, at(".play.json.tmp"), GetParam().error));
}

// The second case needs the save to follow a symbolic link at the temporary path. Opening that
// path with O_EXCL or O_NOFOLLOW would move the failure from the write step to the create step.
INSTANTIATE_TEST_SUITE_P(Cases, SaveTableFailureTest,
                         ::testing::Values(
                             // the temporary file cannot be created (fails as root too)
                             FailedSave{"TempIsDirectory", [](const fs::path& temp) { fs::create_directory(temp); },
                                        "create", EISDIR},
                             // the temporary file opens, but writing it fails: the disk is full
                             FailedSave{"WriteFails",
                                        [](const fs::path& temp) { fs::create_symlink("/dev/full", temp); },
                                        "write", ENOSPC}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FilesTest, SaveTableOntoAFolderFailsAndLeavesNoTemporaryFile) {
    fs::create_directory(at("folder"));
    // The temporary file is created and written without trouble; only the rename fails, as a file
    // cannot replace a directory. The save must then remove the temporary file itself.
    const model::Result<> saved = files.saveTable(json::object(), "folder");
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(namesIn(docs), std::vector<std::string>{"folder"});
    EXPECT_EQ(saved.error, "could not rename " + at(".folder.tmp").string() + " to " + at("folder").string() + ": " +
                               std::strerror(EISDIR));
}

TEST_F(FilesTest, SaveTableWhereTheFolderIsAFileSaysWhatFailed) {
    const fs::path notAFolder = root.path() / "plain";
    write(notAFolder, "");
    // This object is rooted at a regular file, so the temporary path has a non-directory as its
    // parent and creating it gives ENOTDIR.
    const Files inFile{notAFolder.string(), debugger};
    EXPECT_EQ(inFile.saveTable(json::object(), "s.json").error,
              reason("create", notAFolder / ".s.json.tmp", ENOTDIR));
}

TEST_F(FilesTest, DeleteTableRemovesTheFile) {
    write(at("a.json"), "{}");
    write(at("b.json"), "{}");
    files.deleteTable("a.json");
    EXPECT_EQ(namesIn(docs), std::vector<std::string>{"b.json"});
    EXPECT_TRUE(console.empty());
}

TEST_F(FilesTest, DeleteTableOfAMissingFileRemovesNothingAndReportsToTheConsole) {
    write(at("b.json"), "{}");

    files.deleteTable("a.json");

    EXPECT_EQ(namesIn(docs), std::vector<std::string>{"b.json"});
    EXPECT_EQ(console, std::vector<std::string>{
                           "deleteTable: !ERROR!: Could not open save file for deleting.  Tried to open file at: "
                           "a.json.\n\nError returned from phone: No such file or directory"});
}

TEST_F(FilesTest, DeleteTableOfAMissingFileIsSilentWithoutDebug) {
    // The flag changes after the fixture is set up, so it has to be looked up when a failure is
    // reported, not once at construction.
    isDebug = false;
    files.deleteTable("a.json");
    EXPECT_TRUE(console.empty());
}

TEST_F(FilesTest, CopyFileCopiesTheBytesUnchangedOverTheDestination) {
    // The explicit length keeps the zero byte inside the literal: 7 bytes of JSON, 1 zero, 2 high
    // bytes, 7 for " binary" and 2 for the line end make 19, and the 20th is the literal's
    // terminating zero.
    const std::string bytes("{\"a\":1}\0\xff\xfe binary\r\n", 20);
    write(at("src.json"), bytes);
    write(at("dst.json"), std::string(100, 'o'));

    EXPECT_EQ(files.copyFile("src.json", "dst.json", true).kind, storage::FileFailure::None);

    EXPECT_EQ(read(at("dst.json")), bytes);
    EXPECT_EQ(read(at("src.json")), bytes);
    EXPECT_EQ(namesIn(docs), (std::vector<std::string>{"dst.json", "src.json"}));
}

TEST_F(FilesTest, CopyFileOfAnEmptySourceMakesAnEmptyDestination) {
    write(at("src.json"), "");
    EXPECT_EQ(files.copyFile("src.json", "dst.json", true).kind, storage::FileFailure::None);
    EXPECT_TRUE(fs::exists(at("dst.json")));
    EXPECT_EQ(read(at("dst.json")), "");
}

TEST_F(FilesTest, CopyFileWithAMissingSourceCreatesNoDestination) {
    EXPECT_EQ(files.copyFile("src.json", "dst.json", true).kind, storage::FileFailure::Missing);
    EXPECT_TRUE(namesIn(docs).empty());
}

TEST_F(FilesTest, CopyFileOntoItselfIsRefusedAndKeepsTheSource) {
    write(at("src.json"), "{\"a\":1}");
    EXPECT_EQ(files.copyFile("src.json", "src.json", true).kind, storage::FileFailure::Failed);
    EXPECT_EQ(read(at("src.json")), "{\"a\":1}");
}

TEST_F(FilesTest, CopyFileWithoutOverwriteKeepsAnExistingDestination) {
    write(at("src.json"), "new");
    write(at("dst.json"), "old");
    EXPECT_EQ(files.copyFile("src.json", "dst.json", false).kind, storage::FileFailure::Failed);
    EXPECT_EQ(read(at("dst.json")), "old");
    EXPECT_EQ(files.copyFile("src.json", "other.json", false).kind, storage::FileFailure::None);
}

TEST_F(FilesTest, AFailedCopyKeepsTheOldDestination) {
    write(at("src.json"), "new");
    write(at("dst.json"), "old");
    // A directory at the temporary name blocks the copy, which goes through a temporary file as
    // saveTable does and reports the failed step to the console.
    fs::create_directory(at(".dst.json.tmp"));
    EXPECT_EQ(files.copyFile("src.json", "dst.json", true).kind, storage::FileFailure::Failed);
    EXPECT_EQ(read(at("dst.json")), "old");
    EXPECT_EQ(console, std::vector<std::string>{"copyFile: " + reason("create", at(".dst.json.tmp"), EISDIR)});
}

TEST_F(FilesTest, DoesFileExist) {
    write(at("a.json"), "");
    EXPECT_TRUE(files.doesFileExist("a.json"));
    EXPECT_FALSE(files.doesFileExist("b.json"));
}

// Each refused name is given a real file that it would reach if it were used as a path, so a
// helper that forgot the check would be seen to read, write, copy or delete it.
struct RefusedName {
    const char* what;
    // This is a std::string and not a const char* because the Nul case carries a zero byte that
    // would end a C string early.
    std::string name;
    std::string reached;  // relative to the documents folder; empty when the name reaches a folder
};

void PrintTo(const RefusedName& c, std::ostream* os) { *os << c.what; }

class RefusedNameTest : public StorageTest, public ::testing::WithParamInterface<RefusedName> {
protected:
    // The targets all hold "{}": a/b in a subfolder, x one level above the documents folder, a\b
    // as an ordinary POSIX file name, and c, which is what remains of the Nul name when it is cut
    // at its zero byte. ok.json is the valid partner for the copies.
    void SetUp() override {
        fs::create_directory(at("a"));
        write(at("a") / "b", "{}");
        write(root.path() / "x", "{}");
        write(at("a\\b"), "{}");
        write(at("c"), "{}");
        write(at("ok.json"), "{}");
    }
};

TEST_P(RefusedNameTest, IsRefusedByEveryHelper) {
    const auto& name = GetParam().name;
    // With an empty reached this is the documents folder itself, which is why the content check
    // below is conditional.
    const fs::path reached = docs / GetParam().reached;
    ASSERT_FALSE(storage::isPlainFileName(name));

    EXPECT_FALSE(files.doesFileExist(name));
    EXPECT_FALSE(files.loadTable(name, kAnySize).has_value());
    // A save that got through would leave {"written":true} in place of "{}". The delete comes
    // last, since a target already gone would make the other calls fail for the wrong reason.
    EXPECT_FALSE(files.saveTable(json{{"written", true}}, name).ok());
    EXPECT_EQ(files.copyFile(name, "copy.json", true).kind, storage::FileFailure::Failed);
    EXPECT_EQ(files.copyFile("ok.json", name, true).kind, storage::FileFailure::Failed);
    files.deleteTable(name);

    if (!GetParam().reached.empty()) {
        EXPECT_EQ(read(reached), "{}");
    }
    EXPECT_FALSE(fs::exists(at("copy.json")));
    EXPECT_EQ(read(at("ok.json")), "{}");
    // The one message is deleteTable's; the refused load, save and copies report through their
    // results alone.
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("Error returned from phone: Invalid argument"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedNameTest,
                         ::testing::Values(RefusedName{"Empty", "", ""}, RefusedName{"Dot", ".", ""},
                                           RefusedName{"DotDot", "..", ""}, RefusedName{"Slash", "a/b", "a/b"},
                                           RefusedName{"Parent", "../x", "../x"},
                                           RefusedName{"Absolute", (fs::temp_directory_path() / "x").string(), ""},
                                           RefusedName{"Backslash", "a\\b", "a\\b"},
                                           RefusedName{"Nul", std::string("c\0d", 3), "c"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PlainFileName, AcceptsPlayFileNames) {
    // The 19 characters of the name and 41 spaces make 60 before "0000_3.json", so long runs of
    // spaces inside a name must be accepted.
    const std::string playFile = "Power play 2 - left" + std::string(41, ' ') + "0000_3.json";
    // Dots are refused only when "." or ".." is the whole name; "a..b" and ".hidden" are ordinary
    // names.
    for (const std::string& name : {std::string("settings.json"), std::string("a..b"), std::string(".hidden"), playFile}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(storage::isPlainFileName(name));
    }
}

}  // namespace
