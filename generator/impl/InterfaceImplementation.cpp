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

// Hands the synthesised class's methods to the generator's member intake, and keeps those whose
// name or descriptor names a nested class ("$"), which the intake leaves out: the synthesised
// Java class declares them all the same, and a native method without its entry point fails the
// call. Excluded keys stay out.
class GeneratorIntake : public ImplementationMethodSink {
public:
    explicit GeneratorIntake(ProxyGenerator& g) : generator(g) {}
    void addMethod(const ImplementedMethod& method) override {
        MethodInfo info;
        info.setName(method.name);
        info.setDescriptor(method.descriptor);
        info.setAccessFlags(method.accessFlags);
        const std::string key = method.name + method.descriptor;
        if (method.declaredByInterface)
            ownKeys.insert(key);
        if (key.find('$') == std::string::npos)
            generator.model().addMethod(info, 0);
        else if (!generator.model().isExcluded(key))
            nested.insert(info);
    }
    void setIsInterface(bool value) override { generator.setIsInterface(value); }
    void warn(const std::string& text) override { generator.warn(generator.getClassName() + ": " + text); }

    // Every method the class implements, in member key order.
    ClassModel::MethodSet methods() const {
        ClassModel::MethodSet all = generator.model().methods();
        all.insert(nested.begin(), nested.end());
        return all;
    }

    // Keys of the methods that the interface itself declares.
    std::set<std::string> ownKeys;

private:
    ProxyGenerator& generator;
    ClassModel::MethodSet nested;
};

} // namespace

bool writeInterfaceImplFiles(ProxyGenerator& g, antlr::RefAST interfaceTree, bool usePrecompiledHeader,
                             ClassLoadProblems& problems) {
    if (g.header() == nullptr || g.source() == nullptr) {
        g.fail(g.getClassName() + ": the output files are not open");
        return false;
    }
    ImplementationClass implementation;
    GeneratorIntake intake(g);
    try {
        implementation = synthesizeImplementation(interfaceTree, &intake, problems);
    } catch (const antlr::ANTLRException& e) {
        g.fail(g.getClassName() + ": " + e.getMessage());
        return false;
    }

    ImplementationModel model;
    model.indent = nameStems::indent;
    model.naming = g.naming();
    model.internalName = implementation.newClassName;
    model.classBytesText = implementation.cArrayText;
    const ClassModel::MethodSet methods = intake.methods();
    model.methods.assign(methods.begin(), methods.end());
    model.ownKeys = intake.ownKeys;
    prepareImplementationModel(model, g.getClassName());
    if (const std::optional<std::string> why = methodNamesProblem(model)) {
        g.fail(g.getClassName() + ": " + *why);
        return false;
    }
    g.setPackageParts(model.packageParts);
    g.setJniNames(model.jniNames);

    // A descriptor that the texts cannot map fails the class as a damaged class file does.
    try {
        writeSourceHead(*g.source(), model, usePrecompiledHeader);
        writeImplementationHeader(*g.header(), model);
        writeImplementationSourceBody(*g.source(), model);
    } catch (const antlr::ANTLRException& e) {
        g.fail(g.getClassName() + ": " + e.getMessage());
        return false;
    }
    g.source()->flush();
    g.header()->flush();
    return true;
}

bool writeInterfaceImpl(ProxyGenerator& g, std::string folder, bool usePrecompiledHeader) {
    const std::string className = g.getClassName();
    const JavaClassName name(className);
    const std::string headerPath = folder + name.fileName(nameStems::JNIImpl, ".h");
    const std::string sourcePath = folder + name.fileName(nameStems::JNIImpl, ".cpp");

    GenerationContext& run = g.context();
    ClassLoadProblems problems;
    ClassFileLoader loader;
    const antlr::RefAST tree = g.loadOrFail(folder, loader, problems);
    if (!tree)
        return false;
    if (!g.model().getIsInterface()) {
        run.log(folder, "NOT AN INTERFACE: " + className);
        g.fail(className + ": not an interface");
        return false;
    }

    g.startTexts();
    const bool built = writeInterfaceImplFiles(g, tree, usePrecompiledHeader, problems);
    const std::string headerText = textOf(g.header());
    const std::string sourceText = textOf(g.source());
    g.dropTexts();
    if (!built) {
        // The failure's sentence names the class and says why.
        run.log(folder, "FAILED TO IMPLEMENT: " + g.failures().back());
        return false;
    }
    // An implementation without the methods of a damaged superinterface would lack them without a word.
    if (!failUnreadableSuperTypes(run, folder, className, problems))
        return false;
    // An implementation that could not be written and whose old header stays is still included.
    const bool written = run.writeFiles(folder, {{headerPath, headerText}, {sourcePath, sourceText}});
    if (!written && !keepsOldHeader(headerPath))
        return false;
    run.names.implementedInterfaceNames.insert(className);
    run.names.referencedClassNames.insert(g.references().begin(), g.references().end());
    return written;
}
