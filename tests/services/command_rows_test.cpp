// The keys of the commands' rows: each presses its own command, space the one that fits the
// playback, and a key with the wrong modifier or none of the rows' presses nothing.
#include <gtest/gtest.h>

#include "services/command.h"

using services::Command;

TEST(CommandRows, EachKeyPressesItsCommand) {
    struct Case {
        const char* key;
        bool ctrl;
        bool playing;
        std::optional<Command> command;
    };
    const std::vector<Case> cases = {
        {"space", false, false, Command::Play},
        {"space", false, true, Command::Stop},
        {"space", true, false, std::nullopt},
        {"s", true, false, Command::Save},
        {"s", false, false, std::nullopt},
        {"o", true, true, Command::Load},
        {"left", false, true, Command::StepBack},
        {"right", false, false, Command::StepForward},
        {"home", false, false, Command::Rewind},
        {"f1", false, true, Command::Help},
        {"f1", true, false, std::nullopt},
        {"z", true, false, std::nullopt},  // undo is no command of the bar
        {"", false, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(services::commandForKey(c.key, c.ctrl, c.playing), c.command)
            << c.key << (c.ctrl ? " with Ctrl" : "") << (c.playing ? " while playing" : "");
}

TEST(CommandRows, OnlyDrawHasAnIconForItsStateOn) {
    for (const services::CommandRow& row : services::kCommandRows) {
        EXPECT_EQ(services::iconOf(row.command, false), row.icon) << row.name;
        const bool draw = row.command == Command::Draw;
        EXPECT_EQ(services::iconOf(row.command, true) != row.icon, draw) << row.name;
    }
}
