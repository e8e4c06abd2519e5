#include "Delegator.hpp"

#include <cstdio>
#include <cstring>
#include <fstream>

#include <antlr/ANTLRException.hpp>

#include "ClassBytesBuffer.hpp"
#include "ClassFileLoader.hpp"
#include "DelegatorClassGenerator.hpp"
#include "DelegatorText.hpp"
#include "GeneratedFiles.hpp"
#include "GeneratorOptions.hpp"
#include "ProxyGenerator.hpp"
#include "StringUtil.hpp"
#include "WriteClass.hpp"

namespace {

// Where a file is written before it is renamed into place.
std::string pendingPath(const std::string& path) { return path + ".part"; }

} // namespace

void addDelegatedMethod(ProxyGenerator& generator, const MethodInfo& record) {
    if (record.getName().find('$') != std::string::npos || record.getDescriptor().find('$') != std::string::npos)
        return;
    generator.delegatedMethods.insert(record);
}

DelegatorClass synthesizeDelegator(antlr::RefAST inputTree, ProxyGenerator* generator) {
    DelegatorClass result;
    // The root walker keeps every pool and generator of the walk alive until the class is
    // written.
    DelegatorClassGenerator builder(generator, 0);
    builder.classFile(inputTree);
    antlr::RefAST classTree = builder.getAST();
    result.newClassName = builder.getNewClassName();
    if (!classTree)
        throw antlr::ANTLRException("the delegator class was not built");

    ClassBytesBuffer buffer;
    const int errorCount = writeClassFile(classTree, &buffer.stream);
    if (errorCount != 0)
        throw antlr::ANTLRException("the delegator class could not be written (" + std::to_string(errorCount) +
                                    " errors)");
    result.bytes = buffer.bytes();
    result.cArrayText = buffer.toCArrayText();
    return result;
}

bool writeDelegatorFiles(ProxyGenerator& g, antlr::RefAST classTree, bool usePrecompiledHeader, std::string* failure) {
    DelegatorClass built;
    try {
        built = synthesizeDelegator(classTree, &g);
    } catch (const antlr::ANTLRException& e) {
        if (failure != nullptr)
            *failure = e.getMessage();
        return false;
    }

    DelegatorModel model;
    bool nameFromBuilder = false;
    if (g.javaClassName.empty()) {
        g.javaClassName = replaceChar(built.newClassName, '/', '.');
        nameFromBuilder = true;
    }
    model.indent = nameStems::indent;
    model.simpleName = simpleClassName(g.javaClassName);
    model.className = model.simpleName + nameStems::JNIDelegator;
    const size_t dot = g.javaClassName.rfind('.');
    if (dot != std::string::npos)
        splitString(g.packageParts, g.javaClassName.substr(0, dot), ".");
    model.packageParts = g.packageParts;
    for (const std::string& part : model.packageParts)
        model.jniClassText += part + ".";
    if (!nameFromBuilder)
        model.jniClassText += model.className;
    // The name the class bears in its bytes, also where it differs from the C++ name (a nested
    // class, a class of a java package).
    model.internalName = built.newClassName;
    model.classBytesText = built.cArrayText;
    model.methods.assign(g.delegatedMethods.begin(), g.delegatedMethods.end());

    if (g.headerStream == nullptr || g.sourceStream == nullptr) {
        dropStreams(g);
        if (failure != nullptr)
            *failure = "the output files are not open";
        return false;
    }
    assignEntryNames(model, model.jniClassText);
    g.jniNames = model.jniNames;
    writeSourceHead(*g.sourceStream, model, usePrecompiledHeader);
    writeDelegatorHeader(*g.headerStream, model);
    writeDelegatorSourceBody(*g.sourceStream, model);

    g.sourceStream->flush();
    g.sourceStream->close();
    g.headerStream->flush();
    g.headerStream->close();
    return true;
}

bool writeDelegator(ProxyGenerator& g, std::string folder, bool usePrecompiledHeader) {
    const std::string stem = folder + replaceChar(g.javaClassName, '.', '_') + nameStems::JNIDelegator;
    const std::string headerPath = stem + ".h";
    const std::string sourcePath = stem + ".cpp";
    // Whatever happens from here on, no pending file stays behind; the files in place are only
    // replaced by complete ones.
    auto discard = [&]() {
        dropStreams(g);
        std::remove(pendingPath(headerPath).c_str());
        std::remove(pendingPath(sourcePath).c_str());
    };
    if (!openGeneratorStreams(g, folder, headerPath, sourcePath, pendingPath(std::string()))) {
        discard();
        return false;
    }

    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, g.javaClassName, std::string());
    std::memcpy(g.classVersion, loader.version, sizeof g.classVersion);
    g.isInterface = tree && loader.isInterface;
    g.hasNativeMethods = tree && loader.hasNativeMethods;
    if (!tree) {
        // The run tells the user to see the log: say why this class has no files.
        appendLogLine(folder, "MISSING BYTECODE: " + g.javaClassName);
        discard();
        return false;
    }

    std::string failure;
    if (!writeDelegatorFiles(g, tree, usePrecompiledHeader, &failure)) {
        appendLogLine(folder, "FAILED TO DELEGATE: " + g.javaClassName + ": " + failure);
        discard();
        return false;
    }
    // A stream that failed while writing has left an incomplete file: neither file replaces
    // the one in place.
    const bool headerFailed = g.headerStream->fail();
    const bool sourceFailed = g.sourceStream->fail();
    if (headerFailed)
        appendLogLine(folder, "FAILED TO WRITE:" + headerPath);
    if (sourceFailed)
        appendLogLine(folder, "FAILED TO WRITE:" + sourcePath);
    if (headerFailed || sourceFailed) {
        discard();
        return false;
    }
    bool placed = true;
    for (const std::string& path : {headerPath, sourcePath}) {
        if (std::rename(pendingPath(path).c_str(), path.c_str()) != 0) {
            appendLogLine(folder, "FAILED TO WRITE:" + path);
            placed = false;
        }
    }
    if (!placed) {
        discard();
        return false;
    }
    delegatorClassNames.insert(g.javaClassName);
    return true;
}
