// Generates the proxies of every public class of a set and compiles them with the C++
// compiler (-std=c++17 -Wall -Werror) against the runtime's public headers: one translation
// unit holds every generated source, and with --link it is linked with the runtime library.
//
// proxy_compile_check --out DIR --cxx COMPILER --include DIR... [--link LIB]
//     [--classpath ENTRY]... (--archive FILE [--package PREFIX]... | --class NAME...)
//     [--natives NAME]... [--subpackages] [--stdafx HEADER]
// --stdafx makes the generated "stdafx.h" include HEADER, as a project's precompiled header
// brings in the headers it uses.
#include "ClassFileLoader.hpp"
#include "ProxyGenerator.hpp"
#include "PublicClasses.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    std::string out, cxx, link, archive, stdafx;
    std::vector<std::string> includes, classPath, packages, classes;
    std::set<std::string> natives;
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
    if (classes.empty()) {
        std::cerr << "no classes to generate\n";
        return 2;
    }
    std::system(("rm -rf '" + out + "' && mkdir -p '" + out + "'").c_str());
    const std::string folder = out + "/";

    GenerationContext run;
    resetClassPath(std::string());
    for (const std::string& entry : classPath)
        addClassPathEntry(entry);
    for (const std::string& name : classes) {
        ProxyGenerator generator(run, name);
        generator.setImplementNatives(natives.count(name) != 0);
        if (!generator.writeProxy(folder, true)) {
            std::cerr << "cannot write the proxy of " << name << "\n";
            return 1;
        }
    }
    if (!generateDefProxies(run, folder, true)) {
        std::cerr << "cannot write defproxies\n";
        return 1;
    }
    {
        std::ofstream header(folder + "stdafx.h");
        if (!stdafx.empty())
            header << "#include \"" << stdafx << "\"\n";
    }
    {
        // The shared declarations last, so that their using-directive reaches no proxy.
        std::ofstream unity(folder + "all_proxies.cpp");
        for (const std::string& name : classes) {
            std::string base = name;
            for (char& c : base)
                if (c == '.')
                    c = '_';
            unity << "#include \"" << base << "JNIProxy.cpp\"\n";
        }
        unity << "#include \"defproxies.cpp\"\n";
    }
    std::string flags = " -std=c++17 -Wall -Werror -O0 -I'" + out + "'";
    for (const std::string& dir : includes)
        flags += " -I'" + dir + "'";
    std::string command = "'" + cxx + "'" + flags + " -c '" + folder + "all_proxies.cpp' -o '" + folder + "all_proxies.o'";
    std::cout << classes.size() << " classes generated; " << command << std::endl;
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        std::cerr << "the generated proxies do not compile\n";
        return 1;
    }
    if (!link.empty()) {
        std::ofstream(folder + "main.cpp") << "int main() { return 0; }\n";
        std::string linkCommand = "'" + cxx + "' -std=c++17 '" + folder + "main.cpp' '" + folder + "all_proxies.o' '" +
                                  link + "' -o '" + folder + "linked'";
        std::cout << linkCommand << std::endl;
        if (std::system(linkCommand.c_str()) != 0) {
            std::cerr << "the generated proxies do not link\n";
            return 1;
        }
    }
    std::cout << "compiled in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
    return 0;
}
