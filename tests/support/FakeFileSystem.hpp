// A file system of the tests' making (see FakeFileSystem.cpp): full or read-only, like a network
// file system's or a FAT one's, a rename refused, a process killed at a chosen file call, a hook
// at the end of a listing. In a test that links the library, arm it with the functions below; in
// a program the test starts, preload the library (FAKE_FILE_SYSTEM_LIBRARY) and set in its
// environment either
//   NUVIX_TEST_FULL_DISK=<folder> and NUVIX_TEST_FULL_DISK_BYTES=<bytes that still fit>, or
//   NUVIX_TEST_READ_ONLY=<folder>,
// and optionally NUVIX_TEST_FULL_DISK_SPARE=<file name>[,<file name>...] for files of that
// folder that are written all the same (the project file the IDE saves), and, on a full disk,
// NUVIX_TEST_FULL_DISK_NO_ROOM_FOR=<file name>[,...] for names that a rename cannot give a
// file there (ENOSPC), as a full folder refuses a new name once the file itself was written.
#pragma once
#include <cstdlib>
#include <string>

namespace fakefs {

// The environment that preloads the library at `library` into a program started: LD_PRELOAD,
// after what it holds already, names it by its file name alone, as LD_PRELOAD splits at blanks
// and the build's folder may hold them; LD_LIBRARY_PATH, which does not, leads to its folder.
struct Preload {
    std::string preload;
    std::string libraryPath;
};
inline Preload preloadOf(const std::string& library)
{
    const std::size_t slash = library.rfind('/');
    const char* preloaded = std::getenv("LD_PRELOAD");
    const char* paths = std::getenv("LD_LIBRARY_PATH");
    Preload p;
    p.preload = (preloaded != nullptr && *preloaded != 0 ? std::string(preloaded) + " " : std::string()) +
                library.substr(slash + 1);
    p.libraryPath = library.substr(0, slash) + (paths != nullptr && *paths != 0 ? ":" + std::string(paths) : "");
    return p;
}

// Files in folder take `bytes` more bytes altogether; every write past them fails with ENOSPC,
// as does a rename onto a name in noRoomFor ("a,b").
void fill(const std::string& folder, long long bytes, const std::string& spared = std::string(),
          const std::string& noRoomFor = std::string());
// Nothing in folder is created, opened for writing, removed, renamed or made writable: EROFS.
void makeReadOnly(const std::string& folder, const std::string& spared = std::string());
// Folder lacks what a local file system has and many network ones do not: unnamed files
// (O_TMPFILE: EOPNOTSUPP) and the exchange of two names (RENAME_EXCHANGE: EINVAL); and, when
// lockError is not 0, every lock on a file there is refused with it (ENOLCK: a lock service
// that is down). Apart from the full or read-only disk above.
void likeANetworkFileSystem(const std::string& folder, int lockError = 0);
// Folder is like a FAT file system's (vfat, exFAT): no unnamed files (EOPNOTSUPP), no exchange
// of two names (EINVAL) and no hard links (EPERM); its locks work.
void likeAFatFileSystem(const std::string& folder);
// The nth rename from now onto path (a rename or an exchange, the path as the system names it;
// 1: the next) fails with code; the others go through.
void refuseRenameOnto(const std::string& path, int code, int nth = 1);
// Folder turns read-only (as makeReadOnly) at the first rename onto the name given, which is
// then refused: a file system that turns read-only between two renames.
void turnReadOnlyAtRenameOnto(const std::string& folder, const std::string& name);
// The process kills itself (SIGKILL) at the n-th call from now of those this library stands
// between (opening, writing, locking, linking, renaming, removing a file; 1: the next); 0: never.
void dieAtCall(long n);
// hook runs once, the first time from now that a listing of a folder comes to its end (readdir
// answers no entry), before that end is answered.
void onListingEnd(void (*hook)());
// The file system as it is.
void clear();

} // namespace fakefs
