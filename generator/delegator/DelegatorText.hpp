// The C++ side of a delegator: the header and the source of the class Simple + "JNIDelegator"
// that derives from jni_helpers::JNIInterface, embeds the bytes of the Java delegator class,
// creates its Java object for a Java delegate, and answers each Java call with a virtual member
// whose default body passes the call on to the delegate.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "NativeClassText.hpp"

// What both generated files are made of: the shared parts (indent unit, class name, package
// components, the delegated records in set order, entry-point names) and these.
struct DelegatorModel : NativeClassModel {
    DelegatorModel() { ownNames.insert("getDelegator"); }
    std::string simpleName;      // Simple: the C++ simple name of the Java type
    std::string jniClassText;    // the dotted text that names the class in entry-point names
    std::string internalName;    // the Java delegator class's name as its bytes give it
    std::string classBytesText;  // the class bytes as C array text
};

// The jvalue member letters of a method's parameters: "l" for a class or an array, else the
// primitive's descriptor letter in lower case. A descriptor that does not begin with "(" throws
// (throwUnreadableDescriptor).
std::vector<std::string> jvalueParams(const std::string& descriptor);

// The C++ type of a delegated method's result in both files: the JNI type of a primitive or
// void, the proxy-side type of a class or an array.
std::string delegatorResultType(const TypeNaming& naming, const std::string& descriptor);

// The source's lines up to the natives table come first (writeSourceHead), then the header,
// then the rest of the source.
void writeDelegatorHeader(std::ostream& out, const DelegatorModel& model);
// The rest of the source: the class name, the bytes, the entry points, constructors and bodies.
void writeDelegatorSourceBody(std::ostream& out, const DelegatorModel& model);
