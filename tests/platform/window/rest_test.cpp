// At rest the window runs no display frames; while the picture changes it draws every one.
#include <cstdio>

#include "editor/editor.h"
#include "platform/window/letterbox.h"
#include "window_fixture.h"

using namespace window_test;

// Drives a window and counts the frames it runs and draws. The first test passes four pixel sizes
// through the letterbox mapping. The second records a play, then measures three spans: at rest,
// during playback and at rest once the playback timer has stopped. The frame counters only grow,
// so each span is judged by the difference between two readings.
TEST(Letterbox, AnyWindowShapeScalesTheContentUniformlyAndCentresIt) {
    engine::ContentArea content = engine::contentAreaFor(768, 1024);  // 1024 x 768 units
    struct Case {
        desktop::Size pixels;
        double scale, originX, originY;
    };
    // The smaller of the two ratios sets the scale. For 1200 x 600 that is 600 / 768 = 0.78125, so
    // 1536 units fit across; the spare 512 are split and originX is -256.
    for (const Case& c : std::vector<Case>{{{1024, 768}, 1, 0, 0},
                                           {{2048, 1536}, 2, 0, 0},
                                           {{1200, 600}, 600.0 / 768, -(1200 / (600.0 / 768) - 1024) / 2, 0},
                                           {{512, 768}, 0.5, 0, -(768 / 0.5 - 768) / 2}}) {
        engine::ContentArea a = desktop::letterbox(content, c.pixels);
        EXPECT_DOUBLE_EQ(a.scale, c.scale);
        EXPECT_DOUBLE_EQ(a.originX, c.originX);
        EXPECT_DOUBLE_EQ(a.originY, c.originY);
        EXPECT_EQ(a.screenWidth, 1024);
        EXPECT_EQ(a.screenHeight, 768);
    }
}

TEST_F(WindowFixture, AtRestNoFrameRunsAndDuringPlaybackEveryFrameIsDrawn) {
    realTime = true;
    open();
    toEditor();
    recordAPlay(80);
    long ran = win->framesRun();
    ASSERT_TRUE(win->run(1000));
    EXPECT_LE(win->framesRun() - ran, 2) << "frames at rest";

    key(SDL_KEYDOWN, SDLK_HOME);
    key(SDL_KEYUP, SDLK_HOME);
    ASSERT_TRUE(win->run(300));
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYUP, SDLK_SPACE);
    ran = win->framesRun();
    long drawn = win->framesDrawn();
    double start = win->clockMs();
    ASSERT_TRUE(win->run(1000));
    long playbackFrames = win->framesRun() - ran, playbackDraws = win->framesDrawn() - drawn;
    double seconds = (win->clockMs() - start) / 1000;
    std::printf("during playback: %ld frames run, %ld drawn in %.2f s (%.1f a second)\n", playbackFrames,
                playbackDraws, seconds, playbackDraws / seconds);
    EXPECT_GT(playbackFrames, 10);
    EXPECT_GE(playbackDraws, playbackFrames - 2);  // the first, on the key, may show nothing new

    // The play is over: at rest again.
    for (int i = 0; i < 300 && win->runtime().timers().isRunning(ctx().editor.playbackTimer); ++i) ASSERT_TRUE(win->run(100));
    // The loop above waits at most 300 runs of 100 ms. A playback still going after that fails
    // here instead of being counted as frames at rest.
    ASSERT_FALSE(win->runtime().timers().isRunning(ctx().editor.playbackTimer));
    ASSERT_TRUE(win->run(500));
    ran = win->framesRun();
    ASSERT_TRUE(win->run(1000));
    EXPECT_LE(win->framesRun() - ran, 2) << "frames at rest after playback";
}
