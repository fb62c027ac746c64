// Where a download goes: a temporary file of its own in the documents directory, which
// replaces the stored play of that name only once it holds a play document. So an error
// page or a cut-off answer never takes the place of a saved play.
#pragma once

#include <string>

#include "storage/write_failure.h"

namespace storage {
class Files;
}

namespace sharing {

struct Download {
    std::string name;       // the play file name it is stored under
    std::string temporary;  // the file it is written to first
};

// A new download of the play file `name`, counted in `downloadsStarted`. Its temporary file's
// name starts with "." and differs from every other download's, so it is never taken for a
// play.
Download newDownload(const std::string& name, int& downloadsStarted);
// What a finished download holds, by the play reader's judgement of its bytes.
enum class Downloaded {
    NotAPlay,       // no play document (an error page, a cut-off answer, an unreadable file)
    Play,           // a play, new here or the same as the stored one of its name
    DifferentPlay,  // a play whose content differs from the stored one of its name
};
// Reads the temporary file once and judges it.
Downloaded judgeDownload(const storage::Files& files, const Download& download);
// Moves the temporary file (judged a play) over the stored play. When it cannot be moved,
// the temporary file is removed, the stored play untouched, and the result says why.
model::Result<> keepDownloadedPlay(const storage::Files& files, const Download& download);
// Removes the temporary file.
void discardDownload(const storage::Files& files, const Download& download);

}  // namespace sharing
