#pragma once
#include "MemberFilterOptions.hpp"
#include "MemberReceiver.hpp"

#include <antlr/AST.hpp>

#include <string>
#include <vector>

// One member as the walker delivered it.
struct Delivered {
    enum Kind { Field, Method, Constructor } kind;
    std::string name;
    std::string descriptor;
    unsigned short flags;
    unsigned short depth;
    ConstantPoolValue constant;
};

class RecordingReceiver : public MemberReceiver {
public:
    std::vector<Delivered> members;
    std::vector<bool> interfaceCalls;

    void setIsInterface(bool value) override { interfaceCalls.push_back(value); }
    void addField(const FieldInfo& f, unsigned short depth) override
    {
        members.push_back({Delivered::Field, f.getName(), f.getDescriptor(), f.accessFlags, depth, f.constantValue});
    }
    void addMethod(const MethodInfo& m, unsigned short depth) override
    {
        members.push_back({Delivered::Method, m.getName(), m.getDescriptor(), m.accessFlags, depth, {}});
    }
    void addConstructor(const MethodInfo& m, unsigned short depth) override
    {
        members.push_back({Delivered::Constructor, m.getName(), m.getDescriptor(), m.accessFlags, depth, {}});
    }

    // Members named so, in arrival order.
    std::vector<Delivered> named(const std::string& name) const;
    // The depths of the arrivals with runs of equal depth folded into one.
    std::vector<int> depthRuns() const;
};

std::string fixtures();
std::string fixtureClasses();
std::vector<unsigned char> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);
// A fresh empty folder under TMPDIR (else /tmp), removed when the test that made it ends.
std::string makeTempDir();
// An empty class path and cache, with only the given entries.
void classPathOf(const std::vector<std::string>& entries);
// Loads a class by name through the class path and walks it with the global options.
RecordingReceiver walk(const std::string& className, bool filtersOn = true,
                        const MemberFilterOptions& filters = MemberFilterOptions());

// While it lives, the process can open no file: the limit of open files is lowered to 512 at
// most and every descriptor under it taken. The limit and the descriptors are given back at
// its end, or at giveBack.
class NoDescriptorsLeft {
public:
    NoDescriptorsLeft();
    ~NoDescriptorsLeft() { giveBack(); }
    NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
    NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;
    void giveBack();
    // The limit while it lives.
    unsigned long limit() const;
    // Why no descriptor can be left in this build (empty where it can): a test then skips what
    // needs it, with this reason.
    static std::string unavailable();

private:
    std::vector<int> held_;
    unsigned long oldLimit_ = 0, lowLimit_ = 0;
    bool given_ = false;
};
