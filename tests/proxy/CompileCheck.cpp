// Generates a set of files as the generation run writes them (proxies, natives, interface
// implementations, delegators and the shared declaration files) and compiles them with the C++
// compiler under strict warnings (-Wall -Wextra -Werror) against the runtime's public headers,
// in standard C++17 and in the compiler's GNU dialect, which predefines lowercase macros
// (`linux`, `unix`) that generated names must avoid: one translation unit holds every generated
// source, and with --link it is linked with the runtime library.
//
// proxy_compile_check --out DIR --cxx COMPILER --include DIR... [--link LIB]
//     [--classpath ENTRY]... (--archive FILE [--package PREFIX]... | --class NAME...)
//     [--natives NAME]... [--implement NAME]... [--delegator NAME]... [--subpackages]
//     [--stdafx HEADER]
// --class writes a proxy, --natives a proxy with the entry points of its native methods,
// --implement an implementation of an interface, --delegator a delegator; a name given with
// --natives needs no --class. --stdafx makes the generated "stdafx.h" include HEADER, as a
// project's precompiled header brings in the headers it uses.
#include "ClassFileLoader.hpp"
#include "GenerationJobs.hpp"
#include "PublicClasses.hpp"
#include "Shell.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

int main(int argc, char** argv)
{
    std::string out, cxx, link, archive, stdafx;
    std::vector<std::string> includes, classPath, packages, classes;
    std::set<std::string> natives, implement, delegators;
    bool subpackages = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--out") out = next();
        else if (a == "--cxx") cxx = next();
        else if (a == "--include") includes.push_back(next());
        else if (a == "--link") link = next();
        else if (a == "--classpath") classPath.push_back(next());
        else if (a == "--archive") archive = next();
        else if (a == "--package") packages.push_back(next());
        else if (a == "--class") classes.push_back(next());
        else if (a == "--natives") natives.insert(next());
        else if (a == "--implement") implement.insert(next());
        else if (a == "--delegator") delegators.insert(next());
        else if (a == "--subpackages") subpackages = true;
        else if (a == "--stdafx") stdafx = next();
        else { std::cerr << "unknown argument " << a << "\n"; return 2; }
    }
    if (out.empty() || cxx.empty()) {
        std::cerr << "--out and --cxx are required\n";
        return 2;
    }
    if (!archive.empty()) {
        std::vector<std::string> found = publicClasses(archive, packages, subpackages);
        classes.insert(classes.end(), found.begin(), found.end());
    }
    std::set<std::string> proxied(classes.begin(), classes.end());
    proxied.insert(natives.begin(), natives.end());
    if (proxied.empty() && implement.empty() && delegators.empty()) {
        std::cerr << "no classes to generate\n";
        return 2;
    }
    std::system(("rm -rf " + shellQuoted(out) + " && mkdir -p " + shellQuoted(out)).c_str());
    const std::string folder = out + "/";

    resetClassPath(std::string());
    for (const std::string& entry : classPath)
        addClassPathEntry(entry);
    GenerationInput input;
    input.folder = folder;
    input.threads = 1;
    auto add = [&](const std::set<std::string>& names, JobKind kind) {
        for (const std::string& name : names) {
            ClassJob job;
            job.className = name;
            job.kind = kind == JobKind::Proxy && natives.count(name) != 0 ? JobKind::Natives : kind;
            input.jobs.push_back(job);
        }
    };
    add(proxied, JobKind::Proxy);
    add(implement, JobKind::Implementation);
    add(delegators, JobKind::Delegator);
    const GenerationResult result = runGeneration(input);
    bool generated = result.ok();
    for (const ClassResult& c : result.classes) {
        for (const std::string& f : c.failures)
            std::cerr << f << "\n";
        generated = generated && c.written;
    }
    for (const std::string& f : result.sharedFailures)
        std::cerr << f << "\n";
    if (!generated) {
        std::cerr << "cannot generate the set\n";
        return 1;
    }
    {
        std::ofstream header(folder + "stdafx.h");
        if (!stdafx.empty())
            header << "#include \"" << stdafx << "\"\n";
    }
    {
        // The shared declarations last, so that their using-directive reaches no other source.
        std::ofstream unity(folder + "all_generated.cpp");
        for (const ClassResult& c : result.classes)
            for (const std::string& file : c.files)
                if (std::filesystem::path(file).extension() == ".cpp")
                    unity << "#include \"" << std::filesystem::path(file).filename().string() << "\"\n";
        unity << "#include \"defproxies.cpp\"\n";
    }
    std::string flags = " -Wall -Wextra -Werror -O0 -I" + shellQuoted(out);
    for (const std::string& dir : includes)
        flags += " -I" + shellQuoted(dir);
    std::cout << input.jobs.size() << " sets of files generated" << std::endl;
    auto start = std::chrono::steady_clock::now();
    // The object file in the standard dialect; the GNU dialect checked for errors and warnings.
    for (const char* dialect : {"-std=c++17", "-std=gnu++17"}) {
        const bool object = std::string(dialect) == "-std=c++17";
        std::string command = shellQuoted(cxx) + " " + dialect + flags +
                              (object ? " -c " + shellQuoted(folder + "all_generated.cpp") + " -o " +
                                            shellQuoted(folder + "all_generated.o")
                                      : " -fsyntax-only " + shellQuoted(folder + "all_generated.cpp"));
        std::cout << command << std::endl;
        if (std::system(command.c_str()) != 0) {
            std::cerr << "the generated files do not compile without warnings (" << dialect << ")\n";
            return 1;
        }
    }
    if (!link.empty()) {
        std::ofstream(folder + "main.cpp") << "int main() { return 0; }\n";
        std::string linkCommand = shellQuoted(cxx) + " -std=c++17 " + shellQuoted(folder + "main.cpp") + " " +
                                  shellQuoted(folder + "all_generated.o") + " " + shellQuoted(link) + " -o " +
                                  shellQuoted(folder + "linked");
        std::cout << linkCommand << std::endl;
        if (std::system(linkCommand.c_str()) != 0) {
            std::cerr << "the generated files do not link\n";
            return 1;
        }
    }
    std::cout << "compiled in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
    return 0;
}
