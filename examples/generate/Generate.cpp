// Command-line generation run: the steps the add-in's Generate button takes for the selected
// classes, without the IDE. Rebuilds the class path (the JRE's library folders, the working
// folder, CLASSPATH and the given entries), writes one proxy per class (native skeletons for
// the classes named with --natives) and then "defproxies.h" and "defproxies.cpp".
//
// nuvix_generate --out DIR [--jre HOME] [--classpath ENTRY]... [--natives CLASS]...
//                [--implement INTERFACE]... [--delegator CLASS]... [--archive FILE [--package PREFIX]...]
//                CLASS...
// --implement writes a C++ implementation (<pkg_Interface>JNIImpl) of a Java interface instead
// of a proxy.
// --delegator writes a C++ delegator (<pkg_Class>JNIDelegator) of a Java class or interface
// instead of a proxy.
// --archive selects every public class of a JAR, ZIP or module archive (of the packages given,
// subpackages included), as if each had been picked in the wizard.
#include "ClassFileLoader.hpp"
#include "Delegator.hpp"
#include "GeneratorOptions.hpp"
#include "InterfaceImplementation.hpp"
#include "JdkLayout.hpp"
#include "ProxyGenerator.hpp"
#include "StringUtil.hpp"
#include "ClassFileAST.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The access flags of a parsed class: the first child of its fourth class-level node.
unsigned classAccessFlags(antlr::RefAST tree)
{
    for (int i = 0; i < 3 && tree; ++i)
        tree = tree->getNextSibling();
    auto* flags = tree ? dynamic_cast<ShortAST*>(tree->getFirstChild().get()) : nullptr;
    return flags ? flags->getValue() : 0;
}

// The dotted names of the public classes of an archive whose internal names begin with one of
// the prefixes (all when there are none).
std::vector<std::string> publicClasses(const std::string& archive, const std::vector<std::string>& prefixes)
{
    std::vector<std::string> entries, out;
    listClassEntries(archive, entries);
    for (std::string name : entries) {
        name = name.substr(0, name.size() - 6); // ".class"
        if (name == "module-info" || name.find("package-info") != std::string::npos)
            continue;
        bool wanted = prefixes.empty();
        for (const std::string& p : prefixes)
            wanted = wanted || name.compare(0, p.size(), p) == 0;
        if (!wanted)
            continue;
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, name, archive);
        if (tree && (classAccessFlags(tree) & ACC_PUBLIC))
            out.push_back(replaceChar(name, '/', '.'));
    }
    return out;
}

int usage()
{
    std::cerr << "usage: nuvix_generate --out DIR [--jre HOME] [--classpath ENTRY]... [--natives CLASS]...\n"
                 "                      [--implement INTERFACE]... [--delegator CLASS]...\n"
                 "                      [--archive FILE [--package PREFIX]...] CLASS...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out, jre = nuvix::jdk::defaultJavaHome();
    std::vector<std::string> classPath, archives, packages;
    std::set<std::string> classes, natives, implement, delegators;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--out")
                out = value();
            else if (a == "--jre")
                jre = value();
            else if (a == "--classpath")
                classPath.push_back(value());
            else if (a == "--natives")
                natives.insert(value());
            else if (a == "--implement")
                implement.insert(value());
            else if (a == "--delegator")
                delegators.insert(value());
            else if (a == "--archive")
                archives.push_back(value());
            else if (a == "--package")
                packages.push_back(replaceChar(value(), '.', '/'));
            else if (!a.empty() && a[0] == '-')
                return usage();
            else
                classes.insert(a);
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return usage();
        }
    }
    if (out.empty())
        return usage();
    resetClassPath(nuvix::jdk::jreHome(jre));
    for (const std::string& entry : classPath)
        addClassPathEntry(entry);
    for (const std::string& archive : archives) {
        addClassPathEntry(archive);
        std::vector<std::string> found = publicClasses(archive, packages);
        classes.insert(found.begin(), found.end());
    }
    classes.insert(natives.begin(), natives.end());
    classes.insert(implement.begin(), implement.end());
    classes.insert(delegators.begin(), delegators.end());
    if (classes.empty())
        return usage();
    ::mkdir(out.c_str(), 0755);
    const std::string folder = out.back() == '/' ? out : out + "/";

    // The classes in name order, as the wizard's selection; one failure does not stop the run.
    bool ok = true;
    for (const std::string& name : classes) {
        try {
            ProxyGenerator generator(name);
            generator.filtersOn = false;
            generator.setImplementNatives(natives.count(name) != 0);
            bool written = implement.count(name)    ? writeInterfaceImpl(generator, folder, true)
                           : delegators.count(name) ? writeDelegator(generator, folder, true)
                                                    : generator.writeProxy(folder, true);
            std::cout << (written ? "generated " : "FAILED ") << name << "\n";
            ok = ok && written;
        } catch (const std::exception& e) {
            std::cerr << name << ": " << e.what() << "\n";
            ok = false;
        }
    }
    if (!generateDefProxies(folder, true)) {
        std::cerr << "cannot write defproxies.h and defproxies.cpp\n";
        ok = false;
    }
    if (!ok)
        std::cerr << "There are problems in generating of JNI wrappers! See " << folder << "NUVIX.LOG\n";
    return ok ? 0 : 1;
}
