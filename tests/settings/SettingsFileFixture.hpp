// A temporary folder per test for the settings-file tests, with the message boxes the code
// under test showed.
#pragma once
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Shell.hpp"
#include "ui/msgbox.h"
#include "TempFolders.hpp"

class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempFolder("files");
        ui::boxes::clearRecorded();
    }
    void TearDown() override {
        const std::string command = "chmod -R u+w " + shellQuoted(dir) + " && rm -rf " + shellQuoted(dir);
        ASSERT_EQ(0, std::system(command.c_str()));
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string readPath(const std::string& full) {
        std::ifstream in(full, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A saved file without the line end a writer may add after the document element.
    static std::string trimmedEnd(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }
    bool exists(const std::string& name) const {
        struct stat st;
        return ::stat(path(name).c_str(), &st) == 0;
    }
    std::vector<ui::MessageBoxRecord> boxes() const { return ui::boxes::recorded(); }

    std::string dir;
};
