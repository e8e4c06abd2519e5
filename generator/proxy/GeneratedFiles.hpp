// The output files of the writers that a generator object drives (its header and source
// texts, made in memory and written whole at the end) and the generation log beside them.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "files/atomic_write.h"

class ProxyGenerator;
struct ClassLoadProblem;

// Appends one line to the log in folder (which ends with a path separator).
void appendLogLine(const std::string& folder, const std::string& line);

// Deletes the generator's streams and leaves it without any.
void dropStreams(ProxyGenerator& generator);
// Gives the generator fresh, empty header and source texts to write into.
void startTexts(ProxyGenerator& generator);
// The text written into one of those streams so far.
std::string textOf(const std::ostream* stream);
// That text moved out of the stream (which is left empty): a proxy's text runs to tens of KiB.
std::string takeText(std::ostream* stream);
// Gives a text that was written out back for the next texts to reuse its room.
void recycleText(std::string&& text);

// Writes generated files whole, every one or none: each replaces its old file only when all
// were written (see files/atomic_write.h). On failure logs "FAILED TO WRITE:" + path for each
// file that could not be written (in the order given) and adds the reasons to `reasons`
// (may be null).
bool writeGeneratedFiles(const std::string& folder, const std::vector<nuvix::files::FileText>& files,
                         std::vector<std::string>* reasons);

// While one of these lives (on this thread), writeGeneratedFiles writes each group of files
// into the batch instead of replacing its targets at once: a run of many classes then syncs
// once at commit instead of once per file. A group that cannot be written fails as before;
// commit renames them all and logs "FAILED TO WRITE:" + path for each target not replaced.
// Dropped without commit, nothing of the run replaces anything.
class GenerationBatch {
public:
    explicit GenerationBatch(std::string folder);
    ~GenerationBatch();
    GenerationBatch(const GenerationBatch&) = delete;
    GenerationBatch& operator=(const GenerationBatch&) = delete;

    nuvix::files::WriteBatch& files() { return batch; }
    // Replaces the targets of every group written; adds a reason for each one that was not.
    bool commit(std::vector<std::string>* reasons);

private:
    std::string folder;
    nuvix::files::WriteBatch batch;
    GenerationBatch* outer;
};

// The log line of a class that could not be loaded: "MISSING BYTECODE: " + name when it is not
// on the class path, "UNREADABLE BYTECODE: " + name, the file and the reason when it is damaged.
std::string loadProblemLine(const ClassLoadProblem& problem);
