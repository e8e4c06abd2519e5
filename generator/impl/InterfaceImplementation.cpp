#include "InterfaceImplementation.hpp"

#include <fstream>
#include <map>

#include <antlr/ANTLRException.hpp>

#include "ClassFileLoader.hpp"
#include "GeneratedFiles.hpp"
#include "GeneratorOptions.hpp"
#include "ImplementationSynthesis.hpp"
#include "ImplementationWriter.hpp"
#include "ProxyGenerator.hpp"
#include "StringUtil.hpp"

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
        generator.addMethod(info, 0);
    }
    void setIsInterface(bool value) override { generator.setIsInterface(value); }

private:
    ProxyGenerator& generator;
};

} // namespace

bool writeInterfaceImplFiles(ProxyGenerator& g, antlr::RefAST interfaceTree, bool usePrecompiledHeader,
                             std::string* failure) {
    if (!isOpenStream(g.headerStream) || !isOpenStream(g.sourceStream)) {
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
        if (g.sourceStream != nullptr)
            g.sourceStream->close();
        if (g.headerStream != nullptr)
            g.headerStream->close();
        return false;
    }

    ImplementationModel model;
    model.indent = nameStems::indent;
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
    g.sourceStream->close();
    g.headerStream->flush();
    g.headerStream->close();
    return true;
}

bool writeInterfaceImpl(ProxyGenerator& g, std::string folder, bool usePrecompiledHeader) {
    const std::string stem = folder + replaceChar(g.className, '.', '_') + "JNIImpl";
    const std::string headerPath = stem + ".h";
    const std::string sourcePath = stem + ".cpp";
    if (!openGeneratorStreams(g, folder, headerPath, sourcePath))
        return false;

    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, g.className, std::string());
    g.setIsInterface(tree && loader.isInterface);
    if (!g.isInterface) {
        // The run tells the user to see the log: say why this class has no files.
        appendLogLine(folder, (tree ? "NOT AN INTERFACE: " : "MISSING BYTECODE: ") + g.className);
        return false;
    }

    std::string failure;
    if (!writeInterfaceImplFiles(g, tree, usePrecompiledHeader, &failure)) {
        appendLogLine(folder, "FAILED TO IMPLEMENT: " + g.className + ": " + failure);
        return false;
    }
    // A stream that failed while writing has left a damaged file behind.
    bool written = true;
    if (g.headerStream->fail()) {
        appendLogLine(folder, "FAILED TO WRITE:" + headerPath);
        written = false;
    }
    if (g.sourceStream->fail()) {
        appendLogLine(folder, "FAILED TO WRITE:" + sourcePath);
        written = false;
    }
    if (!written)
        return false;
    implementedInterfaceNames.insert(g.className);
    return true;
}
