// Where the implementation builder hands the methods of the class it synthesised: every
// concrete method and its native companion, in the order the class declares them. The
// generation run adapts the proxy generator's member intake to it; the builder itself stays
// free of the member model, whose access-flag constants clash with the emitter's.
#pragma once
#include <string>

struct ImplementedMethod {
    std::string name;
    std::string descriptor;
    unsigned short accessFlags = 0;
    // Declared by the interface itself, not only inherited: what its Java callers reach where
    // one name and list of parameters come with results that no one C++ member can return.
    bool declaredByInterface = false;
};

class ImplementationMethodSink {
public:
    virtual ~ImplementationMethodSink() {}
    virtual void addMethod(const ImplementedMethod& method) = 0;
    virtual void setIsInterface(bool value) = 0;
    // Something the user should know of a class that was built all the same.
    virtual void warn(const std::string& text) { (void)text; }
};
