/*
 * Runs the implementation builder over an interface's tree, writes the class tree it returns as
 * class-file bytes and C array text, and only then passes on what the builder reported.
 * PendingMethods collects the builder's methods, interface flag and warnings, so any throw before
 * the hand-over leaves the caller's sink untouched.
 */
#include "ImplementationSynthesis.hpp"

#include <sstream>

#include <antlr/ANTLRException.hpp>

#include "ClassBytesBuffer.hpp"
#include "ImplementationClassGenerator.hpp"
#include "WriteClass.hpp"

namespace {

// Holds the methods back until the class has also been written, so that a failure of the
// writer leaves the generator as untouched as a failure of the builder does.
class PendingMethods : public ImplementationMethodSink {
public:
    void addMethod(const ImplementedMethod& method) override { methods.push_back(method); }
    void setIsInterface(bool value) override {
        // Records that the builder set the flag at all, so the hand-over calls setIsInterface only
        // when the builder did, rather than passing on a default false.
        interfaceFlagSet = true;
        isInterface = value;
    }
    void warn(const std::string& text) override { warnings.push_back(text); }
    std::vector<ImplementedMethod> methods;
    std::vector<std::string> warnings;
    bool interfaceFlagSet = false;
    bool isInterface = false;
};

} // namespace

ImplementationClass synthesizeImplementation(antlr::RefAST interfaceTree, ImplementationMethodSink* sink,
                                             ClassLoadProblems& problems) {
    PendingMethods pending;
    ImplementationClass result;
    antlr::RefAST classTree;
    {
        // Scoped so the builder is destroyed before writing starts; its tree and new class name
        // are copied out first.
        ImplementationClassGenerator builder(&pending, 0, nullptr, nullptr, nullptr, &problems);
        builder.classFile(interfaceTree);
        classTree = builder.getAST();
        result.newClassName = builder.getNewClassName();
    }
    if (!classTree)
        throw antlr::ANTLRException("the implementation class was not built");

    ClassBytesBuffer buffer;
    std::ostringstream errors;
    // Any nonzero error count discards the bytes and throws.
    const int errorCount = writeClassFile(classTree, &buffer.stream);
    if (errorCount != 0) {
        std::ostringstream message;
        message << "the implementation class could not be written (" << errorCount << " errors)";
        throw antlr::ANTLRException(message.str());
    }
    result.bytes = buffer.bytes();
    result.cArrayText = buffer.toCArrayText();

    if (sink != nullptr) {
        // Replayed in the order methods, interface flag, warnings.
        for (const ImplementedMethod& method : pending.methods)
            sink->addMethod(method);
        if (pending.interfaceFlagSet)
            sink->setIsInterface(pending.isInterface);
        for (const std::string& text : pending.warnings)
            sink->warn(text);
    }
    return result;
}
