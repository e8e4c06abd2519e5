// A copy of the fixture projects in a fresh folder per test, and small file helpers.
#pragma once
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/Shell.hpp"
#include "ide/vcproject.h"
#include "ide/workspace.h"
#include "TempFolders.hpp"

namespace idetest {

// "Name" or "Folder[...]" for each item of a level, recursively.
inline std::string tree(const ide::Ptr<ide::ProjectItems>& items) {
    // Builds the string by recursion. Items are joined by single spaces, and each virtual folder
    // is followed by its own children in brackets. For example, folder F holding a and b, then
    // file c, gives "F[a b] c".
    std::string out;
    for (long i = 1; i <= items->Count(); ++i) {
        ide::Ptr<ide::ProjectItem> item = items->Item(i);
        out += (out.empty() ? "" : " ") + item->Name();
        if (item->Kind() == ide::kinds::virtualFolder)
            out += "[" + tree(item->ProjectItems()) + "]";
    }
    return out;
}

// The names of the files below items, at any depth of virtual folders.
inline std::set<std::string> fileNames(const ide::Ptr<ide::ProjectItems>& items) {
    // Flattens virtual folders. Folders add no name of their own, and since the result is a set,
    // equal names in different folders count once.
    std::set<std::string> out;
    for (long i = 1; i <= items->Count(); ++i) {
        ide::Ptr<ide::ProjectItem> item = items->Item(i);
        if (item->Kind() == ide::kinds::virtualFolder) {
            const std::set<std::string> inner = fileNames(item->ProjectItems());
            out.insert(inner.begin(), inner.end());
        } else {
            out.insert(item->Name());
        }
    }
    return out;
}

class Fixture : public ::testing::Test {
protected:
    // Each test gets its own temporary folder holding a copy of the fixture tree, so tests can
    // rewrite, chmod and link project files without affecting one another. The "/." makes cp copy
    // the fixture folder's contents rather than the folder itself.
    void SetUp() override {
        dir = testsupport::makeTempFolder("ide");
        const std::string copy = "cp -r " + shellQuoted(IDE_FIXTURES "/.") + " " + shellQuoted(dir);
        ASSERT_EQ(std::system(copy.c_str()), 0);
    }
    void TearDown() override {
        // Write permission is restored before removal because tests make files read-only with
        // chmod 0444.
        const std::string command = "chmod -R u+w " + shellQuoted(dir) + " && rm -rf " + shellQuoted(dir);
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Creates the file or truncates it, leaving a one-line comment naming it. Tests use this so
    // that AddFromFile finds a real file.
    void touch(const std::string& name) const { std::ofstream(path(name)) << "// " << name << "\n"; }
    std::string read(const std::string& name) const {
        // Binary mode keeps CRLF line ends as they are, which the byte-for-byte comparisons depend
        // on.
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    ide::Ptr<ide::Project> open(const std::string& name) { return workspace.openProject(path(name)); }
    // Gives an empty pointer when the project's Object is not a VCProject, as the
    // KindsByProjectType cases expect for the C# project.
    static ide::Ptr<ide::VCProject> engine(const ide::Ptr<ide::Project>& project) {
        return com::dynamicCast<ide::VCProject>(project->Object());
    }

    std::string dir;
    // Projects opened through open() land in this workspace. Tests that need a fresh parse of a
    // file create their own Workspace.
    ide::Workspace workspace;
};

} // namespace idetest
