#include "Delegator.hpp"

#include <cstdio>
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

void DelegatedMethods::warn(const std::string& sentence) {
    if (generator_ != nullptr)
        generator_->warn(sentence);
}

void DelegatedMethods::builtClass() {
    if (generator_ != nullptr)
        generator_->setIsInterface(false);
}

DelegatorClass synthesizeDelegator(antlr::RefAST inputTree, DelegatedMethods* intake, ClassLoadProblems& problems) {
    DelegatorClass result;
    // The root walker keeps every pool and generator of the walk alive until the class is
    // written.
    DelegatorClassGenerator builder(intake, 0, nullptr, nullptr, nullptr, nullptr, nullptr, &problems);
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

bool writeDelegatorFiles(ProxyGenerator& g, antlr::RefAST classTree, bool usePrecompiledHeader,
                         ClassLoadProblems& problems) {
    DelegatorClass built;
    DelegatedMethods delegated(&g);
    try {
        built = synthesizeDelegator(classTree, &delegated, problems);
    } catch (const antlr::ANTLRException& e) {
        g.fail(g.getClassName() + ": " + e.getMessage());
        return false;
    }

    DelegatorModel model;
    // A class given no name takes the name of the class it built.
    const bool nameFromBuilder = g.getClassName().empty();
    const std::string className = nameFromBuilder ? JavaClassName(built.newClassName).dotted() : g.getClassName();
    model.indent = nameStems::indent;
    model.naming = g.naming();
    model.simpleName = simpleClassName(model.naming, className);
    model.className = model.simpleName + nameStems::JNIDelegator;
    g.setPackageParts(JavaClassName(className).packageParts());
    model.packageParts = g.getPackageParts();
    for (const std::string& part : model.packageParts)
        model.jniClassText += part + ".";
    if (!nameFromBuilder)
        model.jniClassText += model.className;
    // The name the class bears in its bytes, also where it differs from the C++ name (a nested
    // class, a class of a java package).
    model.internalName = built.newClassName;
    model.classBytesText = built.cArrayText;
    model.methods.assign(delegated.all().begin(), delegated.all().end());
    model.ownKeys = delegated.ownKeys();
    if (const std::optional<std::string> why = methodNamesProblem(model)) {
        g.fail(g.getClassName() + ": " + *why);
        return false;
    }

    if (g.header() == nullptr || g.source() == nullptr) {
        g.dropTexts();
        g.fail(g.getClassName() + ": the output files are not open");
        return false;
    }
    assignEntryNames(model, model.jniClassText);
    g.setJniNames(model.jniNames);
    // A descriptor that the texts cannot map fails the class as a damaged class file does.
    try {
        writeSourceHead(*g.source(), model, usePrecompiledHeader);
        writeDelegatorHeader(*g.header(), model);
        writeDelegatorSourceBody(*g.source(), model);
    } catch (const antlr::ANTLRException& e) {
        g.fail(g.getClassName() + ": " + e.getMessage());
        return false;
    }

    g.source()->flush();
    g.header()->flush();
    return true;
}

bool writeDelegator(ProxyGenerator& g, std::string folder, bool usePrecompiledHeader) {
    const JavaClassName name(g.getClassName());
    const std::string headerPath = folder + name.fileName(nameStems::JNIDelegator, ".h");
    const std::string sourcePath = folder + name.fileName(nameStems::JNIDelegator, ".cpp");

    ClassLoadProblems problems;
    ClassFileLoader loader;
    const antlr::RefAST tree = g.loadOrFail(folder, loader, problems);
    if (!tree)
        return false;

    // Both texts are made in memory; the files in place are only replaced by complete ones.
    g.startTexts();
    const bool built = writeDelegatorFiles(g, tree, usePrecompiledHeader, problems);
    const std::string headerText = textOf(g.header());
    const std::string sourceText = textOf(g.source());
    g.dropTexts();
    if (!built) {
        // The failure's sentence names the class and says why.
        g.context().log(folder, "FAILED TO DELEGATE: " + g.failures().back());
        return false;
    }
    // A delegator without the methods of a damaged superclass would lack them without a word.
    if (!failUnreadableSuperTypes(g.context(), folder, g.getClassName(), problems))
        return false;
    // A delegator that could not be written and whose old header stays is still included.
    const bool written = g.context().writeFiles(folder, {{headerPath, headerText}, {sourcePath, sourceText}});
    if (!written && !keepsOldHeader(headerPath))
        return false;
    g.context().names.delegatorClassNames.insert(g.getClassName());
    g.context().names.referencedClassNames.insert(g.references().begin(), g.references().end());
    return written;
}
