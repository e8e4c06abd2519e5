// Writes the delegator files of the classes named on the command line, and the shared
// declaration files, as a run would: delegator_generate <folder/> <jdk home> <class path>
// <class>... Exits with 1 when any class failed (the log in the folder says why).
#include <cstdio>
#include <string>

#include "ClassFileLoader.hpp"
#include "Delegator.hpp"
#include "GeneratorOptions.hpp"
#include "ProxyGenerator.hpp"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: delegator_generate <folder/> <jdk home> <class path> <class>...\n");
        return 2;
    }
    const std::string folder = argv[1];
    resetClassPath(argv[2]);
    std::string paths = argv[3];
    for (size_t start = 0; start <= paths.size();) {
        size_t end = paths.find(':', start);
        if (end == std::string::npos)
            end = paths.size();
        addClassPathEntry(paths.substr(start, end - start));
        start = end + 1;
    }
    bool ok = true;
    for (int i = 4; i < argc; ++i) {
        ProxyGenerator generator(argv[i]);
        if (!writeDelegator(generator, folder, false)) {
            std::fprintf(stderr, "delegator_generate: %s failed\n", argv[i]);
            ok = false;
        }
    }
    if (!generateDefProxies(folder, false))
        ok = false;
    return ok ? 0 : 1;
}
