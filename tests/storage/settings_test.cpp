/*
 * Checks how the settings record is read from settings.json at startup, repaired and written back.
 * The tests on SettingsTest put raw text in a fresh documents directory, run a startup load, and
 * compare both the returned record and the rewritten file. The parameterized suites for bad, good
 * and clamped values skip the disk and pass one key through fromJson and toJson. The last tests
 * change a loaded record, save it, and look at the file, the returned error and the captured
 * diagnostics.
 */
#include "storage/settings.h"

#include <ostream>
#include <string>
#include <vector>

#include "storage_fixture.h"

using nlohmann::json;
using storage::Settings;

namespace {

// Matches defaultURL in the expected first-start file below, so the two must change together.
const std::string kBaseUrl = "http://127.0.0.1:8080/";

// settings.json as a first start leaves it.
const json kFirstStartFile = json::parse(R"({
    "autoRewind": false, "redplayers": 6, "blueplayers": 6, "offense": true, "defense": true,
    "playbackdelay": 1, "playerstyle": 1, "defaultPlay": 0, "defaultURL": "http://127.0.0.1:8080/",
    "defaultTeam": "0000", "showLines": true, "showHelp": 0, "showMessage": true, "field": 1,
    "fieldColor": true, "lastplay": "",
    "playbookNames": ["Formations", "Drills", "Offense", "Defense", "Breakouts", "Faceoff",
                      "Power Play", "Short Handed", "Special"],
    "timesrun": 0})");

class SettingsTest : public StorageTest {
protected:
    // Calling this a second time in a test acts as the next launch: it reads what the previous
    // start or save left on disk.
    Settings start() { return storage::loadSettingsAtStartup(files, kBaseUrl); }
    // Takes text rather than a json value, so a case can hold broken JSON or a spelling such as
    // 5.0.
    void writeSettings(const std::string& text) { write(at("settings.json"), text); }
    // Parsing into plain json loses the key order and throws if the file is malformed, which fails
    // the test.
    json settingsFile() { return json::parse(read(at("settings.json"))); }
};

TEST_F(SettingsTest, FirstStartWritesEveryDefaultWithTimesrunAndTheBuiltInUrl) {
    Settings s = start();

    EXPECT_EQ(settingsFile(), kFirstStartFile);
    // Converting to plain json makes the comparison independent of key order; the next test checks
    // the order.
    EXPECT_EQ(json(s.toJson()), kFirstStartFile);
}

TEST_F(SettingsTest, TheFileIsWrittenInTheOrderOfTheDefaultsWithoutFractions) {
    // The unknown keys stand first and in reverse alphabetical order, so neither their place nor
    // their order can pass by being copied from the input.
    writeSettings(R"({"zzz": 1, "aaa": 2, "defaultPlay": 2.0, "field": 3.0, "redplayers": 5.0})");
    start();

    const std::string text = read(at("settings.json"));
    std::vector<std::string> keys;
    // ordered_json keeps the order found in the text; plain json would sort the keys and hide a
    // wrong order.
    const auto file = nlohmann::ordered_json::parse(text);
    for (const auto& [key, value] : file.items()) keys.push_back(key);
    // Known keys come first in the order of the defaults, then the unknown ones alphabetically:
    // aaa before zzz.
    EXPECT_EQ(keys, (std::vector<std::string>{"autoRewind", "redplayers", "blueplayers", "offense", "defense",
                                              "playbackdelay", "playerstyle", "defaultPlay", "defaultURL",
                                              "defaultTeam", "showLines", "showHelp", "showMessage", "field",
                                              "fieldColor", "lastplay", "playbookNames", "timesrun", "aaa", "zzz"}));
    // Searched in the raw text because json treats 5 and 5.0 as equal. The comma closes the
    // number, so "5.0," would not match.
    EXPECT_NE(text.find(R"("redplayers":5,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("defaultPlay":2,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("field":3,)"), std::string::npos) << text;
}

TEST_F(SettingsTest, AStoredUrlIsReplacedByTheBuiltInOne) {
    writeSettings(R"({"redplayers": 4, "timesrun": 2, "defaultURL": "http://old.example.com/"})");
    Settings s = start();
    EXPECT_EQ(s.serverUrl, kBaseUrl);
    EXPECT_EQ(settingsFile()["defaultURL"], kBaseUrl);
    EXPECT_EQ(s.lineup.redPlayers, 4);
    // Still 2: loading the settings does not itself count a run.
    EXPECT_EQ(s.timesRun, 2);
}

TEST_F(SettingsTest, WithoutRedplayersBothCountsBecomeSix) {
    // A blue count of 3 is in range, yet it is dropped because redplayers is absent; the next test
    // shows 3 surviving once redplayers is there.
    writeSettings(R"({"blueplayers": 3, "timesrun": 1})");
    Settings s = start();
    EXPECT_EQ(s.lineup.redPlayers, 6);
    EXPECT_EQ(s.lineup.bluePlayers, 6);
    EXPECT_EQ(settingsFile()["blueplayers"], 6);
    EXPECT_EQ(settingsFile()["redplayers"], 6);
}

TEST_F(SettingsTest, WithRedplayersTheCountsStay) {
    writeSettings(R"({"redplayers": 2, "blueplayers": 3})");
    Settings s = start();
    EXPECT_EQ(s.lineup.redPlayers, 2);
    EXPECT_EQ(s.lineup.bluePlayers, 3);
    // The startup load turns a missing timesrun into 0, where fromJson alone leaves it unset (see
    // WrongTypedTimesrunCountsAsZero).
    EXPECT_EQ(s.timesRun, 0);
    EXPECT_EQ(settingsFile()["timesrun"], 0);
}

TEST_F(SettingsTest, MissingKeysTakeTheirDefaultsAndAreWritten) {
    writeSettings(R"({"redplayers": 2, "timesrun": 5, "showLines": false})");
    start();
    // Starting from the full default file and overriding the three stored keys catches both a
    // default left out and a stored value lost.
    json expected = kFirstStartFile;
    expected["redplayers"] = 2;
    expected["timesrun"] = 5;
    expected["showLines"] = false;
    EXPECT_EQ(settingsFile(), expected);
}

// Uses WithParamInterface because SettingsTest already derives from ::testing::Test; TestWithParam
// would bring in a second copy of that base.
class SettingsNotARecordTest : public SettingsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsNotARecordTest, IsReplacedByTheDefaults) {
    writeSettings(GetParam());
    Settings s = start();
    EXPECT_EQ(settingsFile(), kFirstStartFile);
    EXPECT_EQ(json(s.toJson()), kFirstStartFile);
}

// An empty file, plain text and a cut-off object fail to parse; the array, the number and null
// parse but are not objects. Both kinds end in the same defaults.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsNotARecordTest,
                         ::testing::Values("", "not json", R"({"redplayers": 2,)", "[1, 2]", "42", "null"));

TEST_F(SettingsTest, AnUnknownKeySurvivesEverySave) {
    writeSettings(R"({"redplayers": 2, "coach": {"name": "Bo", "years": [1.5, 2]}, "legacy": 100.0})");
    Settings s = start();
    // Changing a known setting shows that the save writes new values while carrying the unknown
    // keys along.
    s.playbackDelayMs = 20;
    ASSERT_TRUE(storage::saveSettings(files, s).ok());

    json file = settingsFile();
    EXPECT_EQ(file["coach"], json::parse(R"({"name": "Bo", "years": [1.5, 2]})"));
    EXPECT_EQ(file["legacy"], 100.0);
    EXPECT_NE(read(at("settings.json")).find(R"("legacy":100.0)"), std::string::npos);  // as it was written
    EXPECT_EQ(file["playbackdelay"], 20);

    Settings again = start();
    EXPECT_EQ(again.unknown, json::parse(R"({"coach": {"name": "Bo", "years": [1.5, 2]}, "legacy": 100.0})"));
}

// A value of the wrong type, or out of its range, is read as the key's default.
struct BadValue {
    const char* key;
    json value;
};

// GoogleTest finds this by the argument's type and prints, for example, redplayers = 2.5 for a
// failing case.
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.key << " = " << c.value.dump(); }

class SettingsBadValueTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(SettingsBadValueTest, TakesTheDefault) {
    const auto& [key, value] = GetParam();
    // The nested braces make an object with one member, because the inner pair starts with a
    // string.
    Settings s = Settings::fromJson(json{{key, value}});
    EXPECT_EQ(s.toJson()[key], Settings{}.toJson()[key]);
    // A rejected value of a known key must not land among the unknown ones, which are written back
    // on a save.
    EXPECT_FALSE(s.unknown.contains(key));
}

// The edges matter here: a playbackdelay of 51 falls back to 1 instead of being clamped to 50,
// playbookNames needs nine strings, and "a/.." fails as a team although it has four characters.
// For showHelp the number 1 is refused, while 0 and booleans are accepted below.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBadValueTest,
    ::testing::Values(BadValue{"autoRewind", "yes"}, BadValue{"autoRewind", 1}, BadValue{"redplayers", "3"},
                      BadValue{"redplayers", 2.5}, BadValue{"redplayers", nullptr}, BadValue{"blueplayers", true},
                      BadValue{"offense", 0}, BadValue{"defense", "false"}, BadValue{"playbackdelay", 0},
                      BadValue{"playbackdelay", 51}, BadValue{"playbackdelay", -3}, BadValue{"playbackdelay", 1.5},
                      BadValue{"playbackdelay", "10"}, BadValue{"playerstyle", "2"}, BadValue{"playerstyle", 1.5},
                      BadValue{"playerstyle", 1e12}, BadValue{"defaultPlay", "0"}, BadValue{"defaultURL", 8080},
                      BadValue{"defaultTeam", 1234}, BadValue{"defaultTeam", "12345"}, BadValue{"defaultTeam", "ab"},
                      BadValue{"defaultTeam", "a/.."}, BadValue{"showLines", "true"}, BadValue{"showHelp", 1},
                      BadValue{"showHelp", "0"}, BadValue{"showHelp", nullptr}, BadValue{"showMessage", 1},
                      BadValue{"field", "1"}, BadValue{"fieldColor", json::array()}, BadValue{"lastplay", 3},
                      BadValue{"playbookNames", "Drills"},
                      BadValue{"playbookNames", json::array({"a", "b", "c", "d", "e", "f", "g", "h"})},
                      BadValue{"playbookNames", json::array({"a", "b", "c", "d", "e", "f", "g", "h", 9})}));

// Present but unusable gives 0, absent gives nullopt, so a caller can tell the two apart.
TEST(SettingsRecord, WrongTypedTimesrunCountsAsZero) {
    EXPECT_EQ(Settings::fromJson(json{{"timesrun", "2"}}).timesRun, 0);
    EXPECT_EQ(Settings::fromJson(json{{"timesrun", -1}}).timesRun, 0);
    EXPECT_EQ(Settings::fromJson(json::object()).timesRun, std::nullopt);
}

// Values in range are taken as they are; whole numbers are kept as integers.
struct GoodValue {
    const char* key;
    json value;
    // What toJson should give back, which differs from the input when a whole number came with a
    // fraction: 4.0 becomes 4.
    json stored;
};

void PrintTo(const GoodValue& c, std::ostream* os) { *os << c.key << " = " << c.value.dump(); }

class SettingsGoodValueTest : public ::testing::TestWithParam<GoodValue> {};

TEST_P(SettingsGoodValueTest, IsKept) {
    const auto& [key, value, stored] = GetParam();
    json written = Settings::fromJson(json{{key, value}}).toJson()[key];
    EXPECT_EQ(written, stored);
    // The equality above also holds for 4 and 4.0, so the type has to be compared separately.
    EXPECT_EQ(written.type(), stored.type()) << written.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsGoodValueTest,
    ::testing::Values(GoodValue{"autoRewind", true, true}, GoodValue{"redplayers", 1, 1},
                      GoodValue{"blueplayers", 0, 0}, GoodValue{"blueplayers", 4.0, 4},
                      GoodValue{"playbackdelay", 50, 50}, GoodValue{"playerstyle", 4, 4},
                      GoodValue{"defaultPlay", 2.5, 2.5}, GoodValue{"defaultPlay", 7.0, 7},
                      GoodValue{"defaultTeam", "Ab12", "Ab12"}, GoodValue{"showHelp", false, false},
                      GoodValue{"showHelp", true, true}, GoodValue{"showHelp", 0, 0}, GoodValue{"showHelp", 0.0, 0},
                      GoodValue{"field", 2, 2}, GoodValue{"lastplay", "x", "x"},
                      GoodValue{"playbookNames", json::array({"a", "b", "c", "d", "e", "f", "g", "h", "i"}),
                                json::array({"a", "b", "c", "d", "e", "f", "g", "h", "i"})},
                      GoodValue{"timesrun", 3, 3}));

// Whole player counts outside their range move to the nearest bound, unlike the bad values above,
// which take the default.
struct Clamped {
    const char* key;
    int value;
    int expected;
};

void PrintTo(const Clamped& c, std::ostream* os) { *os << c.key << " = " << c.value; }

class SettingsClampTest : public ::testing::TestWithParam<Clamped> {};

TEST_P(SettingsClampTest, PlayerCountsAreBroughtIntoTheirRanges) {
    const auto& [key, value, expected] = GetParam();
    EXPECT_EQ(Settings::fromJson(json{{key, value}}).toJson()[key], expected);
}

// Red runs from 1 to 6 and blue from 0 to 6, so 0 red players become 1 while -1 blue players
// become 0.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsClampTest,
                         ::testing::Values(Clamped{"redplayers", 9, 6}, Clamped{"redplayers", 0, 1},
                                           Clamped{"redplayers", -4, 1}, Clamped{"blueplayers", 7, 6},
                                           Clamped{"blueplayers", -1, 0}));

// A save that does not happen returns why, and the diagnostics show it.
TEST_F(SettingsTest, AFailedSaveSaysWhy) {
    Settings s = start();
    // The save writes to this name beside settings.json first, so blocking it makes the write
    // fail.
    const std::string temp = at(".settings.json.tmp").string();
    struct Case {
        const char* what;
        bool fileTooLarge;
        std::string error;
    } cases[] = {
        {"the disk is full", false, "could not write " + temp + ": No space left on device"},
        {"the file was too large to read", true, "did not replace settings.json: it was too large to read"},
    };
    // On Linux, writes to /dev/full fail with "No space left on device". The link is made after
    // start(), so a good settings.json already exists to be compared below.
    std::filesystem::create_symlink("/dev/full", temp);
    for (const Case& c : cases) {
        // Each case expects exactly one diagnostic line, so lines from earlier steps must go.
        console.clear();
        s.fileTooLarge = c.fileTooLarge;
        EXPECT_EQ(storage::saveSettings(files, s).error, c.error) << c.what;
        EXPECT_EQ(console, std::vector<std::string>{"saveSettings: " + c.error}) << c.what;
        // A failed save leaves the previous file whole.
        EXPECT_EQ(settingsFile(), kFirstStartFile) << c.what;
    }
}

TEST_F(SettingsTest, ShowHelpIsTheNumberZeroUntilSetToABoolean) {
    Settings s = start();
    // The number 0 counts as showing help; once a boolean is stored, helpAtStartup() follows it.
    EXPECT_TRUE(s.helpAtStartup());
    EXPECT_EQ(settingsFile()["showHelp"], 0);
    ASSERT_TRUE(settingsFile()["showHelp"].is_number_integer());

    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        s.showHelp = shown;
        ASSERT_TRUE(storage::saveSettings(files, s).ok());
        // In json, false and 0 are not equal, so this also proves that a boolean was written.
        EXPECT_EQ(settingsFile()["showHelp"], json(shown));
        Settings again = start();
        EXPECT_EQ(again.showHelp, shown);
        EXPECT_EQ(again.helpAtStartup(), shown);
    }
}

}  // namespace
