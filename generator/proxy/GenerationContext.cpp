// The state of one generation run.
#include "GenerationContext.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace {

// The log of a folder; a folder given with its separator gets no second one.
std::string logIn(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder + logFileBaseName : logFilePath(folder);
}

} // namespace

void GeneratedNames::clear() {
    referencedClassNames.clear();
    proxiedClassNames.clear();
    implementedInterfaceNames.clear();
    delegatorClassNames.clear();
}

void GenerationContext::log(const std::string& folder, const std::string& line) {
    logged.push_back(line);
    if (holdLines) {
        heldLines.emplace_back(folder, line);
        return;
    }
    if (logAtCommit) {
        commitLineFolders.push_back(commitFolderIndex(folder));
        return;
    }
    std::ofstream file(logFilePath(folder), std::ios::out | std::ios::app);
    file << line << "\n";
}

void GenerationContext::warnOfMissing(std::string sentence, MissingSuperType missing) {
    warnings_.push_back(std::move(sentence));
    missing_.emplace_back(warnings_.size() - 1, std::move(missing));
}

void GenerationContext::clearProblems() {
    failures_.clear();
    warnings_.clear();
    missing_.clear();
}

bool GenerationContext::reportWriteErrors(const std::string& folder,
                                          const std::vector<nuvix::files::WriteError>& errors) {
    for (const nuvix::files::WriteError& e : errors) {
        // The line begins as it always has ("FAILED TO WRITE:" and the path); the reason follows,
        // as the command line says it: a log that only names the file leaves the user guessing.
        log(folder, "FAILED TO WRITE:" + e.text());
        fail("cannot write " + e.text());
    }
    return errors.empty();
}

void GenerationContext::beginBatch(const std::string& folder) {
    batchFolder = folder;
    batch = std::make_unique<nuvix::files::WriteBatch>();
    logAtCommit = true;
    commitFrom = logged.size();
    commitFolders.clear();
    commitLineFolders.clear();
    logError_ = nuvix::files::WriteError();
    // What killed runs left there goes at commit, also when no file needs writing again.
    batch->sweep(folder);
}

bool GenerationContext::commitBatch() {
    if (batch == nullptr)
        return true;
    std::unique_ptr<nuvix::files::WriteBatch> open = std::move(batch);
    std::vector<nuvix::files::WriteError> errors;
    bool ok = open->commit(errors);
    if (!ok) {
        for (const nuvix::files::WriteError& e : errors)
            unwritten_.push_back(e.path);
        ok = reportWriteErrors(batchFolder, errors);
    }
    commitErrors_ = std::move(errors);
    writeHeldLog();
    return ok;
}

void GenerationContext::dependOnEarlierFiles() {
    if (batch != nullptr)
        batch->dependOnEarlier();
}

bool keepsOldHeader(const std::string& headerPath) {
    struct stat st;
    return ::stat(headerPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::uint32_t GenerationContext::commitFolderIndex(const std::string& folder) {
    const std::size_t known = std::find(commitFolders.begin(), commitFolders.end(), folder) - commitFolders.begin();
    if (known == commitFolders.size())
        commitFolders.push_back(folder);
    return static_cast<std::uint32_t>(known);
}

void GenerationContext::writeHeldLog() {
    if (!logAtCommit)
        return;
    logAtCommit = false;
    // The batch's folder, whose log goes when nothing was logged; a run always names one.
    std::vector<std::uint32_t> folders;
    if (!batchFolder.empty())
        folders.push_back(commitFolderIndex(batchFolder));
    for (std::uint32_t f = 0; f < commitFolders.size(); ++f)
        if (std::find(folders.begin(), folders.end(), f) == folders.end())
            folders.push_back(f);
    for (const std::uint32_t folder : folders) {
        // The text is made once, at its size: the lines are all the run holds of its failures.
        std::size_t size = 0;
        for (std::size_t i = 0; i < commitLineFolders.size(); ++i)
            if (commitLineFolders[i] == folder)
                size += logged[commitFrom + i].size() + 1;
        const std::string path = logIn(commitFolders[folder]);
        if (size == 0) {
            // Nothing went wrong: no log of an earlier run stays to tell otherwise. A folder in
            // its place is the user's.
            struct stat st;
            if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
                ::unlink(path.c_str());
            continue;
        }
        std::vector<nuvix::files::FileText> log(1);
        log.front().path = path;
        std::string& text = log.front().text;
        text.reserve(size);
        for (std::size_t i = 0; i < commitLineFolders.size(); ++i)
            if (commitLineFolders[i] == folder)
                text.append(logged[commitFrom + i]).push_back('\n');
        nuvix::files::WriteError error;
        if (!nuvix::files::writeFiles(log, error) && !logError_.failed())
            logError_ = error;
    }
    commitFolders.clear();
    commitLineFolders.clear();
}

bool GenerationContext::writeFiles(const std::string& folder, const std::vector<nuvix::files::FileText>& files) {
    std::vector<nuvix::files::WriteError> errors;
    const bool ok = batch != nullptr ? batch->add(files, errors) : nuvix::files::writeFiles(files, errors);
    if (ok)
        return true;
    // A group fails whole: none of its files replaces its target.
    for (const nuvix::files::FileText& f : files)
        unwritten_.push_back(f.path);
    reportWriteErrors(folder, errors);
    return false;
}

std::unique_ptr<GenerationContext> GenerationContext::forJobOf(const GenerationContext& run) {
    auto job = std::make_unique<GenerationContext>();
    job->options = run.options;
    job->substitutions = run.substitutions;
    job->holdLines = true;
    if (run.batch != nullptr)
        job->beginBatch(run.batchFolder);
    return job;
}

void GenerationContext::take(GenerationContext& job) {
    // The files first, whole or not at all (out of memory), then the names, which need no
    // memory: the shared declarations never name a header that is not written.
    // A job has a batch only when its run had one open: the run commits it after every job.
    if (job.batch != nullptr && batch != nullptr)
        batch->take(*job.batch);
    names.referencedClassNames.merge(job.names.referencedClassNames);
    names.proxiedClassNames.merge(job.names.proxiedClassNames);
    names.implementedInterfaceNames.merge(job.names.implementedInterfaceNames);
    names.delegatorClassNames.merge(job.names.delegatorClassNames);
    for (const auto& [folder, line] : job.heldLines)
        log(folder, line);
    job.heldLines.clear();
    // Each super type whose parse met the miss is parsed by the first job in job order that
    // loads it, as one cache would; a job on a worker whose cache lacks it parses it again.
    if (!job.missing_.empty()) {
        std::vector<bool> dropped(job.warnings_.size(), false);
        for (const auto& [sentence, missing] : job.missing_) {
            bool warned = missing.askedDirectly;
            for (const std::string& asker : missing.askedBy)
                warned = warned || takenParsedMisses.count({asker, missing.type}) == 0;
            dropped[sentence] = !warned;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < job.warnings_.size(); ++i) {
            if (dropped[i])
                continue;
            if (kept != i)
                job.warnings_[kept] = std::move(job.warnings_[i]);
            ++kept;
        }
        job.warnings_.resize(kept);
        job.missing_.clear();
    }
    for (auto& miss : job.parsedMisses_)
        takenParsedMisses.insert(std::move(miss));
    job.parsedMisses_.clear();
}
