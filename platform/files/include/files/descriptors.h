// File descriptors as a resource a process may run short of (ulimit -n): descriptors kept only
// for speed are given back before an open fails for want of them, and a failure that remains
// says which limit to raise.
#pragma once
#include <cstddef>
#include <string>

namespace nuvix::files {

// Gives back descriptors kept only for speed (an archive cache's open files) and answers how
// many; installed by whoever keeps such descriptors, null for none.
using DescriptorRelief = std::size_t (*)();
void setDescriptorRelief(DescriptorRelief relief);

// ::open, tried once more after the relief gave something back when the process or the system
// had no descriptor left (EMFILE, ENFILE). errno as ::open leaves it.
int openRelieved(const char* path, int flags, unsigned mode = 0);

// The system's reason for an errno, and for a want of descriptors what to do about it: "Too
// many open files (at most 16 files may be open: raise the limit, ulimit -n)".
std::string systemReason(int code);

} // namespace nuvix::files
