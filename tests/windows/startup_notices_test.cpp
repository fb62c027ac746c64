// What start-up shows: the Help window, or else the start hint; the help pages; and the
// rating prompt on the third start.
#include <gtest/gtest.h>

#include "gui/kit.h"
#include "support/windows_fixture.h"

using testing_support::Sim;
using testing_support::SimOptions;
using testing_support::WindowsTest;

namespace {

// Restarts the simulated app and looks at what comes up: windows, alerts and the settings file.
// SetUp removes the file and starts once, so a test begins just after a first start, with the help
// window open and timesrun at 1. Later restarts keep the file, which is how the tests count starts
// and check that a choice lasts. The rating prompt waits behind the help window, so tests that
// answer it call closeHelp first.
constexpr const char* kHint = "Position your Players and then press Start.";

// Starts on an empty documents directory, like a first start.
struct StartUp : WindowsTest {
    void SetUp() override {
        // Removing the file is not enough by itself: the restart that follows makes the app start
        // without it. A file that does not exist is no error for remove.
        std::filesystem::remove(sim.docs.path() / "settings.json");
        restart();
    }
    nlohmann::json alerts() { return sim.dump()["alerts"]; }
    int timesrun() { return settingsFile()["timesrun"]; }
    void closeHelp() {
        // Does nothing when the help window is not showing. The wait also gives a waiting rating
        // prompt time to appear, since callers look for it or answer it straight afterwards.
        if (exists("WIN_HELP")) sim.run("gui close WIN_HELP\nwait 600");
    }
};

}  // namespace

TEST_F(StartUp, FirstStartShowsHelpAndUncheckingItShowsTheHintNextTime) {
    EXPECT_EQ(widget("WIN_HELP")["title"], "Korvalo - Getting Started");
    EXPECT_EQ(widget("CHK_1")["checked"], true);
    EXPECT_FALSE(exists("WIN_ALERT"));
    auto s = sim.state();
    EXPECT_TRUE(s["showwindow"].get<bool>());
    EXPECT_TRUE(s["windowopen"].get<bool>());

    sim.run("gui click CHK_1");
    EXPECT_EQ(settingsFile()["showHelp"], false) << "stored at the press";
    // Two more presses take the box to checked and back to unchecked, so showHelp must still be
    // false after the close. The flags then follow the same timing as for other windows: still set
    // at 80 ms, clear at 120.
    sim.run("gui click CHK_1\ngui click CHK_1\ngui close WIN_HELP\nwait 80");
    EXPECT_TRUE(sim.state()["windowopen"].get<bool>());
    sim.run("wait 40");
    s = sim.state();
    EXPECT_FALSE(s["windowopen"].get<bool>());
    EXPECT_FALSE(s["showwindow"].get<bool>());
    EXPECT_EQ(settingsFile()["showHelp"], false);

    restart();
    EXPECT_FALSE(exists("WIN_HELP"));
    EXPECT_EQ(widget("WIN_ALERT")["caption"], kHint);
    EXPECT_TRUE(sim.state()["windowopen"].get<bool>());
}

TEST_F(StartUp, NothingShowsWithoutHelpAndHint) {
    restartWith(R"({"showHelp": false, "showMessage": false})");
    EXPECT_FALSE(exists("WIN_HELP"));
    EXPECT_FALSE(exists("WIN_ALERT"));
    EXPECT_FALSE(sim.state()["windowopen"].get<bool>());
    // Shows that turning the hint off does not hold back the help window.
    restartWith(R"({"showHelp": true, "showMessage": false})");
    EXPECT_TRUE(exists("WIN_HELP"));
}

TEST_F(StartUp, PressingTheTopPageTurnsToTheOther) {
    // stars comes after stars2 in the list and covers it, so a click on stars2 reports NotShowing
    // until stars has been pressed.
    ASSERT_EQ(namesIn("WIN_HELP"), (std::vector<std::string>{"stars2", "stars", "CHK_1"}));
    EXPECT_EQ(outcome("gui click stars2"), sim::Outcome::NotShowing) << "the first page lies on top";
    sim.run("gui click stars");
    EXPECT_EQ(outcome("gui click stars"), sim::Outcome::NotShowing);
    sim.run("gui click stars2");
    EXPECT_EQ(outcome("gui click stars2"), sim::Outcome::NotShowing);
    // Turns the page once more, so that the window is closed with the second page on top.
    sim.run("gui click stars\ngui close WIN_HELP\nwait 150");
    EXPECT_EQ(outcome("gui click BUT_OK"), sim::Outcome::Ok) << "the editor takes touches again";
}

TEST_F(StartUp, HelpPicturesAreSizedByTheAspectRatio) {
    // Width over height decides the shares. At 0.75 (768x1024) the height shrinks to 0.8, at about
    // 0.46 (1080x2340) the width shrinks to 0.9, and the shapes between, 0.67 and 0.56, use 0.98
    // both ways.
    struct Case {
        int pw, ph;
        double width, height;  // shares of the window's content area
    } cases[] = {{768, 1024, 0.98, 0.8}, {640, 960, 0.98, 0.98}, {1080, 1920, 0.98, 0.98}, {1080, 2340, 0.9, 0.98}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph);
        Sim phone(SimOptions::pixels(c.pw, c.ph));
        phone.enterEditor();
        auto* window = phone.ctx().kit->find<gui::Window>("WIN_HELP");
        // A fatal check, because the window pointer is dereferenced in the loop below.
        ASSERT_NE(window, nullptr);
        for (const char* page : {"stars", "stars2"}) {
            const gui::Box& b = phone.ctx().kit->find(page)->box();
            EXPECT_NEAR(b.width, c.width * window->contentWidth(), 1e-6);
            EXPECT_NEAR(b.height, c.height * window->contentHeight(), 1e-6);
            EXPECT_NEAR(b.left + b.width / 2, window->contentWidth() / 2, 1e-6) << "centred";
            EXPECT_NEAR(b.top + b.height / 2, window->contentHeight() / 2, 1e-6);
        }
        EXPECT_NEAR(window->width(), 0.98 * phone.ctx().screen.width(), 1e-6);
        EXPECT_NEAR(window->height(), 0.99 * phone.ctx().screen.height(), 1e-6);
    }
}

TEST_F(StartUp, TheRatingPromptComesOnTheThirdStartAndAfterLaterOnTheThirdAgain) {
    EXPECT_EQ(timesrun(), 1);
    restart();
    EXPECT_EQ(timesrun(), 2);
    EXPECT_TRUE(alerts().empty());
    restart();
    EXPECT_TRUE(exists("WIN_HELP"));
    sim.run("wait 1000");
    EXPECT_TRUE(alerts().empty()) << "never over the help window";
    // The file still says 2 on the third start, because the count is not written until the prompt
    // has been dealt with.
    EXPECT_EQ(timesrun(), 2) << "not saved while the prompt waits";
    closeHelp();
    ASSERT_EQ(alerts(), (nlohmann::json::parse(R"([{"title": "Do you like Korvalo?",
        "message": "Please let us know what you think", "buttons": ["OK", "Later"]}])")));
    sim.run("alert 2");
    EXPECT_TRUE(alerts().empty());
    // Later sets the count back to 0, so the next two restarts bring it to 1 and 2 and the one
    // after them prompts again.
    EXPECT_EQ(timesrun(), 0);
    restart();
    restart();
    EXPECT_TRUE(alerts().empty());
    restart();
    closeHelp();
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(StartUp, OkOffIosShowsTheStorePopupForGood) {
    restart();
    restart();
    closeHelp();
    sim.run("alert 1");
    auto d = sim.dump();
    EXPECT_EQ(d["ratingPopup"], (nlohmann::json{"google", "samsung", "amazon", "nook"}));
    EXPECT_TRUE(d["urls"].empty());
    // OK writes 6 here, past the third start that brings the prompt, and the loop below sees the
    // count go on to 7, 8 and 9. That climb matters, because a start with a waiting prompt would
    // leave the file unchanged.
    EXPECT_EQ(timesrun(), 6);
    for (int run = 7; run <= 9; ++run) {
        restart();
        EXPECT_TRUE(alerts().empty());
        EXPECT_EQ(timesrun(), run);
    }
}

TEST_F(StartUp, OkOnIosOpensTheReviewPageAndKeepsThree) {
    // The options go to both restarts, as the platform decides what OK does: here it opens a URL
    // and stores 3, with no popup.
    auto ios = SimOptions::on("iPhone OS", "17");
    restart(ios);
    restart(ios);
    closeHelp();
    sim.run("alert 1");
    auto d = sim.dump();
    EXPECT_EQ(d["urls"], (nlohmann::json{KORVALO_REVIEW_URL}));
    EXPECT_TRUE(d["ratingPopup"].is_null());
    EXPECT_EQ(timesrun(), 3);
}
