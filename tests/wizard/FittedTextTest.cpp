// Texts shortened to fit a static control: long names lose their middle until the lines fit,
// the words of the sentence around them stay, and no character is cut in half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "FittedText.hpp"
#include "ui/dialog.h"
#include "ui/driver.h"
#include "ui/resources.h"

using namespace ui;

namespace {

constexpr int templateId = 9301;
constexpr int lineId = 101;

class FittedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogTemplate t;
        t.id = templateId;
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
        t.cx = 160;
        t.cy = 60;
        // Three lines of the dialog font, as the message line of Add JDK has.
        t.controls = {{lineId, "Static", "", SS_LEFT | WS_VISIBLE, 7, 7, 146, 25}};
        resources::addDialog(t);
        dialog = CreateDialogParamA(templateId, nullptr, nullptr, 0);
        ASSERT_TRUE(dialog);
        line.attachDlgItem(lineId, dialog);
        driver::reset();
    }
    void TearDown() override {
        driver::reset();
        DestroyWindow(dialog);
    }
    // Shows the fitted text; the driver's failures when the line does not show it whole.
    std::vector<std::string> show(const std::string& text) {
        driver::reset();
        line.setWindowText(text);
        driver::load("expect fits 101\n");
        driver::runAll();
        return driver::errors();
    }

    HWND dialog = nullptr;
    Static line;
};

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// True when every character of the text is whole: each lead byte with its continuation bytes.
bool wholeUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

} // namespace

TEST_F(FittedTextTest, LongNamesLoseTheirMiddleUntilTheTextFits) {
    const std::string path = "/java.base/" + repeated("deep/", 50) + "Name.class";
    const std::string utf8 = "/" + repeated("\xc3\xa4", 200) + ".jar";   // "ä", two bytes each
    const struct Case {
        const char* what;
        std::string before, name, after;   // the text is before + name + after
        const char* head;                   // the shortened name starts and ends so
        const char* tail;
    } cases[] = {
        {"a path", "cannot be read: ", path, " ends past the end (cut short?)", "/java.base/deep/", "/Name.class"},
        {"a path alone", "", path, "", "/java.base/deep/", "/Name.class"},
        {"UTF-8 letters", "cannot be read: ", utf8, ": no archive", "/\xc3\xa4", "\xc3\xa4.jar"},
        {"a name of 32,000 characters", "Another JVM is named \"", "SUN" + repeated("0123456789", 3200) + "x", "\"",
         "SUN012", "789x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.before + c.name + c.after;
        ASSERT_FALSE(show(text).empty()) << "too long to fit as it is";
        const std::string fitted = FitTextToControl(line, text);
        EXPECT_TRUE(show(fitted).empty()) << fitted;
        ASSERT_EQ(fitted.compare(0, c.before.size(), c.before), 0) << fitted;
        ASSERT_GE(fitted.size(), c.before.size() + c.after.size());
        ASSERT_EQ(fitted.compare(fitted.size() - c.after.size(), c.after.size(), c.after), 0) << fitted;
        const std::string name = fitted.substr(c.before.size(), fitted.size() - c.before.size() - c.after.size());
        const std::size_t dots = name.find("...");
        ASSERT_NE(dots, std::string::npos) << name;
        // What is left is the name's start and its end, whole characters on either side.
        EXPECT_TRUE(wholeUtf8(name)) << name;
        EXPECT_EQ(c.name.compare(0, dots, name, 0, dots), 0) << name;
        const std::string end = name.substr(dots + 3);
        EXPECT_EQ(c.name.compare(c.name.size() - end.size(), end.size(), end), 0) << name;
        EXPECT_EQ(name.compare(0, std::strlen(c.head), c.head), 0) << name;
        EXPECT_EQ(end.size() >= std::strlen(c.tail) &&
                      end.compare(end.size() - std::strlen(c.tail), std::strlen(c.tail), c.tail) == 0,
                  true)
            << name;
    }
}

TEST_F(FittedTextTest, TextsThatFitAndSentencesStayAsTheyAre) {
    const std::string fits = "The JDK's classes cannot be read: lib/modules: not a regular file (a FIFO)";
    EXPECT_EQ(FitTextToControl(line, fits), fits);
    // Words of a sentence are never cut, even where the sentence is too long for the line.
    const std::string sentence = repeated("the reason goes on ", 20);
    EXPECT_EQ(FitTextToControl(line, sentence), sentence);
    // Two long names share the lines: both give up their middle.
    const std::string two = "/" + repeated("first/", 30) + "A.jar and /" + repeated("second/", 30) + "B.jar";
    const std::string fitted = FitTextToControl(line, two);
    EXPECT_TRUE(show(fitted).empty()) << fitted;
    EXPECT_EQ(std::count(fitted.begin(), fitted.end(), '.'), 2 * 3 + 2) << fitted;
}
