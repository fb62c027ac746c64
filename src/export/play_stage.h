// A play on a rink of its own, away from the app: the one place where an export meets the
// play model. The play view draws the rink, the players, balls and pylons and the path lines
// on a content area of 1024 x 768, and shows the play's frames on it.
#pragma once

#include <memory>
#include <string>

#include "engine/display.h"
#include "export/clip.h"

namespace exporting {

// A play file's content area: the clip's places need no carrying.
constexpr int kContentWidth = int(model::kFileContent.width), kContentHeight = int(model::kFileContent.height);

class PlayStage {
public:
    // The assets folder is the drawer's: the stage itself reads no file.
    PlayStage(const Clip& clip, std::string assetsDir);
    ~PlayStage();
    PlayStage(const PlayStage&) = delete;
    PlayStage& operator=(const PlayStage&) = delete;

    int frameCount() const;
    // Shows frame f (1..N) as playback gets there: forward, every frame in between is
    // applied too (a carried ball turns a little with each); backward, f straight away.
    void show(int frame);
    const engine::Group& root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace exporting
