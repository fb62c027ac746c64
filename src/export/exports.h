// The coach's exports from the editor: the tools they are drawn and encoded with, the videos
// written so far, and the one running now.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/export_job.h"
#include "export/video_output.h"

namespace exporting {

struct Exports {
    VideoTools* tools = nullptr;      // none: export is not available; it outlives the exports
    std::vector<std::string> videos;  // file names that the export wrote
    // The export running on its worker thread, if any. Last, so that it ends first.
    std::unique_ptr<ExportJob> job;
};

}  // namespace exporting
