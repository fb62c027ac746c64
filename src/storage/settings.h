// The settings record mySettings, kept in settings.json in the documents directory.
#pragma once

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "storage/default_playbooks.h"

namespace storage {

class Files;

struct Settings {
    bool autoRewind = false;
    int redplayers = 6;   // 1..6
    int blueplayers = 6;  // 0..6
    bool offense = true;
    bool defense = true;
    int playbackdelay = 1;  // ms, 1..50
    int playerstyle = 1;
    double defaultPlay = 0;
    std::string defaultURL;
    std::string defaultTeam = "0000";  // 4 letters or digits; "0000" is no team
    bool showLines = true;
    std::optional<bool> showHelp;  // empty: the number 0, the help window's box never used
    bool showMessage = true;
    double field = 1;
    bool fieldColor = true;
    std::string lastplay;
    std::array<std::string, 9> playbookNames = defaultPlaybookNames();
    std::optional<int> timesrun;  // added by the first migration
    nlohmann::json unknown = nlohmann::json::object();  // keys the app does not know, kept as they are

    // The record as it is saved: the keys in the order of the defaults, then the unknown ones.
    nlohmann::ordered_json toJson() const;
    // Reads a saved record. A value of the wrong type, or a count out of its range, takes its
    // default; the player counts are clamped into their ranges instead.
    static Settings fromJson(const nlohmann::json& j);
    // The start-up test for the help window: 0 (never answered) or true.
    bool helpAtStartup() const;
};

// Reads or creates settings.json, applies the migrations and the built-in base URL, saving
// after each step as the start-up sequence does.
Settings loadSettingsAtStartup(Files& files, const std::string& baseUrl);
// Writes the whole record to settings.json.
bool saveSettings(Files& files, const Settings& settings);

}  // namespace storage
