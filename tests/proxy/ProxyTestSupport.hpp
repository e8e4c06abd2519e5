// Shared set-up of the proxy generator tests: the class path over the fixtures and the JDK's
// java.base, temporary folders, file reading, and a generator's output.
#pragma once
#include "ClassFileLoader.hpp"
#include "GenerationContext.hpp"
#include "ProxyGenerator.hpp"
#include "TempFolders.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace proxytest {

inline std::string fixtureClasses() { return std::string(PROXY_FIXTURES) + "/classes"; }

// An empty class path and cache, then the fixtures and java.base. Options, substitutions and
// name sets belong to a run: each test makes a fresh GenerationContext for them.
inline void freshState()
{
    resetClassPath(std::string());
    addClassPathEntry(fixtureClasses());
    addClassPathEntry(PROXY_JAVA_BASE);
}

// A fresh empty folder under TMPDIR (else /tmp), with a "/" at its end, removed when the test
// that made it ends.
inline std::string makeTempDir() { return testsupport::makeTempFolder("proxytest") + "/"; }

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

} // namespace proxytest
