// The C++ side of an interface implementation: the header and the source of the class
// S + "JNIImpl" that derives from jni_helpers::JNIInterface, embeds the bytes of the Java
// implementation class, registers its natives and forwards each call to a virtual function.
#pragma once
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "MemberInfo.hpp"
#include "NativeClassText.hpp"

// What both generated files are made of: the shared parts (indent unit, class name, package
// components, the generator's method set in set order, entry-point names) and these.
struct ImplementationModel : NativeClassModel {
    std::string simpleName;                   // S: C++ simple name of the interface
    std::string dottedName;                   // D: package + "JNIImplementationOf" + S, for JNI names
    std::string internalName;                 // J: the name the class file bears
    std::string classBytesText;               // T: the class bytes as C array text
};

// Fills (with the model's substitutions) packageParts, simpleName, the class name and dottedName from the interface's dotted
// Java name, and jniNames from the native methods of `methods` (an overloaded name gets the
// mangled parameters appended).
void prepareImplementationModel(ImplementationModel& model, const std::string& className);

// The source rows up to the table of native methods come first (writeSourceHead), then the
// header, then the rest of the source.
void writeImplementationHeader(std::ostream& out, const ImplementationModel& model);
// The rest of the source: the class name, the bytes, the constructor and the entry points.
void writeImplementationSourceBody(std::ostream& out, const ImplementationModel& model);
