// The editor scene "korvalo": the rink, the controls, the entities and the command bar.
#pragma once

namespace engine {
class Group;
}
namespace app {
struct Context;
}

namespace editor {

// Loads the editor's module (settings, play model state) and builds the scene into `scene`.
void createEditorScene(app::Context& ctx, engine::Group& scene);

}  // namespace editor
