#include "GeneratedFiles.hpp"

#include <new>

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

bool isOpenStream(const std::ofstream* stream) { return stream != nullptr && stream->is_open(); }

bool openGeneratorStreams(ProxyGenerator& g, const std::string& folder, const std::string& headerPath,
                          const std::string& sourcePath, const std::string& suffix) {
    dropStreams(g);
    g.headerStream = new (std::nothrow) std::ofstream(headerPath + suffix, std::ios::out | std::ios::trunc);
    g.sourceStream = new (std::nothrow) std::ofstream(sourcePath + suffix, std::ios::out | std::ios::trunc);
    if (isOpenStream(g.headerStream) && isOpenStream(g.sourceStream))
        return true;
    std::ofstream log(folder + getLogFileName(), std::ios::out | std::ios::app);
    if (!isOpenStream(g.headerStream))
        log << "FAILED TO WRITE:" << headerPath << "\n";
    if (!isOpenStream(g.sourceStream))
        log << "FAILED TO WRITE:" << sourcePath << "\n";
    log.close();
    dropStreams(g);
    return false;
}
