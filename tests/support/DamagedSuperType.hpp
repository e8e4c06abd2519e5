// What the writers' tests of a damaged super type share: the damaged copies to write in place
// of a sound class file, and what the log and the failures then say.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/shown.h"

namespace testsupport {

struct DamagedCopy {
    const char* what;
    std::string bytes;
};

// An empty file, one that is no class file, and the sound one cut short.
inline std::vector<DamagedCopy> damagedCopies(const std::string& sound) {
    return {{"empty", ""},
            {"no class file", "this is no class file\n"},
            {"cut short", sound.substr(0, sound.size() / 2)}};
}

// One log line and one failure, each naming the super type, its file and (after it) the reason.
inline void expectUnreadableSuperType(const std::string& log, const std::vector<std::string>& failures,
                                      const std::string& className, const std::string& superName,
                                      const std::string& path) {
    const std::string line = "UNREADABLE BYTECODE: " + superName + ": " + text::shownPath(path) + ": ";
    EXPECT_EQ(log.compare(0, line.size(), line), 0) << log;
    EXPECT_NE(log.find(" (a super type of " + className + ")\n"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "reported once: " << log;
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind(className + ": super type " + superName + ": " + text::shownPath(path) + ": ", 0), 0u) << failures[0];
}

} // namespace testsupport
