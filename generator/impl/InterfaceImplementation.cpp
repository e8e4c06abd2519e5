#include "InterfaceImplementation.hpp"

#include <fstream>
#include <map>
#include <new>

#include <antlr/ANTLRException.hpp>

#include "ClassFileLoader.hpp"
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

void appendLog(const std::string& folder, const std::string& line) {
    std::ofstream log(folder + getLogFileName(), std::ios::out | std::ios::app);
    log << line << "\n";
}

void releaseStreams(ProxyGenerator& g) {
    delete g.sourceStream;
    g.sourceStream = nullptr;
    delete g.headerStream;
    g.headerStream = nullptr;
}

bool usable(const std::ofstream* s) { return s != nullptr && s->is_open(); }

} // namespace

bool writeInterfaceImplFiles(ProxyGenerator& g, antlr::RefAST interfaceTree, bool usePrecompiledHeader,
                             std::string* failure) {
    if (!usable(g.headerStream) || !usable(g.sourceStream)) {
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

    writeImplementationSourceHead(*g.sourceStream, model, usePrecompiledHeader);
    writeImplementationHeader(*g.headerStream, model);
    writeImplementationSourceBody(*g.sourceStream, model);

    g.sourceStream->flush();
    g.sourceStream->close();
    g.headerStream->flush();
    g.headerStream->close();
    return true;
}

bool writeInterfaceImpl(ProxyGenerator& g, std::string folder, bool usePrecompiledHeader) {
    releaseStreams(g);
    const std::string stem = folder + replaceChar(g.className, '.', '_') + "JNIImpl";
    const std::string headerPath = stem + ".h";
    const std::string sourcePath = stem + ".cpp";
    g.headerStream = new (std::nothrow) std::ofstream(headerPath, std::ios::out | std::ios::trunc);
    g.sourceStream = new (std::nothrow) std::ofstream(sourcePath, std::ios::out | std::ios::trunc);
    if (!usable(g.headerStream) || !usable(g.sourceStream)) {
        std::ofstream log(folder + getLogFileName(), std::ios::out | std::ios::app);
        if (!usable(g.headerStream))
            log << "FAILED TO WRITE:" << headerPath << "\n";
        if (!usable(g.sourceStream))
            log << "FAILED TO WRITE:" << sourcePath << "\n";
        log.close();
        releaseStreams(g);
        return false;
    }

    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, g.className, std::string());
    g.setIsInterface(tree && loader.isInterface);
    if (!g.isInterface) {
        // The run tells the user to see the log: say why this class has no files.
        appendLog(folder, (tree ? "NOT AN INTERFACE: " : "MISSING BYTECODE: ") + g.className);
        return false;
    }

    std::string failure;
    if (!writeInterfaceImplFiles(g, tree, usePrecompiledHeader, &failure)) {
        appendLog(folder, "FAILED TO IMPLEMENT: " + g.className + ": " + failure);
        return false;
    }
    // A stream that failed while writing has left a damaged file behind.
    bool written = true;
    if (g.headerStream->fail()) {
        appendLog(folder, "FAILED TO WRITE:" + headerPath);
        written = false;
    }
    if (g.sourceStream->fail()) {
        appendLog(folder, "FAILED TO WRITE:" + sourcePath);
        written = false;
    }
    if (!written)
        return false;
    implementedInterfaceNames.insert(g.className);
    return true;
}
