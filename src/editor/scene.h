// The editor scene "korvalo": the rink, the controls, the entities and the command bar.
#pragma once

namespace engine {
class Group;
}
namespace editor {

struct Editor;

// Loads the editor's module (settings, play model state) and builds the scene into `scene`.
void createEditorScene(Editor& ed, engine::Group& scene);

}  // namespace editor
