// The words for what a path names when it is no regular file.
#include "files/file_kind.h"

#include <sys/stat.h>

namespace nuvix::files {

std::string fileKind(unsigned mode) {
    return S_ISREG(mode)                      ? "a regular file"
           : S_ISFIFO(mode)                   ? "a FIFO"
           : S_ISDIR(mode)                    ? "a folder"
           : S_ISCHR(mode) || S_ISBLK(mode)   ? "a device"
           : S_ISSOCK(mode)                   ? "a socket"
                                              : "no file";
}

std::string notRegularFile(unsigned mode) { return "not a regular file (" + fileKind(mode) + ")"; }

} // namespace nuvix::files
