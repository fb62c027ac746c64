// The coach's exports from the editor: the tools they are drawn and encoded with, the videos
// written so far, and the one running now.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/clip.h"
#include "export/export_job.h"
#include "export/video_output.h"

namespace exporting {

// A play to print: what the play sheet shows of it, and the file to write.
struct SheetRequest {
    Clip clip;
    std::string name, playbook, description;
    std::string path;
};
// Writes the play sheet (a PDF); the platform's, since it draws with cairo.
using SheetWriter = std::function<model::Result<>(const SheetRequest&)>;

struct Exports {
    VideoTools* tools = nullptr;      // none: export is not available; it outlives the exports
    SheetWriter writeSheet;           // none: no play sheet here
    std::vector<std::string> videos;  // file names that the export wrote
    // The export running on its worker thread, if any. Last, so that it ends first.
    std::unique_ptr<ExportJob> job;
};

}  // namespace exporting
