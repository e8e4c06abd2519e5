// The generators' output files, written whole through the shared writer, and their log.
#include "GeneratedFiles.hpp"

#include <fstream>
#include <sstream>

#include "ClassFileLoader.hpp"
#include "ProxyGenerator.hpp"

void appendLogLine(const std::string& folder, const std::string& line) {
    std::ofstream log(folder + getLogFileName(), std::ios::out | std::ios::app);
    log << line << "\n";
}

void dropStreams(ProxyGenerator& g) {
    delete g.sourceStream;
    g.sourceStream = nullptr;
    delete g.headerStream;
    g.headerStream = nullptr;
}

void startTexts(ProxyGenerator& g) {
    dropStreams(g);
    g.headerStream = new std::ostringstream;
    g.sourceStream = new std::ostringstream;
}

std::string textOf(const std::ostream* stream) {
    const auto* text = dynamic_cast<const std::ostringstream*>(stream);
    return text != nullptr ? text->str() : std::string();
}

namespace {

thread_local GenerationBatch* currentBatch = nullptr;

bool reportWriteErrors(const std::string& folder, const std::vector<nuvix::files::WriteError>& errors,
                       std::vector<std::string>* reasons) {
    for (const nuvix::files::WriteError& e : errors) {
        appendLogLine(folder, "FAILED TO WRITE:" + e.path);
        if (reasons != nullptr)
            reasons->push_back("cannot write " + e.text());
    }
    return errors.empty();
}

} // namespace

bool writeGeneratedFiles(const std::string& folder, const std::vector<nuvix::files::FileText>& files,
                         std::vector<std::string>* reasons) {
    std::vector<nuvix::files::WriteError> errors;
    const bool ok = currentBatch != nullptr ? currentBatch->files().add(files, errors)
                                            : nuvix::files::writeFiles(files, errors);
    if (ok)
        return true;
    reportWriteErrors(folder, errors, reasons);
    return false;
}

GenerationBatch::GenerationBatch(std::string folder) : folder(std::move(folder)), outer(currentBatch) {
    currentBatch = this;
}

GenerationBatch::~GenerationBatch() { currentBatch = outer; }

bool GenerationBatch::commit(std::vector<std::string>* reasons) {
    std::vector<nuvix::files::WriteError> errors;
    if (batch.commit(errors))
        return true;
    reportWriteErrors(folder, errors, reasons);
    return false;
}

std::string loadProblemLine(const ClassLoadProblem& problem) {
    const std::string name = replaceChar(problem.className, '/', '.');
    if (problem.notFound())
        return "MISSING BYTECODE: " + name;
    return "UNREADABLE BYTECODE: " + name + ": " + problem.location + ": " + problem.reason;
}
