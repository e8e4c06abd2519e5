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
#include "JavaClassName.hpp"
#include "ProxyGenerator.hpp"
#include "WriteClass.hpp"

void addDelegatedMethod(ProxyGenerator& generator, const MethodInfo& record) {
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
        g.javaClassName = JavaClassName(built.newClassName).dotted();
        nameFromBuilder = true;
    }
    model.indent = nameStems::indent;
    model.naming = g.naming();
    model.simpleName = simpleClassName(model.naming, g.javaClassName);
    model.className = model.simpleName + nameStems::JNIDelegator;
    g.packageParts = JavaClassName(g.javaClassName).packageParts();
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
    g.headerStream->flush();
    return true;
}

bool writeDelegator(ProxyGenerator& g, std::string folder, bool usePrecompiledHeader) {
    const JavaClassName name(g.javaClassName);
    const std::string headerPath = folder + name.fileName(nameStems::JNIDelegator, ".h");
    const std::string sourcePath = folder + name.fileName(nameStems::JNIDelegator, ".cpp");
    dropStreams(g);
    g.forgetReferences();

    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, g.javaClassName, std::string());
    std::memcpy(g.classVersion, loader.version, sizeof g.classVersion);
    g.isInterface = tree && loader.isInterface;
    g.hasNativeMethods = tree && loader.hasNativeMethods;
    if (!tree) {
        // The run tells the user to see the log: say why this class has no files.
        g.context().log(folder, "MISSING BYTECODE: " + g.javaClassName);
        return false;
    }

    // Both texts are made in memory; the files in place are only replaced by complete ones.
    startTexts(g);
    std::string failure;
    const bool built = writeDelegatorFiles(g, tree, usePrecompiledHeader, &failure);
    const std::string headerText = textOf(g.headerStream);
    const std::string sourceText = textOf(g.sourceStream);
    dropStreams(g);
    if (!built) {
        g.context().log(folder, "FAILED TO DELEGATE: " + g.javaClassName + ": " + failure);
        return false;
    }
    if (!g.context().writeFiles(folder, {{headerPath, headerText}, {sourcePath, sourceText}}, &g.failures))
        return false;
    g.context().names.delegatorClassNames.insert(g.javaClassName);
    g.context().names.referencedClassNames.insert(g.references().begin(), g.references().end());
    return true;
}
