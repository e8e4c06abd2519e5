// The generator job: its texts and the first step of every writer; writeProxy runs a ProxyWriter.
#include "ProxyGenerator.hpp"

#include "ClassFileLoader.hpp"
#include "GeneratedFiles.hpp"
#include "ProxyWriter.hpp"

ProxyGenerator::ProxyGenerator(GenerationContext& context, const std::string& name)
    : model_(name, &context.options.filter), implementNatives(false), context_(&context)
{
}

ProxyGenerator::~ProxyGenerator() = default;

antlr::RefAST ProxyGenerator::loadOrFail(const std::string& folder, ClassFileLoader& loader,
                                         ClassLoadProblems& problems)
{
    dropTexts();
    clearProblems();
    forgetReferences();
    antlr::RefAST tree = model_.loadTree(loader, problems);
    // The parse asks for every super type, each job kind alike: the run needs to know which
    // misses a later job's load would no longer meet.
    for (const ClassLoadProblem& p : problems.all())
        if (p.notFound() && !p.askedBy.empty())
            context_->metParsedMiss(p.askedBy, p.className);
    if (tree)
        return tree;
    // The run tells the user to see the log: say why this class has no files.
    const std::string& className = model_.name();
    const JavaClassName name(className);
    bool said = false;
    for (const ClassLoadProblem& p : problems.all()) {
        if (JavaClassName(p.className) != name)
            continue;
        context_->log(folder, loadProblemLine(p));
        fail(p.text());
        said = true;
    }
    if (!said) {
        context_->log(folder, "MISSING BYTECODE: " + className);
        fail(className + ": not found on the class path");
    }
    return tree;
}

void ProxyGenerator::startTexts()
{
    dropTexts();
    headerText = newText();
    sourceText = newText();
    headerStream = headerText.get();
    sourceStream = sourceText.get();
}

void ProxyGenerator::dropTexts()
{
    headerStream = nullptr;
    sourceStream = nullptr;
    sourceText.reset();
    headerText.reset();
}

bool ProxyGenerator::writeProxy(const std::string& folder, bool precompiledHeader)
{
    return ProxyWriter(*this).write(folder, precompiledHeader);
}
