// A library that writes files through the files layer, hidden behind the few functions it
// exports: linked as the add-in is (beside libplatform_win32.so, which uses the layer too), or
// with the layer alone (FILES_USER_WITHOUT_REGISTRY). A host that links nothing of the project
// loads it, uses it and unloads it (CopiesTest.cpp).
#include <string>
#include <vector>

#include "Leftovers.hpp"
#include "files/atomic_write.h"
#ifndef FILES_USER_WITHOUT_REGISTRY
#include "win32/registry.h"
#endif

using namespace nuvix::files;

namespace {

// Held through a plain pointer, so that the library registers no destructor to run at exit: under
// AddressSanitizer each such registration leaves an entry in the C library's list of exit
// handlers that outlives the library (the sanitizer registers a handler of its own after it, so
// the entry freed at the unload is never taken again), a growth of the sanitizer's with each load
// that would hide what the files layer keeps.
Replacement* held = nullptr;

} // namespace

extern "C" {

// Writes text into path whole: 0 when written.
int copy_write(const char* path, const char* text) {
#ifndef FILES_USER_WITHOUT_REGISTRY
    // As the add-in does, it asks the registry (which writes through the same layer) first.
    (void)win32::registry::storeDescription();
#endif
    WriteError error;
    return writeFile(path, text, error) ? 0 : 1;
}

// Writes count files into folder through a write batch, which also sweeps the folder: 0 when written.
int copy_batch(const char* folder, int count) {
    std::vector<FileText> files;
    for (int i = 0; i < count; ++i)
        files.push_back({std::string(folder) + "/batch" + std::to_string(i) + ".h", "// " + std::to_string(i) + "\n"});
    WriteBatch batch;
    std::vector<WriteError> errors;
    return batch.add(files, errors) && batch.commit(errors) ? 0 : 1;
}

// Starts replacing path and keeps the new text pending, until copy_drop: 0 when pending.
int copy_hold(const char* path) {
    delete held;
    held = new Replacement(path, Replacement::Sync::PerFile);
    WriteError error;
    return held->create(error) && held->write(std::string("pending\n"), error) ? 0 : 1;
}

void copy_drop() {
    delete held;
    held = nullptr;
}

std::size_t copy_sweep(const char* folder) { return removeLeftovers(folder); }

std::size_t copy_sweep_once(const char* target) { return removeLeftoversOfOnce(target); }

// A writer of this library killed with target pending: 0 when it left its files.
int copy_kill_writer(const char* target) { return leftovers::killedWithFilesPending({target}) ? 0 : 1; }

} // extern "C"
