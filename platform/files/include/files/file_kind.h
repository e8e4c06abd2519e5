// What a path names when it is no regular file, in the words every message uses: a FIFO, a
// folder or a device at a name where a file is read or written is said to be so, never opened
// (a FIFO would wait for a writer) nor taken for a file that cannot be read.
#pragma once
#include <string>

namespace nuvix::files {

// "a regular file", "a FIFO", "a folder", "a device", "a socket" for a mode (st_mode).
std::string fileKind(unsigned mode);

// "not a regular file (a FIFO)", "(a folder)", "(a device)", "(a socket)" for a mode (st_mode)
// that is no regular file.
std::string notRegularFile(unsigned mode);

} // namespace nuvix::files
