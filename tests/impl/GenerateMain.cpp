// Writes the implementation files of the interfaces named on the command line, and the shared
// declaration files, as a generation run does: impl_generate <folder/> <jdk home> <class path>
// <interface>... Exits with 1 when any interface failed (the log in the folder says why).
#include <cstdio>
#include <string>

#include "ClassFileLoader.hpp"
#include "GeneratorOptions.hpp"
#include "InterfaceImplementation.hpp"
#include "ProxyGenerator.hpp"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: impl_generate <folder/> <jdk home> <class path> <interface>...\n");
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
    GenerationContext run;
    for (int i = 4; i < argc; ++i) {
        ProxyGenerator generator(run, argv[i]);
        if (!writeInterfaceImpl(generator, folder, true)) {
            std::fprintf(stderr, "impl_generate: %s failed\n", argv[i]);
            ok = false;
        }
    }
    if (!generateDefProxies(run, folder, true))
        ok = false;
    return ok ? 0 : 1;
}
