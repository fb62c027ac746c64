// The settings record mySettings, kept in settings.json in the documents directory.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "storage/default_playbooks.h"
#include "storage/write_failure.h"

namespace storage {

class Files;

// A settings file above this size is not read.
inline constexpr std::size_t kMaxSettingsBytes = std::size_t(1) << 20;
// Where an unreadable settings.json is kept before the defaults replace it (the first one;
// later ones get .2, .3 ...).
inline constexpr const char* kUnreadableSettingsFile = "settings.json.unreadable";
// What the coach is told when settings.json is too large to read.
inline constexpr const char* kSettingsTooLargeMessage =
    "The settings file is too large to read (over 1 MiB). The default settings are used this time, "
    "and the file is left as it is.";

// The settings a play brings or the Players window sets: the players of each team on the rink,
// and whether the red (offense) and blue (defense) players go back to their start places.
struct Lineup {
    int redPlayers = 6;   // 1..6
    int bluePlayers = 6;  // 0..6
    bool redToFormation = true;
    bool blueToFormation = true;

    bool operator==(const Lineup&) const = default;
};

struct Settings {
    bool autoRewind = false;
    Lineup lineup;
    int playbackDelayMs = 1;  // 1..50
    int playerStyle = 1;
    double defaultPlay = 0;
    std::string serverUrl;  // the play-sharing server's base URL, ending in "/"
    std::string teamPin = "0000";  // 4 letters or digits; "0000" is no team
    bool showLines = true;
    std::optional<bool> showHelp;  // empty: the number 0, the help window's box never used
    bool showStartupHint = true;  // shown when the help window is not
    double rinkNumber = 1;       // the rink picture is the same for every number
    bool rinkInColour = true;    // the same for either choice
    std::string lastPlay;
    std::array<std::string, 9> playbookNames = defaultPlaybookNames();
    std::optional<int> timesRun;  // added by the first migration
    nlohmann::json unknown = nlohmann::json::object();  // keys the app does not know, kept as they are
    // settings.json was larger than kMaxSettingsBytes: this run works on the defaults and
    // never writes over the file.
    bool fileTooLarge = false;

    // The record as it is saved: the keys in the order of the defaults, then the unknown ones.
    nlohmann::ordered_json toJson() const;
    // Reads a saved record. A value of the wrong type, or a count out of its range, takes its
    // default; the player counts are clamped into their ranges instead.
    static Settings fromJson(const nlohmann::json& j);
    // The start-up test for the help window: 0 (never answered) or true.
    [[nodiscard]] bool helpAtStartup() const;
};

// Reads or creates settings.json, applies the migrations and the built-in base URL, saving
// after each step as the start-up sequence does. A file that is there but cannot be read as
// a record (not JSON, not an object, not a regular file, no permission) is first kept as
// settings.json.unreadable, which the diagnostics say; one that is too large is left alone
// and fileTooLarge set.
Settings loadSettingsAtStartup(Files& files, const std::string& baseUrl);
// Writes the whole record to settings.json; writes nothing when fileTooLarge. Why it was
// not written also goes to the diagnostics.
model::Result<> saveSettings(Files& files, const Settings& settings);
// The same where a failure needs nothing beyond that line of the diagnostics.
void saveSettingsOrLog(Files& files, const Settings& settings);

}  // namespace storage
