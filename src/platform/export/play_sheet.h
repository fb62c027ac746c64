// The play sheet: a play printed on one landscape page as a vector PDF (cairo's PDF surface),
// with its name, its playbook, the rink with the players where they start and every line in
// the coaches' notation, its description and a legend. A playbook's sheet has a contents page
// and then one page a play.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/clip.h"
#include "export/exports.h"

namespace platform {

enum class Paper { A4, Letter };
std::optional<Paper> paperNamed(const std::string& name);  // "a4" or "letter"

struct SheetPlay {
    std::string name;
    std::string playbook;
    std::string description;
    exporting::Clip clip;
};

// The PDF's bytes, or an empty text with `error` set. With `contents` (the playbook's name),
// a contents page comes first.
std::string playSheetPdf(const std::vector<SheetPlay>& plays, Paper paper, const std::optional<std::string>& contents,
                         std::string& error);

// The play file at `path` as a sheet's play: its name from the file name, its playbook named
// by the settings.json beside it (the default names without one). Nothing when it is no play.
std::optional<SheetPlay> sheetPlayFromFile(const std::string& path);
// Every play of playbook `playbook` (1 to 9) in the documents folder `dir`, by name.
std::vector<SheetPlay> sheetPlaysOfPlaybook(const std::string& dir, int playbook, std::string& playbookName);

// The sheet (A4) of the play file `fileName` with these bytes, its playbook by the default
// names; nothing when it is no play or cannot be drawn.
std::optional<std::string> playSheetOfFile(const std::string& fileName, const std::string& bytes);

// Writes the PDF into `path`, whole or not at all (replacing a file there).
model::Result<> writePlaySheet(const std::string& path, const std::vector<SheetPlay>& plays, Paper paper,
                                 const std::optional<std::string>& contents);
// The app's play sheet: the one play of the request, on A4.
model::Result<> writeAppPlaySheet(const exporting::SheetRequest& request);

}  // namespace platform
