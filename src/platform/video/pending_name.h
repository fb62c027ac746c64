// Where the file systems under a pending file differ: whether the system makes files without
// a name, and how a finished file takes its name. The desktop's and the browser's builds each
// link their own.
#pragma once

#include <string>

namespace platform {

// The folder that holds `path` ("." for a bare name).
std::string folderOf(const std::string& path);
// A hidden name beside `path` for a temporary file, as a template for mkstemp.
std::string hiddenBeside(const std::string& path);
// An unnamed file open for reading and writing in `folder`; -1 with errno set where the
// system makes none.
int openUnnamedFile(const std::string& folder);
// Gives the written file `from` (its name, or /proc/self/fd/N for an unnamed one) the name
// `to`, replacing a file there only with `replace`. 0, or the errno value of what failed.
int nameWrittenFile(const std::string& from, bool unnamed, const std::string& to, bool replace);

}  // namespace platform
