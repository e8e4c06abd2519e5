// Attribute texts of the settings files: what reads as a boolean or a 16-bit kind, and what
// does not (a reading that stops).
#include <gtest/gtest.h>

#include <clocale>

#include "SettingsValues.hpp"

// Text that reads as a number is false only when it equals zero ("-0", "0.0") and true otherwise
// ("2.5", "1e3"). true and false match in any letter case, and outer spaces are ignored. Empty
// text, other words, trailing characters, inf, nan, hex and a doubled sign are refused.
TEST(Values, Booleans) {
    struct Case {
        const char* text;
        bool ok;
        bool value;
    };
    const Case cases[] = {
        {"-1", true, true}, {"0", true, false}, {"1", true, true}, {"TRUE", true, true}, {"False", true, false},
        {" true ", true, true}, {"0.0", true, false}, {"2.5", true, true}, {"-0", true, false}, {"1e3", true, true},
        {"", false, false}, {"yes", false, false}, {"1x", false, false}, {"inf", false, false}, {"nan", false, false},
        {"--1", false, false}, {"+", false, false}, {"0x1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The seed is the opposite of the expected result, so a success is seen only if the parser
        // actually wrote the value.
        bool value = !c.value;
        EXPECT_EQ(c.ok, parseSettingsBool(c.text, value));
        // On a refused text the value is not checked, so nothing is assumed about what a failed
        // parse leaves in it.
        if (c.ok) {
            EXPECT_EQ(c.value, value);
        }
    }
    // true is written as "-1", one of the texts the parser reads back as true.
    EXPECT_EQ("-1", formatSettingsBool(true));
    EXPECT_EQ("0", formatSettingsBool(false));
}

// A fraction rounds half to even ("2.5" gives 2, "3.5" gives 4), and exponents are read ("1e2"
// gives 100). Values outside -32768..32767 are refused, as is a comma used as the decimal mark.
TEST(Values, SixteenBitIntegers) {
    struct Case {
        const char* text;
        bool ok;
        short value;
    };
    const Case cases[] = {
        {"2", true, 2}, {" 3 ", true, 3}, {"-32768", true, -32768}, {"32767", true, 32767}, {"2.5", true, 2},
        {"3.5", true, 4}, {"1e2", true, 100}, {"32768", false, 0}, {"-32769", false, 0}, {"true", false, 0},
        {"", false, 0}, {"two", false, 0}, {"1,5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        short value = -7;
        EXPECT_EQ(c.ok, parseSettingsShort(c.text, value));
        if (c.ok) {
            EXPECT_EQ(c.value, value);
        }
    }
    EXPECT_EQ("-3", formatSettingsShort(-3));
}

// The saved locale name is copied into a string because a later setlocale call may overwrite the
// buffer it returned. With a comma locale active, "2.5" still parses as 2 and "2,5" is still
// refused.
TEST(Values, TheProcessLocaleDoesNotChangeNumbers) {
    // A locale whose decimal separator is a comma, where the build made one.
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    const std::string restore = saved ? saved : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    short value = 0;
    bool flag = true;
    EXPECT_TRUE(parseSettingsShort("2.5", value));
    EXPECT_EQ(2, value);
    EXPECT_FALSE(parseSettingsShort("2,5", value));
    EXPECT_TRUE(parseSettingsBool("0.0", flag));
    EXPECT_FALSE(flag);
    std::setlocale(LC_NUMERIC, restore.c_str());
}
