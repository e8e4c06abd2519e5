#include "InterfaceImplementation.hpp"

#include <map>
#include <set>

#include <antlr/ANTLRException.hpp>

#include "ClassFileLoader.hpp"
#include "GeneratedFiles.hpp"
#include "GeneratorOptions.hpp"
#include "ImplementationSynthesis.hpp"
#include "ImplementationWriter.hpp"
#include "JavaClassName.hpp"
#include "ProxyGenerator.hpp"

namespace {

// Hands the synthesised class's methods to the generator's member intake.
class GeneratorIntake : public ImplementationMethodSink {
public:
    explicit GeneratorIntake(ProxyGenerator& g) : generator(g) {}
    void addMethod(const ImplementedMethod& method) override {
        MethodInfo info;
        info.setName(method.name);
        info.setDescriptor(method.descriptor);
        info.setAccessFlags(method.accessFlags);
        if ((method.name + method.descriptor).find('$') != std::string::npos)
            generator.addNestedClassMethod(info);
        else
            generator.addMethod(info, 0);
    }
    void setIsInterface(bool value) override { generator.setIsInterface(value); }
    void warn(const std::string& text) override { generator.warn(generator.getClassName() + ": " + text); }

private:
    ProxyGenerator& generator;
};

} // namespace

bool writeInterfaceImplFiles(ProxyGenerator& g, antlr::RefAST interfaceTree, bool usePrecompiledHeader,
                             std::string* failure) {
    if (g.header() == nullptr || g.source() == nullptr) {
        if (failure != nullptr)
            *failure = "the output files are not open";
        return false;
    }
    ImplementationClass implementation;
    try {
        GeneratorIntake intake(g);
        implementation = synthesizeImplementation(interfaceTree, &intake);
    } catch (const antlr::ANTLRException& e) {
        if (failure != nullptr)
            *failure = e.getMessage();
        return false;
    }

    ImplementationModel model;
    model.indent = nameStems::indent;
    model.naming = g.naming();
    model.internalName = implementation.newClassName;
    model.classBytesText = implementation.cArrayText;
    model.methods.assign(g.methods().begin(), g.methods().end());
    prepareImplementationModel(model, g.getClassName());
    g.setPackageParts(model.packageParts);
    g.setJniNames(model.jniNames);

    // A descriptor that the texts cannot map fails the class as a damaged class file does.
    try {
        writeSourceHead(*g.source(), model, usePrecompiledHeader);
        writeImplementationHeader(*g.header(), model);
        writeImplementationSourceBody(*g.source(), model);
    } catch (const antlr::ANTLRException& e) {
        if (failure != nullptr)
            *failure = e.getMessage();
        return false;
    }
    g.source()->flush();
    g.header()->flush();
    return true;
}

bool writeInterfaceImpl(ProxyGenerator& g, std::string folder, bool usePrecompiledHeader) {
    g.dropTexts();
    g.clearProblems();
    g.forgetReferences();
    const std::string className = g.getClassName();
    const JavaClassName name(className);
    const std::string headerPath = folder + name.fileName(nameStems::JNIImpl, ".h");
    const std::string sourcePath = folder + name.fileName(nameStems::JNIImpl, ".cpp");

    GenerationContext& run = g.context();
    ClassLoadProblems problems;
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, className, std::string(), problems);
    g.setIsInterface(tree && loader.isInterface);
    if (!tree) {
        // The run tells the user to see the log: say why this class has no files.
        for (const ClassLoadProblem& p : problems.all()) {
            if (JavaClassName(p.className) != name)
                continue;
            run.log(folder, loadProblemLine(p));
            g.fail(p.text());
        }
        if (g.failures().empty()) {
            run.log(folder, "MISSING BYTECODE: " + className);
            g.fail(className + ": not found on the class path");
        }
        return false;
    }
    if (!g.getIsInterface()) {
        run.log(folder, "NOT AN INTERFACE: " + className);
        g.fail(className + ": not an interface");
        return false;
    }

    g.startTexts();
    std::string failure;
    const bool built = writeInterfaceImplFiles(g, tree, usePrecompiledHeader, &failure);
    const std::string headerText = textOf(g.header());
    const std::string sourceText = textOf(g.source());
    g.dropTexts();
    if (!built) {
        run.log(folder, "FAILED TO IMPLEMENT: " + className + ": " + failure);
        g.fail(className + ": " + failure);
        return false;
    }
    if (!run.writeFiles(folder, {{headerPath, headerText}, {sourcePath, sourceText}}))
        return false;
    run.names.implementedInterfaceNames.insert(className);
    run.names.referencedClassNames.insert(g.references().begin(), g.references().end());
    return true;
}
