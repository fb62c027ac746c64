/*
 * Registers two scenes and the passage between them: the splash picture, which a tap or a timer
 * leaves, and the editor, whose builder opens the storage, loads the settings, binds the hooks and
 * creates the scene. One shared Splash object carries the picture and the timer id from the splash
 * builder to both callbacks. The builders hold the context by reference, so it has to outlive
 * them.
 */
#include "app/splash.h"

#include <memory>

#include "app/bindings.h"
#include "app/context.h"
#include "editor/scene.h"
#include "storage/files.h"
#include "storage/settings.h"

namespace app {

namespace {

struct Splash {
    Context& ctx;
    engine::Image* image = nullptr;
    engine::TimerId timer = 0;

    // The tap and the timer share this; each path cancels the other.
    void leave() {
        image->setTapListener(nullptr);
        ctx.runtime.scenes().go("korvalo", 1);
        // Without this, a tap at 500 ms would be followed by a second scene switch when the timer
        // ran out at 2000 ms.
        ctx.runtime.cancel(timer);
    }
};

// The editor: the documents and the settings it is built from, the hooks, then its scene.
void buildEditor(Context& ctx, engine::Group& scene) {
    // The settings are read through ctx.files, so it is created first; the scene comes last, once
    // settings and hooks are in place.
    ctx.files = std::make_unique<storage::Files>(ctx.device.documentsDir(), ctx.debugger);
    ctx.files->removeStaleTemporaries();
    ctx.settings = storage::loadSettingsAtStartup(*ctx.files, ctx.baseUrl);
    bindAll(ctx);
    editor::createEditorScene(ctx.editor, scene);
}

}  // namespace

void defineSplashScene(Context& ctx) {
    auto splash = std::make_shared<Splash>(Splash{ctx});
    ctx.runtime.scenes().define("splash", {[&ctx, splash](engine::Group& g) {
                                               auto* img = g.add<engine::Image>("splashhorizontal.png", ctx.screen.width(),
                                                                                ctx.screen.height());
                                               img->x = ctx.screen.centreX();
                                               img->y = ctx.screen.centreY();
                                               // Set before the listener and the timer exist,
                                               // because leave() dereferences it.
                                               splash->image = img;
                                               img->setTapListener([splash](const engine::TapEvent&) {
                                                   splash->leave();
                                                   return true;
                                               });
                                               splash->timer = ctx.runtime.after(2000, [splash] { splash->leave(); });
                                           },
                                           nullptr});
    ctx.runtime.scenes().define("korvalo", {[&ctx](engine::Group& g) { buildEditor(ctx, g); }, nullptr});
}

}  // namespace app
