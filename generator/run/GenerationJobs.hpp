// One generation run over a list of class jobs: a proxy (with or without the entry points of
// its native methods), an interface implementation or a delegator per class, then the shared
// declaration files, all into one output folder and one batch, with one log. The run's state
// lives in its own context: runs on other threads neither see nor change it. The jobs of a run
// may run on several threads; what they leave (files, log, names, results) is what one thread
// running them one after another leaves.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ClassFileLoader.hpp"
#include "GeneratorOptions.hpp"
#include "files/atomic_write.h"

enum class JobKind { Proxy, Natives, Implementation, Delegator };

struct ClassJob {
    std::string className;                             // dotted
    JobKind kind = JobKind::Proxy;
    bool filtersOn = false;                            // the options' member filters apply
    const std::set<std::string>* excludedMembers = nullptr; // member keys left out; not owned
    bool bytecodeMissing = false;                      // known missing: logged, nothing written
    // When bytecodeMissing: why, as found when the class was picked (the file and what is wrong
    // with it); none, or the location empty, when it is not found at all. Held apart, so that
    // the jobs of a run of many classes take no room for what few of them need.
    std::shared_ptr<const ClassLoadProblem> bytecodeProblem;
};

struct GenerationInput {
    std::string folder;                                // output folder, ending with "/"
    GeneratorOptions options;
    const NameSubstitutionMap* substitutions = nullptr; // not owned; null for none
    // Why the class path was given no JRE home, for the log's line of a java.lang.Object not
    // found without one (the wizard's: no JVM is checked); empty to say nothing more.
    std::string noJreHome;
    std::vector<ClassJob> jobs;                        // in the order to generate
    bool precompiledHeader = true;
    // Threads that run the jobs: 0 for one per core of the machine; never more than there are
    // jobs; 1 runs them on the caller's thread.
    unsigned threads = 0;
};

struct ClassResult {
    std::string className;
    JobKind kind = JobKind::Proxy;
    bool written = false;                              // every file of it replaced (or already held its text)
    std::vector<std::string> files;                    // the paths written (when written; when the commit
                                                       // replaced one of its files and not the other, that one)
    std::vector<std::string> failures;                 // why not, one sentence each
    std::vector<std::string> warnings;                 // what the files leave out
    // The files that could not be written: each keeps the text it had (or stays absent).
    std::vector<std::string> unwritten;
};

struct GenerationResult {
    std::vector<ClassResult> classes;                  // one per job, in job order
    // "defproxies.h" and "defproxies.cpp" hold this run's text. When not, they are what an
    // earlier run left (or absent), and include only what it wrote.
    bool sharedFilesWritten = false;
    bool committed = false;                            // every file of the batch replaced its target
    std::vector<std::string> sharedFailures;           // why the shared files or the commit failed
    // Why java.lang.Object, which every class inherits from, could not be loaded (every file
    // then lacks its members); none when it was.
    std::optional<ClassLoadProblem> platformProblem;
    std::vector<std::string> logLines;                 // what the run wrote to the log
    // Why the log could not be written; the log there (if any) is then an earlier run's.
    nuvix::files::WriteError logError;
    // The shared files and the files of the commit that could not be written: each keeps the
    // text it had (or stays absent).
    std::vector<std::string> unwritten;
    bool ok() const;
};

// Loads java.lang.Object through the class path: none when it loads; otherwise what kept it
// back, where it was found and why it cannot be read, or (no location) that it is not found.
std::optional<ClassLoadProblem> objectProblem();

// The stem of a job's files: "JNIProxy", "JNIImpl" or "JNIDelegator".
const std::string& fileStem(JobKind kind);

// Called before each job with its index (from 0) and the job: the wizard's progress. Always on
// the caller's thread and in job order, whatever threads run the jobs, so that it may touch
// the caller's windows.
using JobStarted = std::function<void(std::size_t index, const ClassJob& job)>;

// Generates every job (one failure does not stop the others), then the shared files, and
// commits the batch. A class path without java.lang.Object is logged and fails the run.
// Exceptions out of one job count as its failure and are logged (a job that runs out of memory
// fails with "out of memory"). One out of the run's own work (memory for its bookkeeping) leaves
// runGeneration before the commit: the batch is dropped, and every file keeps its old text.
GenerationResult runGeneration(const GenerationInput& input, const JobStarted& started = nullptr);
