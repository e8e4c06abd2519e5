// What the parser needs of the class path: while it reads a class it loads the superclass and
// every superinterface by name (so that a parse caches the whole super-type closure) and adds
// the class-path root of a class file opened by its path. A parse is given the services to use;
// the class-path module gives its loads' parses services of their own, which report the super
// types' problems to the load's caller, and installs process-wide ones for every other parse
// (until one is installed both do nothing).
#pragma once
#include <string>

class ClassPathServices {
public:
    virtual ~ClassPathServices();
    // Loads and caches a class by internal name ("java/lang/Object"). A class that is missing or
    // fails to parse is the implementation's to report; no parser exception may escape.
    virtual void loadClass(const std::string& internalName) = 0;
    // Inserts a folder into the class path; an empty path is ignored.
    virtual void addClassPathEntry(const std::string& root) = 0;
};

// Installs the process-wide services (null: none); safe to call and read from any thread.
void setClassPathServices(ClassPathServices* services);
ClassPathServices* classPathServices();
