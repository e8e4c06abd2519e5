// A Java class name and its spellings: dotted (java.util.Map$Entry) in settings, the wizard
// and generated-name sets; internal (java/util/Map$Entry) in class files and the parse cache;
// the file stem of its generated files (java_util_Map$Entry); and the C++ name of its proxy
// namespace and class (CPP_Java_Brovan::java::util::Map_Entry, before name substitution).
// The file stem cannot be turned back into the name ('_' is a letter of Java names too): a
// file is matched by making the stem from the name, never the other way round.
#pragma once
#include <optional>
#include <string>
#include <vector>

class JavaClassName {
public:
    JavaClassName() = default;
    // From either the dotted or the internal form.
    explicit JavaClassName(const std::string& name);

    const std::string& dotted() const { return dotted_; }
    std::string internal() const;
    std::string fileStem() const;
    // The stem followed by a suffix and extension: fileName("JNIProxy", ".h").
    std::string fileName(const std::string& suffix, const std::string& extension) const;
    std::string cppQualified() const;
    // The package's names and the class's own, each as the dotted form has it ('$' of a nested
    // class kept), joined by separator: "::" gives java::util::Map$Entry.
    std::string joined(const std::string& separator) const;
    // The package's names, outermost first; none in the default package. Name substitution
    // applies to each on its own, so generators take them apart here.
    std::vector<std::string> packageParts() const;
    // The name after the package (Map$Entry): a nested class keeps its outer class's name.
    std::string simpleName() const;
    bool empty() const { return dotted_.empty(); }

    bool operator==(const JavaClassName& other) const { return dotted_ == other.dotted_; }
    bool operator!=(const JavaClassName& other) const { return dotted_ != other.dotted_; }
    bool operator<(const JavaClassName& other) const { return dotted_ < other.dotted_; }

private:
    std::string dotted_;
};

// Why a class file's own name (internal form) is no binary name that the virtual machine would
// define a class under, nothing when it is one: package and class names separated by "/", none
// of them empty, none holding ".", ";" or "[".
std::optional<std::string> binaryNameProblem(const std::string& internalName);
