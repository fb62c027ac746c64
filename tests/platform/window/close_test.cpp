// Ending the app from the desktop: closing the window asks as the back key does; the
// system's own end (a signal, logging out: SDL_QUIT) ends it at once.
#include "window_fixture.h"

using namespace window_test;

namespace {

struct CloseTest : WindowFixture {
    void closeWindow() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = windowId();
        push(e);
    }
};

}  // namespace

TEST_F(CloseTest, ClosingTheWindowAsksAndNoKeepsTheApp) {
    open({400, 300});
    toEditor();
    recordAPlay(10);
    closeWindow();
    frames(30);
    ASSERT_TRUE(ctx().kit->find("WIN_EXIT")) << "the exit confirmation shows";
    EXPECT_FALSE(ctx().exited);
    EXPECT_EQ(ctx().play.frames.size(), 11u);
    closeWindow();
    frames(30);
    int confirmations = 0;
    for (const gui::Widget* w : ctx().kit->widgets()) confirmations += w->name() == "WIN_EXIT";
    EXPECT_EQ(confirmations, 1) << "a second close asks once";
    auto* dialog = ctx().kit->find<gui::ConfirmDialog>("WIN_EXIT");
    ASSERT_TRUE(dialog);
    gui::Point no = *dialog->buttonPoint(2);
    click(no.x, no.y);
    frames(30);
    EXPECT_FALSE(ctx().kit->find("WIN_EXIT"));
    EXPECT_FALSE(ctx().exited);
}

TEST_F(CloseTest, TheSystemsQuitEndsAtOnce) {
    open({400, 300});
    toEditor();
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    now += 1000.0 / 60;
    EXPECT_FALSE(win->step(now)) << "the loop ends without asking";
}
