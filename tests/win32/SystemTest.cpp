// Environment variables, the settings-change broadcast and dynamic loading.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "win32/system.h"

using namespace win32;

// Counts follow the Win32 convention: on success the length without the terminator (5 for
// "value"); when the buffer is too small, the size needed with it (6).
TEST(Environment, ReadWriteAndSizes) {
    ASSERT_TRUE(SetEnvironmentVariableA("NUVIX_TEST_VAR", "value"));
    char buffer[16];
    EXPECT_EQ(5u, GetEnvironmentVariableA("NUVIX_TEST_VAR", buffer, sizeof buffer));
    EXPECT_STREQ("value", buffer);
    char small[3];
    EXPECT_EQ(6u, GetEnvironmentVariableA("NUVIX_TEST_VAR", small, sizeof small));   // size needed
    ASSERT_TRUE(SetEnvironmentVariableA("NUVIX_TEST_VAR", nullptr));
    // Cleared first so the error checked below can only come from this failed read.
    SetLastError(0);
    EXPECT_EQ(0u, GetEnvironmentVariableA("NUVIX_TEST_VAR", buffer, sizeof buffer));
    EXPECT_EQ(DWORD(ERROR_ENVVAR_NOT_FOUND), GetLastError());
    // A name holding '=' is refused.
    EXPECT_FALSE(SetEnvironmentVariableA("A=B", "x"));
}

TEST(Environment, Expansion) {
    SetEnvironmentVariableA("NUVIX_HOME", "/opt/j");
    SetEnvironmentVariableA("NUVIX_UNSET", nullptr);
    struct Case { const char* in; const char* out; };
    // When a name between two percent signs is not set, the expected outputs keep its opening %
    // and resume at the closing one, so in "a%NUVIX_UNSET%NUVIX_HOME%" that closing % starts the
    // next reference.
    const Case cases[] = {{"%NUVIX_HOME%/include", "/opt/j/include"},
                          {"%NUVIX_UNSET%/x", "%NUVIX_UNSET%/x"},
                          {"100%", "100%"},
                          {"%%NUVIX_HOME%", "%/opt/j"},
                          {"a%NUVIX_UNSET%NUVIX_HOME%", "a%NUVIX_UNSET/opt/j"},
                          {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(c.out, expandEnvironmentStrings(c.in)) << c.in;
    char buffer[8];
    // "/opt/j/include" is 14 characters, so 15 counts the terminator; the same count comes back
    // from the 8-byte buffer that is too small and from the 32-byte one.
    EXPECT_EQ(15u, ExpandEnvironmentStringsA("%NUVIX_HOME%/include", buffer, sizeof buffer));   // too small
    char big[32];
    EXPECT_EQ(15u, ExpandEnvironmentStringsA("%NUVIX_HOME%/include", big, sizeof big));
    EXPECT_STREQ("/opt/j/include", big);
}

TEST(Broadcast, SettingChangeIsRecordedAndDelivered) {
    broadcast::clearRecorded();
    std::string heard;
    const int id = broadcast::addListener([&](const SettingChange& c) { heard += c.area + ";"; });
    DWORD_PTR result = 7;
    SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("Environment"),
                        SMTO_ABORTIFHUNG, 6000, &result);
    SendMessageTimeoutA(HWND_BROADCAST, 0x0010, 0, 0, SMTO_NORMAL, 10, nullptr);   // not recorded
    broadcast::removeListener(id);
    // Sent after the listener is removed and with no area: recorded as the second entry with an
    // empty area, but not heard.
    SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, 0, SMTO_NORMAL, 10, nullptr);
    EXPECT_EQ("Environment;", heard);
    const auto log = broadcast::recorded();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("Environment", log[0].area);
    EXPECT_EQ(SMTO_ABORTIFHUNG, log[0].flags);
    EXPECT_EQ(6000u, log[0].timeout);
    EXPECT_EQ("", log[1].area);
}

TEST(DynamicLoading, LoadFindAndFree) {
    EXPECT_EQ(nullptr, GetModuleHandleA("libnuvix-not-loaded.so"));
    EXPECT_EQ(nullptr, LoadLibraryA("/nonexistent/lib.so"));
    EXPECT_EQ(DWORD(ERROR_MOD_NOT_FOUND), GetLastError());
    HMODULE m = LoadLibraryA("libm.so.6");
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(m, GetModuleHandleA("libm.so.6"));
    auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(m, "cos"));
    ASSERT_NE(nullptr, cosine);
    EXPECT_DOUBLE_EQ(1.0, cosine(0.0));
    // A missing symbol gives null and sets ERROR_PROC_NOT_FOUND.
    EXPECT_EQ(nullptr, GetProcAddress(m, "no_such_symbol"));
    EXPECT_EQ(DWORD(ERROR_PROC_NOT_FOUND), GetLastError());
    EXPECT_TRUE(FreeLibrary(m));
}
