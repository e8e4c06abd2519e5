// One generation run over a list of class jobs.
#include "GenerationJobs.hpp"

#include <antlr/ANTLRException.hpp>

#include "ClassFileLoader.hpp"
#include "Delegator.hpp"
#include "GenerationContext.hpp"
#include "InterfaceImplementation.hpp"
#include "JavaClassName.hpp"
#include "ProxyGenerator.hpp"
#include "StringUtil.hpp"

bool GenerationResult::ok() const {
    if (!sharedFilesWritten || !committed)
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

namespace {

void runJob(GenerationContext& context, const GenerationInput& input, const ClassJob& job, ClassResult& result) {
    // The class's tree and those of its super types come from the shared parse cache, whose
    // reference counts are not atomic: a run on another thread waits for this class.
    const ClassPathLock treesInUse;
    const std::string& folder = input.folder;
    if (job.bytecodeMissing) {
        context.log(folder, "MISSING BYTECODE: " + job.className);
        result.failures.push_back(job.className + ": not found on the class path");
        return;
    }
    try {
        ProxyGenerator generator(context, job.className);
        generator.filtersOn = job.filtersOn;
        generator.excludedMemberSet = job.excludedMembers;
        generator.setImplementNatives(job.kind == JobKind::Natives);
        switch (job.kind) {
        case JobKind::Implementation:
            result.written = writeInterfaceImpl(generator, folder, input.precompiledHeader);
            break;
        case JobKind::Delegator:
            result.written = writeDelegator(generator, folder, input.precompiledHeader);
            break;
        default:
            result.written = generator.writeProxy(folder, input.precompiledHeader);
            break;
        }
        result.failures = generator.failures;
        result.warnings = generator.warnings;
        if (!result.written && result.failures.empty())
            result.failures.push_back(job.className + ": not written");
    } catch (const std::exception& e) {
        context.log(folder, "FAILED TO GENERATE: " + job.className + ": " + e.what());
        result.failures.push_back(job.className + ": " + e.what());
        result.written = false;
    } catch (const antlr::ANTLRException& e) {
        context.log(folder, "FAILED TO GENERATE: " + job.className + ": " + e.getMessage());
        result.failures.push_back(job.className + ": " + e.getMessage());
        result.written = false;
    }
    if (result.written) {
        const JavaClassName name(job.className);
        result.files = {folder + name.fileName(fileStem(job.kind), ".h"), folder + name.fileName(fileStem(job.kind), ".cpp")};
    }
}

} // namespace

GenerationResult runGeneration(const GenerationInput& input, const JobStarted& started) {
    GenerationContext context;
    context.options = input.options;
    context.substitutions = input.substitutions;
    // Every file of the run is synced once, at commit, instead of one by one.
    context.beginBatch(input.folder);

    GenerationResult result;
    result.classes.reserve(input.jobs.size());
    for (std::size_t i = 0; i < input.jobs.size(); ++i) {
        const ClassJob& job = input.jobs[i];
        if (started)
            started(i, job);
        ClassResult& r = result.classes.emplace_back();
        r.className = job.className;
        r.kind = job.kind;
        runJob(context, input, job, r);
    }
    try {
        result.sharedFilesWritten =
            generateDefProxies(context, input.folder, input.precompiledHeader, &result.sharedFailures);
    } catch (const std::exception& e) {
        context.log(input.folder, std::string("FAILED TO GENERATE: defproxies: ") + e.what());
        result.sharedFailures.push_back(std::string("defproxies: ") + e.what());
    }
    // A target that could not be replaced is logged by the commit.
    result.committed = context.commitBatch(&result.sharedFailures);
    result.logLines = context.loggedLines();
    return result;
}
