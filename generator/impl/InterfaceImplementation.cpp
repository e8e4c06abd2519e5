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
        // The proxy intake leaves out members that name a nested class ("$"); the Java class
        // declares them all the same, and a native method without its entry point fails the call.
        const std::string key = method.name + method.descriptor;
        if (key.find('$') != std::string::npos) {
            if (generator.excludedMembers == nullptr || generator.excludedMembers->count(key) == 0)
                generator.methodSet.insert(info);
            return;
        }
        generator.addMethod(info, 0);
    }
    void setIsInterface(bool value) override { generator.setIsInterface(value); }
    void warn(const std::string& text) override { generator.warnings.push_back(generator.className + ": " + text); }

private:
    ProxyGenerator& generator;
};

} // namespace

bool writeInterfaceImplFiles(ProxyGenerator& g, antlr::RefAST interfaceTree, bool usePrecompiledHeader,
                             std::string* failure) {
    if (g.headerStream == nullptr || g.sourceStream == nullptr) {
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
    model.methods.assign(g.methodSet.begin(), g.methodSet.end());
    prepareImplementationModel(model, g.className);
    g.packageParts = model.packageParts;
    g.jniNames = model.jniNames;

    writeSourceHead(*g.sourceStream, model, usePrecompiledHeader);
    writeImplementationHeader(*g.headerStream, model);
    writeImplementationSourceBody(*g.sourceStream, model);
    g.sourceStream->flush();
    g.headerStream->flush();
    return true;
}

bool writeInterfaceImpl(ProxyGenerator& g, std::string folder, bool usePrecompiledHeader) {
    dropStreams(g);
    g.failures.clear();
    g.warnings.clear();
    g.forgetReferences();
    const JavaClassName name(g.className);
    const std::string headerPath = folder + name.fileName(nameStems::JNIImpl, ".h");
    const std::string sourcePath = folder + name.fileName(nameStems::JNIImpl, ".cpp");

    GenerationContext& run = g.context();
    ClassLoadProblems problems;
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, g.className, std::string());
    run.loadProblems.insert(run.loadProblems.end(), problems.all().begin(), problems.all().end());
    g.setIsInterface(tree && loader.isInterface);
    if (!tree) {
        // The run tells the user to see the log: say why this class has no files.
        for (const ClassLoadProblem& p : problems.all()) {
            if (JavaClassName(p.className) != name)
                continue;
            run.log(folder, loadProblemLine(p));
            g.failures.push_back(p.text());
        }
        if (g.failures.empty()) {
            run.log(folder, "MISSING BYTECODE: " + g.className);
            g.failures.push_back(g.className + ": not found on the class path");
        }
        return false;
    }
    if (!g.isInterface) {
        run.log(folder, "NOT AN INTERFACE: " + g.className);
        g.failures.push_back(g.className + ": not an interface");
        return false;
    }

    startTexts(g);
    std::string failure;
    const bool built = writeInterfaceImplFiles(g, tree, usePrecompiledHeader, &failure);
    const std::string headerText = textOf(g.headerStream);
    const std::string sourceText = textOf(g.sourceStream);
    dropStreams(g);
    if (!built) {
        run.log(folder, "FAILED TO IMPLEMENT: " + g.className + ": " + failure);
        g.failures.push_back(g.className + ": " + failure);
        return false;
    }
    std::vector<std::string> reasons;
    if (!run.writeFiles(folder, {{headerPath, headerText}, {sourcePath, sourceText}}, &reasons)) {
        g.failures.insert(g.failures.end(), reasons.begin(), reasons.end());
        return false;
    }
    run.names.implementedInterfaceNames.insert(g.className);
    run.names.referencedClassNames.insert(g.references().begin(), g.references().end());
    return true;
}
