// The editor's state on a test device: a Context with the entities built as the editor scene
// builds them and the play files in a documents directory of its own.
#pragma once

#include <memory>
#include <string>

#include "app/context.h"
#include "editor/editor.h"
#include "editor/spawn.h"
#include "fuzz_docs.h"
#include "gui/kit.h"
#include "gui/theme.h"
#include "services/screen_metrics.h"
#include "support/test_device.h"

namespace fuzzing {

// The theme comes from the source tree: the fuzz build draws no assets.
struct FuzzDevice : testing_support::TestDevice {
    std::string assetsDir() const override { return KORVALO_SOURCE_DIR "/assets"; }
};

struct Editor {
    FuzzDevice device;
    testing_support::FixedMetrics metrics;
    engine::Runtime rt{metrics};
    app::Context ctx{rt, device};
    Docs docs;

    Editor() {
        ctx.screen.area = engine::contentAreaFor(device.pw, device.ph);
        ctx.editor.scene = rt.stage().scenes().add<engine::Group>();
        view::beginPlayView(ctx.editor.view, *ctx.editor.scene);
        editor::addThingLayers(ctx.editor);
        ctx.kit = std::make_unique<gui::Kit>(rt, *gui::loadTheme(device.assetsDir(), "theme_1").theme,
                                             gui::Screen{double(ctx.screen.width()), double(ctx.screen.height()), 1.25});
        ctx.files = std::make_unique<storage::Files>(docs.dir.str(), ctx.debugger);
        editor::addPylons(ctx.editor);
        editor::addPlayers(ctx.editor);
        editor::addBalls(ctx.editor);
        editor::repositionPlayers(ctx.editor);
    }
};

}  // namespace fuzzing
