// The coach's export: the editor's Export button (record mode) opens a choice of format; the
// play as it is then is written on a worker thread into the videos folder, under the play's
// name, while the editor stays in use (the play sheet, quick to draw, at once). A progress bar in the transfer bar's look shows how
// far it is; a message names the file at the end.
#pragma once

#include <string>

#include "export/exports.h"
#include "export/video_output.h"

namespace editor {
struct Editor;
}

namespace windows {

// The Export button: the dialog WIN_EXPORT with the formats to choose from.
void showExportChoice(editor::Editor& ed, exporting::Exports& exports);
// Starts the export of the editor's play in `format` (what a choice in the dialog does).
// False, with a message to the coach, when it cannot start.
[[nodiscard]] bool startExport(editor::Editor& ed, exporting::Exports& exports, exporting::Format format);
// Writes the play sheet (PDF) of the editor's play into the videos folder, under the play's
// name (what the dialog's "Play sheet (PDF)" does). False, with a message, when it cannot.
[[nodiscard]] bool writePlaySheet(editor::Editor& ed, exporting::Exports& exports);
// Whether an export runs now (its end not yet handled on the app's loop).
[[nodiscard]] bool exportRunning(const exporting::Exports& exports);

// The file name for a play name in `dir`: the name's letters, digits, spaces, "-" and "_"
// ("Korvalo" when none is left) and the extension, numbered " 2", " 3"... past files there.
std::string exportFileName(const std::string& dir, const std::string& playName, const std::string& extension);
std::string videoFileName(const std::string& dir, const std::string& playName, exporting::Format format);

}  // namespace windows
