// The state of one generation run, created by the run and passed down to every generator
// object, writer and type mapping it drives: the options, the user's name substitutions, the
// four generated-name sets that the shared declaration files are written from, the log, the
// batch the files go into, and the failures and warnings to show (a class-load problem becomes
// one of those, or a line of the log, where the load is made).
// Two runs with two contexts share nothing but the class path.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GeneratorOptions.hpp"
#include "files/atomic_write.h"

// Dotted names of what a run wrote and what its files name: the shared declaration files
// declare the first set and include the headers of the other three. A class whose new files
// could not be written and whose old header stays counts as written: the shared declarations
// include what is there (see keepsOldHeader).
struct GeneratedNames {
    std::set<std::string> referencedClassNames;      // classes and array wrappers the files name
    std::set<std::string> proxiedClassNames;
    std::set<std::string> implementedInterfaceNames;
    std::set<std::string> delegatorClassNames;
    void clear();
};

// Whether a class whose new files could not be written keeps a header of an earlier run at
// headerPath, which the shared declarations must then go on including: the files of a project
// (or an output folder) that include it build as they did.
bool keepsOldHeader(const std::string& headerPath);

// Of a warning that a super type is not on the class path: the type, and how the job's loads met
// it. A load meets the miss each time it asks for the type itself, but where only a super type's
// parse asked, only when it parses that super type, which a parse cache does once: a run says
// such a warning only where one of those super types is parsed for the first time in job order.
struct MissingSuperType {
    std::string type;                   // internal name
    bool askedDirectly = false;         // a load of the job asked for the type itself
    std::vector<std::string> askedBy;   // the classes whose parse asked for it
};

class GenerationContext {
public:
    GenerationContext() = default;
    GenerationContext(const GenerationContext&) = delete;
    GenerationContext& operator=(const GenerationContext&) = delete;

    GeneratorOptions options;
    // Not owned; null for none. The run's owner keeps the map alive for the run.
    const NameSubstitutionMap* substitutions = nullptr;
    GeneratedNames names;

    // Why something was not generated or written, and what written files leave out, one
    // sentence each, for the caller to show: a job's for its class, the run's for the shared
    // files. Kept apart from the log, which has lines of its own for them.
    void fail(std::string sentence) { failures_.push_back(std::move(sentence)); }
    void warn(std::string sentence) { warnings_.push_back(std::move(sentence)); }
    void warnOfMissing(std::string sentence, MissingSuperType missing);
    // That the parse of `asker` asked for `type`, which is not on the class path: whether the
    // job warns of it or not, a later job's parse cache would not parse `asker` again.
    void metParsedMiss(std::string asker, std::string type) {
        parsedMisses_.emplace_back(std::move(asker), std::move(type));
    }
    const std::vector<std::string>& failures() const { return failures_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    std::vector<std::string> takeWarnings() { return std::move(warnings_); }
    void clearProblems();

    // The log: one line appended to NUVIX.LOG in folder (which ends with a separator).
    // Logged lines are also kept, in order, for the run's result. While a batch is open the
    // lines are held, and commitBatch replaces the log whole with them (see there).
    void log(const std::string& folder, const std::string& line);
    // The logged lines moved out, for a run's result once its log is written; none are left.
    std::vector<std::string> takeLoggedLines() { return std::move(logged); }
    // Why the log of the last commit could not be written ("path: reason"); empty when it was,
    // or when there was nothing to log.
    const nuvix::files::WriteError& logError() const { return logError_; }

    // The generated files that could not be written (a group that failed, a target the commit
    // did not replace): each keeps what it held, or stays absent.
    const std::vector<std::string>& unwritten() const { return unwritten_; }
    // The targets the last commit did not replace, each with why; the caller says whose they are.
    const std::vector<nuvix::files::WriteError>& commitErrors() const { return commitErrors_; }

    // While a batch is open, generated files are written into it instead of replacing their
    // targets at once: a run of many classes then syncs once, at commit. Dropped (or the
    // context destroyed) without commit, nothing written into it replaces anything.
    void beginBatch(const std::string& folder);
    // Replaces the targets of every group written; logs "FAILED TO WRITE:" + path + ": " +
    // reason and fails with the reason for each one that was not. True without an open batch.
    // Then the log of each folder logged to (and of the batch's folder) is replaced whole by
    // the lines held, as generated files are, or removed when there are none: a log that
    // cannot be written leaves the one there as it was, never an empty or partial one.
    bool commitBatch();

    // The files written from now on include those written before (the shared declarations):
    // in a batch they replace their targets only once every earlier file has, so that they
    // never include a header that is not there.
    void dependOnEarlierFiles();
    // Writes generated files whole, every one of a group or none (through the batch when one
    // is open). On failure logs "FAILED TO WRITE:" + path + ": " + reason for each file that
    // could not be written and fails with the reasons. A file whose text is what it holds
    // already is left alone.
    bool writeFiles(const std::string& folder, const std::vector<nuvix::files::FileText>& files);

    // A job of a run whose jobs run beside each other works in a context of its own: the
    // run's options and substitutions, a batch of its own when the run has one, and a log
    // that keeps its lines back instead of writing them. The run takes each job's part in job
    // order, and so ends as one thread running the jobs one after another leaves it.
    static std::unique_ptr<GenerationContext> forJobOf(const GenerationContext& run);
    // Logs the job's held lines, merges its name sets and moves its pending files to the end of
    // this context's batch. The job's failures and warnings stay
    // with it: they belong to its class's result, less the warnings of missing super types that
    // one thread would not say because earlier jobs parsed the super types that asked for them
    // (MissingSuperType): workers, a parse cache each, parse those again.
    void take(GenerationContext& job);

private:
    bool reportWriteErrors(const std::string& folder, const std::vector<nuvix::files::WriteError>& errors);
    void writeHeldLog();
    std::vector<std::string> failures_;
    std::vector<std::string> warnings_;
    // Each with the index of its sentence in warnings_.
    std::vector<std::pair<std::size_t, MissingSuperType>> missing_;
    // A job's: the class whose parse asked, and the missing type, as metParsedMiss heard them.
    std::vector<std::pair<std::string, std::string>> parsedMisses_;
    // The run's: those of the jobs it has taken.
    std::set<std::pair<std::string, std::string>> takenParsedMisses;
    std::vector<std::string> logged;
    // Lines of a job's log, with their folders, that its run writes when it takes the job.
    bool holdLines = false;
    std::vector<std::pair<std::string, std::string>> heldLines;
    // Lines of a run with a batch, that its commit writes as the log: those of `logged` from
    // commitFrom on, each kept there only, with the index of its folder in commitFolders (a run
    // of many failed classes holds a line for each, and nothing more).
    bool logAtCommit = false;
    std::size_t commitFrom = 0;
    std::vector<std::string> commitFolders;
    std::vector<std::uint32_t> commitLineFolders;
    // The index of a folder in commitFolders, which it joins when it is not there yet.
    std::uint32_t commitFolderIndex(const std::string& folder);
    nuvix::files::WriteError logError_;
    std::vector<std::string> unwritten_;
    std::vector<nuvix::files::WriteError> commitErrors_;
    std::string batchFolder;
    std::unique_ptr<nuvix::files::WriteBatch> batch;
};
