// The `widgets` and `keyboard` entries of the driver's dump.
#include "kit_fixture.h"

using namespace gui_test;

// The setup mixes widgets inside a window, in a scene group and with no parent given, because the
// dump reports a parent for the first kind and null for the other two.
TEST_F(KitFixture, WidgetsDumpListsEveryWidgetInCreationOrderWithWhatAppliesToIt) {
    engine::Group& scene = *runtime.stage().scenes().add<engine::Group>();
    kit.button({.name = "BUT_OK", .at = {.group = &scene, .width = 150, .height = 50}, .caption = "Start"});
    kit.window({.name = "WIN_DOWNLOAD", .title = "Download Plays"});
    auto* books = kit.list({.name = "LST_PLAYBOOK",
                            .at = in("WIN_DOWNLOAD"),
                            .title = "Playbooks",
                            .entries = {{"Formations", "1"}, {"Power Play", "2"}}});
    // Highlighting sets the "highlighted" entry that the dump must show; "editing" remains false.
    books->highlight(1);
    kit.checkBox({.name = "CHK_1", .at = in("WIN_DOWNLOAD"), .caption = "Only show my team plays.", .enabled = false});
    kit.button({.name = "BUT_DOWNLOAD", .at = in("WIN_DOWNLOAD"), .caption = "Download", .enabled = false});
    // This slider has no name, so it is listed under one built from its window, its kind and a
    // number: WIN_DOWNLOAD.slider1.
    kit.slider({.at = in("WIN_DOWNLOAD"), .min = 0, .max = 6, .value = 2});
    kit.textInput({.name = "teamCode", .at = in("WIN_DOWNLOAD"), .text = "0000"});
    kit.progressBar({.name = "DOWNLOADBAR", .at = {.width = 400}, .value = 0.4, .text = "Complete: 40%"});
    kit.confirm({.name = "WIN_ALERT", .title = "Message", .caption = "Thanks for sharing.", .buttons = {{"Okay", 15}}});

    // The order of the array matters in this comparison and checks the creation order, while the
    // order of keys inside each object does not.
    nlohmann::json expected = nlohmann::json::parse(R"([
      {"name": "BUT_OK", "kind": "button", "parent": null, "caption": "Start", "enabled": true},
      {"name": "WIN_DOWNLOAD", "kind": "window", "parent": null, "title": "Download Plays"},
      {"name": "LST_PLAYBOOK", "kind": "list", "parent": "WIN_DOWNLOAD", "title": "Playbooks",
       "entries": ["Formations", "Power Play"], "highlighted": 1, "editing": false},
      {"name": "CHK_1", "kind": "checkbox", "parent": "WIN_DOWNLOAD", "caption": "Only show my team plays.",
       "checked": false, "enabled": false},
      {"name": "BUT_DOWNLOAD", "kind": "button", "parent": "WIN_DOWNLOAD", "caption": "Download", "enabled": false},
      {"name": "WIN_DOWNLOAD.slider1", "kind": "slider", "parent": "WIN_DOWNLOAD", "value": 2, "min": 0, "max": 6},
      {"name": "teamCode", "kind": "input", "parent": "WIN_DOWNLOAD", "text": "0000"},
      {"name": "DOWNLOADBAR", "kind": "progress", "parent": null, "value": 0.4, "text": "Complete: 40%"},
      {"name": "WIN_ALERT", "kind": "confirm", "parent": null, "title": "Message", "caption": "Thanks for sharing.",
       "buttons": ["Okay"]}
    ])");
    EXPECT_EQ(kit.describeWidgets(), expected);
    // Creating a text input does not focus it, so the keyboard is still closed and has no target.
    EXPECT_EQ(kit.describeKeyboard(), (nlohmann::json{{"open", false}, {"target", nullptr}}));
}

// Each driver command must report failure when its target is missing, hidden, covered, of the
// wrong kind or in the wrong state.
TEST_F(KitFixture, DriverCommandsFailOnWhatIsNotShowing) {
    openWindow("WIN_HIDDEN")->setVisible(false);
    kit.button({.name = "BUT_IN_HIDDEN", .at = in("WIN_HIDDEN"), .caption = "x"});
    kit.label({.name = "lbl", .caption = "not clickable"});
    kit.list({.name = "LST", .entries = {{"a", ""}}});
    bool pressed = false;
    engine::Group& scene = *runtime.stage().scenes().add<engine::Group>();
    kit.button({.name = "BUT_OK",
                .at = {.group = &scene, .left = 500, .top = 600, .width = 150, .height = 50},
                .onPress = [&] { pressed = true; }});
    // This window is created last so that it covers BUT_OK, which could otherwise be clicked.
    kit.window({.name = "WIN_OVER", .title = "Over everything"});
    // The commands run here, in order, while the table is being built; the loop afterwards just
    // checks the stored results. A new entry therefore acts on whatever state the earlier ones
    // left.
    struct Case {
        const char* what;
        bool ok;
    } cases[] = {
        {"click missing", actions.click("NOPE")},
        {"click under a modal window", actions.click("BUT_OK")},
        {"click in hidden window", actions.click("BUT_IN_HIDDEN")},
        {"click label", actions.click("lbl")},
        {"click list not editing", actions.click("LST")},
        {"button on a list", actions.pressButton("LST", 1)},
        {"close a list", actions.close("LST")},
        {"close hidden window", actions.close("WIN_HIDDEN")},
        {"select out of range", actions.select("LST", 2)},
        {"swipe a label", actions.swipe("lbl")},
        {"slide a list", actions.slide("LST", 3)},
        {"focus a label", actions.focus("lbl")},
        {"keyboard on a label", actions.pressForKeyboard("lbl")},
        {"keys while closed", actions.keys("a")},
        {"key while closed", actions.key("DEL")},
        {"unknown key", actions.key("TAB")},
        {"outside while closed", actions.outside()},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.ok) << c.what;
    // A false result is not enough on its own: the covered button's handler must not have run
    // either.
    EXPECT_FALSE(pressed);
    // With the covering window gone, the same click on BUT_OK succeeds, which shows that the
    // window was what blocked it. Selecting 1 works where 2 was out of range, since entries count
    // from 1 and the list has one.
    kit.destroy("WIN_OVER");
    EXPECT_TRUE(actions.select("LST", 1));
    EXPECT_TRUE(actions.click("BUT_OK"));
    EXPECT_TRUE(pressed);
}
