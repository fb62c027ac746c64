// A play file holding any bytes, loaded into the editor as a play and as a formation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/load_play.h"
#include "fuzz_editor.h"
#include "storage/play_files.h"
#include "storage/play_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::Editor editor;
    static const std::string name = storage::playFileName("Fuzz", storage::kNoTeamPin, 1);
    app::Context& ctx = editor.ctx;
    editor.docs.write(name, data, size);
    if (editor::loadPlay(ctx.editor, name).ok() && (ctx.play.frames.empty() || ctx.play.currentFrame != 2)) __builtin_trap();
    if (editor::loadPlay(ctx.editor, name, true).ok() && !ctx.play.frames.empty()) __builtin_trap();
    return 0;
}
