// Replacing files whole or not at all. The new text goes to a temporary file of our own beside
// the target (same folder, so that the rename cannot cross file systems); every write is
// checked, the file is synced, and only then is it renamed over the target. A failure at any
// step leaves the target as it was and removes the temporary file. A target that is a
// symbolic link is either written through (the file it points to is replaced, the link
// stays: the user's own files) or replaced itself (generated files, which never leave their
// folder). A target that exists keeps its permission bits, and its owner and group as far as
// the system lets us set them; one that does not is created with the mode the process's umask
// gives a new file. An existing target that we may not write, or that is read-only, is
// refused, as opening it for writing would be.
//
// Temporary files are named "." + target name + ".nuvix-" + 16 hex digits + "-" + counter +
// ".tmp", the target name cut where the whole would be longer than a folder takes (255 bytes),
// so that every name that fits can be written. The hex digits name the writer's anchor in that
// folder, ".nuvix-" + the same digits + ".lock": a file that comes to its name locked and
// holding a short fixed text that says it is ours (made unnamed, locked and written, then
// named; where the file system makes no unnamed file, made at its name and then locked and
// written, and until it holds its text it proves nothing), that the writer keeps open and
// locked for as long as it has a temporary file there, and removes after the last is renamed
// or dropped. A lock the file system refuses fails the write, saying so. A writer
// killed before its renames leaves its temporary files and its anchor, unlocked: only then may
// they go (see removeLeftovers). The lock, not a process id or a time stamp, tells that a
// writer is at work, so it holds across pid namespaces and whatever the clocks say.
//
// The writers of generated files (writeFiles, WriteBatch) leave a file that already holds
// exactly its new text alone, time stamp and all.
#pragma once
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nuvix::files {

// Why a write failed: the file it concerns and the system's reason. Empty after success.
struct WriteError {
    std::string path;
    std::string reason;
    // The system's error number behind the reason (ENOSPC, EACCES, ...); 0 when the failure is
    // none of the system's (a read-only file, a folder in the way).
    int code = 0;
    // Whether the file system refused to lock a file in the target's folder (code says why):
    // nothing can be written there safely, as no writer could tell this one at work.
    bool lockRefused = false;
    bool failed() const { return !reason.empty(); }
    // "path: reason"
    std::string text() const;
};

// One target being replaced. Create, write (any number of times), then commit; dropping the
// object before commit removes the temporary file and leaves the target untouched.
class Replacement {
public:
    // Whether finish syncs the file itself; a batch leaves that to one sync of the file system.
    enum class Sync { PerFile, Deferred };
    // What a target that is a symbolic link means: the file it points to, or the link itself.
    enum class Links { Follow, Replace };
    explicit Replacement(std::string target, Sync sync = Sync::PerFile, Links links = Links::Follow);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Resolves links and checks the target, then creates the temporary file.
    [[nodiscard]] bool create(WriteError& error);
    [[nodiscard]] bool write(const void* data, std::size_t size, WriteError& error);
    [[nodiscard]] bool write(const std::string& text, WriteError& error) { return write(text.data(), text.size(), error); }
    // Syncs and closes the temporary file; after this only commit or the destructor remain.
    [[nodiscard]] bool finish(WriteError& error);
    // Renames the finished temporary file over the target (finishing it first if need be).
    [[nodiscard]] bool commit(WriteError& error);
    // The same, but the old target is kept aside (under a temporary name of this writer) until
    // the object is dropped, so that revert can put it back: for the first files of a group
    // whose later files may still fail.
    [[nodiscard]] bool commitKeepingOld(WriteError& error);
    // Puts back what commitKeepingOld replaced (where there was no file, removes the new one).
    [[nodiscard]] bool revert(WriteError& error);

    // The path as given, and the file that is really replaced (links followed).
    const std::string& target() const { return given; }
    const std::string& resolvedTarget() const { return resolved; }

    // The anchor of a writer's temporary files in one folder (see above).
    class Anchor;

private:
    void discard();
    std::string given;
    std::string resolved;
    std::string temp;
    int fd = -1;
    // The anchor that proves the temporary file's writer alive, held until the file is renamed
    // or removed; and the process that made the file, so that a child that forked without
    // exec never removes what its parent is writing.
    std::shared_ptr<Anchor> anchor;
    int creator = 0;
    bool finished = false;
    bool committed = false;
    // What revert has to put back: the old file under temp (exchanged with the new one, a
    // second link to it, or moved there before the new one came), no file at all, or nothing
    // it can.
    enum class Kept { Nothing, Aside, NoFile };
    Kept kept = Kept::Nothing;
    bool existed = false;
    bool keepMode = false;
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
    Sync sync = Sync::PerFile;
    Links links = Links::Follow;
};

struct FileText {
    std::string path;
    std::string text;
};

// Many generated files of one run replaced with one sync instead of one per file. A target that
// is a symbolic link is replaced by the new file, never followed. add writes and closes
// each file of a group into its own temporary file beside its target, checking every step; a
// group that fails is dropped whole (its temporary files removed) and the others stay pending.
// commit syncs every file system that holds a pending file (once each) and only then renames
// the temporary files over their targets, group by group in the order added. Should that sync
// fail, nothing is renamed. The files of a group go together (a header and its source): one
// whose rename fails leaves the group's later files as they were and has its earlier ones put
// back, so that a group's targets are all old or all new; files added after
// dependOnEarlier are renamed only when every file before them was. Dropping the batch before
// commit removes every temporary file and leaves every target untouched. After the renames,
// commit also removes what interrupted runs left in those folders (see removeLeftovers),
// looking through each folder once however it is spelled.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // An error for every target that refuses at the start, or the one that stopped the writing.
    [[nodiscard]] bool add(const std::vector<FileText>& files, std::vector<WriteError>& errors);
    // An error for each target not replaced (one held back says which failure held it); a
    // failed rename does not stop the other groups.
    [[nodiscard]] bool commit(std::vector<WriteError>& errors);
    // The files added from now on name those added before (an index of them, a header that
    // includes theirs): they replace their targets only once every earlier one has.
    void dependOnEarlier();
    // Files written and waiting for commit.
    std::size_t pending() const { return waiting.size(); }
    // A folder whose leftovers commit removes though no file of the batch goes there (a run
    // whose files all hold their text already writes nothing).
    void sweep(const std::string& folder);
    // Moves what other holds pending to the end of this batch, which then commits it and
    // removes it when dropped: batches filled beside each other join one in an order of
    // their owner's choosing.
    void take(WriteBatch& other);

private:
    struct Pending {
        std::unique_ptr<Replacement> file;
        bool startsGroup = false;
    };
    std::vector<Pending> waiting;
    // Where the files that depend on all before them begin in waiting; none when past its end.
    std::size_t dependentFrom = static_cast<std::size_t>(-1);
    std::set<std::string> sweepAlso;
};

// Writes every file whole (generated files: a link is replaced, as in a batch): all temporary
// files are written and synced before the first
// rename, so that one that cannot be written leaves every target as it was. Should a rename
// fail after an earlier one succeeded, the earlier files are put back: an error for each file,
// in order, the one that failed with its reason, the others left as they were for it (or, where
// one could not be put back, said so).
[[nodiscard]] bool writeFiles(const std::vector<FileText>& files, WriteError& error);
// The same, with an error for every target that refuses at the start (each is checked before
// anything is written), or the one error that stopped the writing later.
[[nodiscard]] bool writeFiles(const std::vector<FileText>& files, std::vector<WriteError>& errors);
[[nodiscard]] bool writeFile(const std::string& path, const std::string& text, WriteError& error);

// The file a path finally names after following symbolic links (also when that file does not
// exist yet); the path itself when it is no link. Relative link targets are taken from the
// link's folder.
std::string resolveLinks(const std::string& path);

// Removes from folder what writers killed before their renames left there, and nothing else:
// a temporary file goes only when its anchor is there, is a regular file of this user holding
// the anchor's text, and can be locked (its writer, in whatever process or pid namespace, is
// gone); the anchor goes last, once none of its temporary files is left, the folder read again
// while it is locked (a file its writer made after the first look shows then). A name that cannot be
// proven so (a file of the user's own that looks like one, a temporary file without its anchor,
// the names older versions used) is never touched. Answers how many temporary files were
// removed.
std::size_t removeLeftovers(const std::string& folder);
// The same for the temporary files of one target only, for a file in a folder of the user's
// own (the registry file, the settings files): other names there are left alone, and so is an
// anchor that still has temporary files of other targets.
std::size_t removeLeftoversOf(const std::string& target);
// removeLeftoversOf, but once per process and target, and not at all where this process swept
// the whole folder already (a run's batch): for writers that replace one file again and again,
// so that each write does not look through the folder again.
std::size_t removeLeftoversOfOnce(const std::string& target);

} // namespace nuvix::files
