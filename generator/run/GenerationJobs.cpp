// One generation run over a list of class jobs.
#include "GenerationJobs.hpp"

#include <antlr/ANTLRException.hpp>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include <sys/resource.h>

#include "ClassFileLoader.hpp"
#include "Delegator.hpp"
#include "GeneratedFiles.hpp"
#include "GenerationContext.hpp"
#include "InterfaceImplementation.hpp"
#include "JavaClassName.hpp"
#include "JdkLayout.hpp"
#include "ProxyGenerator.hpp"
#include "StringUtil.hpp"
#include "TypeMapping.hpp"
#include "text/shown.h"

bool GenerationResult::ok() const {
    if (!sharedFilesWritten || !committed || platformProblem)
        return false;
    for (const ClassResult& c : classes)
        if (!c.written)
            return false;
    return true;
}

const std::string& fileStem(JobKind kind) {
    switch (kind) {
    case JobKind::Implementation:
        return nameStems::JNIImpl;
    case JobKind::Delegator:
        return nameStems::JNIDelegator;
    default:
        return nameStems::JNIProxy;
    }
}

const char* const outOfMemory = "out of memory";

namespace {

// The text of an exception for a message: "out of memory" rather than the library's name for it.
std::string reasonOf(const std::exception& e) {
    return dynamic_cast<const std::bad_alloc*>(&e) != nullptr ? std::string(outOfMemory) : std::string(e.what());
}

// Every class inherits java.lang.Object's members: without it each proxy lacks them, which the
// jobs tell only as a warning of their own. Said once for the run, in the log, with what was
// wrong where it was found, with the runtime image that could not be read, with why there is no
// JRE home when the caller says, or with what the JRE home lacks (no such folder, no platform
// classes in it).
std::optional<ClassLoadProblem> checkPlatform(GenerationContext& context, const GenerationInput& input) {
    const std::string& folder = input.folder;
    std::optional<ClassLoadProblem> problem = objectProblem();
    if (!problem)
        return problem;
    std::string line;
    if (problem->notFound()) {
        const std::vector<std::string> images = unreadableImages();
        const std::string home = classPathJreHome();
        if (!images.empty()) {
            const std::size_t colon = images.front().find(": ");
            problem->location = images.front().substr(0, colon);
            problem->reason = images.front().substr(colon + 2);
        } else if (home.empty() && !input.noJreHome.empty()) {
            line = loadProblemLine(*problem) + ": " + input.noJreHome;
        } else if (const std::string missing = nuvix::jdk::platformClassesMissing(home); !missing.empty()) {
            line = loadProblemLine(*problem) + ": not found under the JRE home " + text::shownPath(home) + ": " +
                   missing + ", nor on the class path";
        }
    }
    context.log(folder, line.empty() ? loadProblemLine(*problem) : line);
    return problem;
}

// What an exception out of a job's generation leaves: only its own reason, in the log and as the
// job's failure.
void failJob(GenerationContext& context, const std::string& folder, const std::string& className,
             const std::string& reason) {
    context.clearProblems();
    context.log(folder, "FAILED TO GENERATE: " + className + ": " + reason);
    context.fail(className + ": " + reason);
}

// Generates one job's files; why not, and what they leave out, go to the job's context.
bool generateJob(GenerationContext& context, const GenerationInput& input, const ClassJob& job) {
    const std::string& folder = input.folder;
    // A name that generated C++ cannot hold is refused before anything is loaded or written:
    // files written under it would not build.
    const std::optional<std::string> refused = classNameProblem(TypeNaming{context.substitutions}, job.className);
    if (refused) {
        const std::string shown = printableText(job.className);
        context.log(folder, "FAILED TO GENERATE: " + shown + ": " + *refused);
        context.fail(shown + ": " + *refused);
        return false;
    }
    if (job.bytecodeMissing) {
        // A class refused for a super-type cycle is marked missing by the wizard too: the log
        // says which cycle, as for a job that loads it.
        if (const std::optional<ClassLoadProblem> cycle = superTypeCycleOf(job.className)) {
            context.log(folder, loadProblemLine(*cycle));
            context.fail(cycle->text());
            return false;
        }
        // A class that is there and cannot be read is said so, with its file and reason.
        ClassLoadProblem problem = job.bytecodeProblem != nullptr ? *job.bytecodeProblem : ClassLoadProblem();
        problem.className = JavaClassName(job.className).internal();
        context.log(folder, loadProblemLine(problem));
        context.fail(problem.text());
        return false;
    }
    bool written = false;
    try {
        ProxyGenerator generator(context, job.className);
        generator.setFiltersOn(job.filtersOn);
        generator.setExcludedMembers(job.excludedMembers);
        generator.setImplementNatives(job.kind == JobKind::Natives);
        switch (job.kind) {
        case JobKind::Implementation:
            written = writeInterfaceImpl(generator, folder, input.precompiledHeader);
            break;
        case JobKind::Delegator:
            written = writeDelegator(generator, folder, input.precompiledHeader);
            break;
        default:
            written = generator.writeProxy(folder, input.precompiledHeader);
            break;
        }
        if (!written && context.failures().empty())
            context.fail(job.className + ": not written");
    } catch (const std::bad_alloc&) {
        // Saying so here would take memory that is not there: the job ends unfinished, its
        // context and files go, and the run says why once the jobs are done (Unfinished).
        throw;
    } catch (const std::exception& e) {
        failJob(context, folder, job.className, e.what());
        written = false;
    } catch (const antlr::ANTLRException& e) {
        failJob(context, folder, job.className, e.getMessage());
        written = false;
    } catch (...) {
        // A worker thread must not end the process: whatever it is, it is this job's failure.
        failJob(context, folder, job.className, "unknown error");
        written = false;
    }
    return written;
}

void runJob(GenerationContext& context, const GenerationInput& input, const ClassJob& job, ClassResult& result) {
    const std::string& folder = input.folder;
    result.written = generateJob(context, input, job);
    result.failures = context.failures();
    result.warnings = context.warnings();
    result.unwritten = context.unwritten();
    if (result.written) {
        const JavaClassName name(job.className);
        result.files = {folder + name.fileName(fileStem(job.kind), ".h"), folder + name.fileName(fileStem(job.kind), ".cpp")};
    }
}

// Takes a finished job's part into the run, in job order: of its warnings its class keeps
// those the taking leaves (see GenerationContext::take).
void takeJob(GenerationContext& run, GenerationContext& job, ClassResult& result) {
    run.take(job);
    result.warnings = job.takeWarnings();
}

// Runs job `index` in a context of its own, which the run takes afterwards.
std::unique_ptr<GenerationContext> runJobApart(const GenerationContext& run, const GenerationInput& input,
                                               std::size_t index, GenerationResult& result) {
    std::unique_ptr<GenerationContext> context = GenerationContext::forJobOf(run);
    runJob(*context, input, input.jobs[index], result.classes[index]);
    return context;
}

// Jobs that ended without even their failure noted: out of memory for the job's context, for
// the words of its failure, or for taking it into the run. Noting one takes no memory and keeps
// no exception alive: with memory short, the exceptions themselves live in the runtime's small
// emergency pool, and holding one per failed job would exhaust it, which ends the process.
// Each is said, with its class, once the jobs are done and what they held is free again. Their
// files went with their contexts, unless only the log's share of the taking failed: then they
// are written, and the shared declarations name them.
class Unfinished {
public:
    explicit Unfinished(std::size_t jobs) : reasons(jobs, Reason::None), texts(jobs) {}
    // Call inside the handler of what ended the job.
    void note(std::size_t index) noexcept {
        Reason& reason = reasons[index];
        reason = Reason::Unknown;
        try {
            throw;
        } catch (const std::bad_alloc&) {
            reason = Reason::OutOfMemory;
        } catch (const std::exception& e) {
            try {
                texts[index] = e.what();
                reason = Reason::Text;
            } catch (...) {
                reason = Reason::OutOfMemory;
            }
        } catch (...) {
        }
    }
    void say(GenerationContext& run, const std::string& folder, GenerationResult& result) const {
        for (std::size_t i = 0; i < reasons.size(); ++i) {
            if (reasons[i] == Reason::None)
                continue;
            const std::string reason = reasons[i] == Reason::OutOfMemory ? std::string(outOfMemory)
                                       : reasons[i] == Reason::Text      ? texts[i]
                                                                         : std::string("unknown error");
            ClassResult& failed = result.classes[i];
            failed.written = false;
            failed.files.clear();
            failed.failures = {failed.className + ": " + reason};
            run.log(folder, "FAILED TO GENERATE: " + failed.className + ": " + reason);
        }
    }

private:
    enum class Reason : unsigned char { None, OutOfMemory, Text, Unknown };
    std::vector<Reason> reasons;
    std::vector<std::string> texts; // for Text: what the exception said
};

// The address space one worker takes beyond the first: its stack, its allocator arena and its
// parse cache.
constexpr rlim_t workerAddressSpace = rlim_t(96) << 20;
// The file descriptors one worker may hold at once, and its share of those the archive cache
// and the standard streams take.
constexpr rlim_t workerDescriptors = 6;

std::size_t workerCount(const GenerationInput& input) {
    std::size_t wanted = input.threads != 0 ? input.threads : std::max(1u, std::thread::hardware_concurrency());
    // Under a limit of address space, workers past what it has room for only make every class
    // run out of memory (and slowly, each allocation failing its way through the allocator):
    // fewer workers do the same work.
    struct rlimit space;
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY)
        wanted = std::max<std::size_t>(1, std::min<std::size_t>(wanted, space.rlim_cur / workerAddressSpace));
    // Under a limit of open files (ulimit -n) each worker needs a few at once (an archive entry
    // being read, a file being written, the log) beside the standard streams and the archives
    // kept open: workers past that fail their classes with "Too many open files".
    struct rlimit files;
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
        wanted = std::max<std::size_t>(1, std::min<std::size_t>(wanted, files.rlim_cur / workerDescriptors));
    return std::min(wanted, input.jobs.size());
}

// The jobs on worker threads. Workers take jobs in job order; the caller's thread lets a job
// start only when a worker is free for it, calling `started` first, so that the progress it
// shows follows the work. What a job leaves is taken by the run in job order, as soon as every
// job before it is done: the log grows in the order one thread would write it.
class Workers {
public:
    Workers(GenerationContext& run, const GenerationInput& input, GenerationResult& result, Unfinished& unfinished,
            std::size_t count)
        : runContext(run), input(input), result(result), unfinished(unfinished),
          treeBudget(std::max<std::size_t>(128, defaultParseCacheBudget / count)), finishedJobs(input.jobs.size()), done(input.jobs.size(), false) {}

    // False when not one worker thread could be started; nothing was run then.
    bool runAll(std::size_t count, const JobStarted& started) {
        const std::size_t jobs = input.jobs.size();
        threads.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            try {
                threads.emplace_back([this] { work(); });
            } catch (...) {
                break; // no thread or no memory for one: fewer threads, the same work
            }
        }
        if (threads.empty())
            return false;
        const std::size_t workers = threads.size();
        // Whatever `started` throws ends the run as it would on one thread: no job starts
        // after it, the workers finish what they hold, and the caller gets the exception.
        std::exception_ptr failure;
        for (std::size_t i = 0; i < jobs; ++i) {
            if (started) {
                std::unique_lock<std::mutex> hold(lock);
                changed.wait(hold, [&] { return i < finished + workers || stopping; });
                if (stopping)
                    break; // a worker met what ends the run
                hold.unlock();
                try {
                    started(i, input.jobs[i]);
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            {
                const std::lock_guard<std::mutex> hold(lock);
                if (failure)
                    stopping = true;
                else
                    released = started ? i + 1 : jobs;
            }
            changed.notify_all();
            if (!started || failure)
                break;
        }
        for (std::thread& t : threads)
            t.join();
        if (failure)
            std::rethrow_exception(failure);
        if (fatal)
            std::rethrow_exception(fatal);
        return true;
    }

private:
    void work() {
        try {
            workOnJobs();
        } catch (...) {
            // Not even the worker's cache could be made: the run ends as below.
            stop(std::current_exception());
        }
    }

    // Records what ends the run; no job is released after it.
    void stop(std::exception_ptr error) {
        {
            const std::lock_guard<std::mutex> hold(lock);
            if (!fatal)
                fatal = error;
            stopping = true;
        }
        changed.notify_all();
    }

    void workOnJobs() {
        // Trees of a cache of this worker's own: their reference counts are touched on this
        // thread alone, so no lock is needed, and workers of other runs do not wait for this one.
        const ParseCacheScope ownTrees(treeBudget);
        const std::size_t jobs = input.jobs.size();
        for (;;) {
            std::size_t index;
            {
                std::unique_lock<std::mutex> hold(lock);
                changed.wait(hold, [&] { return next < released || next >= jobs || stopping; });
                if (next >= released || fatal)
                    return;
                index = next++;
            }
            // Nothing may leave a worker thread (that would end the process). A failure of a
            // job, or of its taking, is that job's; anything else ends the run: no job starts
            // after it, and the caller gets it once the workers are done, with nothing of the
            // run committed.
            try {
                std::unique_ptr<GenerationContext> job;
                try {
                    job = runJobApart(runContext, input, index, result);
                } catch (...) {
                    unfinished.note(index);
                }
                const std::lock_guard<std::mutex> hold(takeLock);
                finishedJobs[index] = std::move(job);
                done[index] = true;
                while (taken < jobs && done[taken]) {
                    if (finishedJobs[taken] != nullptr) {
                        try {
                            takeJob(runContext, *finishedJobs[taken], result.classes[taken]);
                        } catch (...) {
                            // No room for its files in the run's batch: they go with its context.
                            unfinished.note(taken);
                        }
                    }
                    finishedJobs[taken].reset();
                    ++taken;
                }
            } catch (...) {
                stop(std::current_exception());
            }
            {
                const std::lock_guard<std::mutex> hold(lock);
                ++finished;
            }
            changed.notify_all();
        }
    }

    GenerationContext& runContext;
    const GenerationInput& input;
    GenerationResult& result;
    Unfinished& unfinished;
    std::vector<std::thread> threads;
    // The trees each worker keeps: every worker parses the super types that many classes
    // share, and its share of one cache's budget is enough for them; more only costs memory
    // (and the time to fault it in).
    const std::size_t treeBudget;

    std::mutex lock; // the counts below
    std::condition_variable changed;
    std::size_t released = 0; // jobs that may start
    std::size_t next = 0;     // the next job a worker takes
    std::size_t finished = 0; // jobs done, in any order
    bool stopping = false;    // no more jobs are released
    std::exception_ptr fatal; // what ended the run in a worker

    std::mutex takeLock; // the run's context and the finished jobs it has not taken yet
    std::vector<std::unique_ptr<GenerationContext>> finishedJobs;
    std::vector<bool> done;
    std::size_t taken = 0;
};

// Each file the commit did not replace fails the class it belongs to: its other file, when
// replaced, stays among its files, and it is said with the reason as a write that failed
// earlier is. What belongs to no class is the shared files'.
void takeCommitErrors(const std::vector<nuvix::files::WriteError>& errors, const GenerationInput& input,
                      GenerationResult& result) {
    if (errors.empty())
        return;
    std::map<std::string, std::size_t> owners;
    for (std::size_t i = 0; i < input.jobs.size(); ++i) {
        const JavaClassName name(input.jobs[i].className);
        for (const char* extension : {".h", ".cpp"})
            owners.emplace(input.folder + name.fileName(fileStem(input.jobs[i].kind), extension), i);
    }
    for (const nuvix::files::WriteError& e : errors) {
        const auto owner = owners.find(e.path);
        if (owner == owners.end()) {
            if (e.path == input.folder + defProxiesHeaderName || e.path == input.folder + defProxiesSourceName)
                result.sharedFilesWritten = false;
            result.sharedFailures.push_back("cannot write " + e.text());
            continue;
        }
        ClassResult& c = result.classes[owner->second];
        c.written = false;
        c.files.erase(std::remove(c.files.begin(), c.files.end(), e.path), c.files.end());
        c.unwritten.push_back(e.path);
        c.failures.push_back("cannot write " + e.text());
    }
}

} // namespace

std::optional<ClassLoadProblem> objectProblem() {
    const std::string object = "java/lang/Object";
    ClassLoadProblems problems;
    {
        // The tree may be the shared cache's, whose count other runs' threads change too: it is
        // taken and dropped under the class path's lock.
        const ClassPathLock sharedTrees;
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, object, std::string(), problems);
        if (tree)
            return std::nullopt;
    }
    ClassLoadProblem problem{object, std::string(), std::string()};
    for (const ClassLoadProblem& p : problems.all())
        if (p.className == object && !p.notFound())
            problem = p;
    return problem;
}

GenerationResult runGeneration(const GenerationInput& input, const JobStarted& started) {
    GenerationContext context;
    context.options = input.options;
    context.substitutions = input.substitutions;
    // Every file of the run is synced once, at commit, instead of one by one.
    context.beginBatch(input.folder);

    GenerationResult result;
    if (!input.jobs.empty())
        result.platformProblem = checkPlatform(context, input);
    result.classes.resize(input.jobs.size());
    for (std::size_t i = 0; i < input.jobs.size(); ++i) {
        result.classes[i].className = input.jobs[i].className;
        result.classes[i].kind = input.jobs[i].kind;
    }
    const std::size_t workers = workerCount(input);
    Unfinished unfinished(input.jobs.size());
    bool done = false;
    if (workers > 1) {
        Workers pool(context, input, result, unfinished, workers);
        done = pool.runAll(workers, started);
    }
    if (!done) {
        const ParseCacheScope ownTrees;
        for (std::size_t i = 0; i < input.jobs.size(); ++i) {
            if (started)
                started(i, input.jobs[i]);
            try {
                std::unique_ptr<GenerationContext> job = runJobApart(context, input, i, result);
                takeJob(context, *job, result.classes[i]);
            } catch (...) {
                unfinished.note(i);
            }
        }
    }
    unfinished.say(context, input.folder, result);
    try {
        result.sharedFilesWritten = generateDefProxies(context, input.folder, input.precompiledHeader);
    } catch (const std::exception& e) {
        context.log(input.folder, "FAILED TO GENERATE: defproxies: " + reasonOf(e));
        context.fail("defproxies: " + reasonOf(e));
    }
    // A target that could not be replaced is logged by the commit, and is its class's failure.
    result.sharedFailures = context.failures();
    result.committed = context.commitBatch();
    takeCommitErrors(context.commitErrors(), input, result);
    result.logLines = context.takeLoggedLines();
    result.logError = context.logError();
    result.unwritten = context.unwritten();
    return result;
}
