// Message boxes reach the responder and are recorded with the answer given.
#include <gtest/gtest.h>

#include "ui/msgbox.h"

using namespace ui;

// Each kind's answer comes from its MB_DEFBUTTONn flag, and is the kind's first button when no
// such flag is set: MB_ABORTRETRYIGNORE with MB_DEFBUTTON2 answers IDRETRY. Icon flags leave the
// answer unchanged.
TEST(MessageBox, DefaultButtonOfEachKind) {
    struct Case { UINT type; int answer; };
    const Case cases[] = {{MB_OK, IDOK},
                          {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
                          {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                          {MB_YESNO, IDYES},
                          {MB_YESNO | MB_DEFBUTTON2, IDNO},
                          {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                          {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                          {MB_RETRYCANCEL | MB_ICONERROR, IDRETRY}};
    for (const auto& c : cases) EXPECT_EQ(c.answer, defaultButton(c.type)) << c.type;
}

TEST(MessageBox, ResponderAnswersAndBoxesAreRecorded) {
    struct No final : Responder {
        int messageBox(HWND, const std::string&, const std::string&, UINT) override { return IDNO; }
    } no;
    // Clearing first means that only this test's two boxes are counted below.
    boxes::clearRecorded();
    // With no responder set, the box gets its default button, IDOK for MB_OK.
    EXPECT_EQ(IDOK, MessageBoxA(nullptr, "first", "NUVIX Error", MB_OK | MB_ICONERROR));
    // setResponder returns the responder it replaces, so nullptr means none was set before.
    EXPECT_EQ(nullptr, setResponder(&no));
    EXPECT_EQ(IDNO, MessageBoxA(nullptr, "second", nullptr, MB_YESNO));
    EXPECT_EQ(&no, setResponder(nullptr));
    auto seen = boxes::recorded();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("first", seen[0].text);
    EXPECT_EQ("NUVIX Error", seen[0].caption);
    EXPECT_EQ(IDOK, seen[0].answer);
    // A null caption is recorded as "Error".
    EXPECT_EQ("Error", seen[1].caption);
    EXPECT_EQ(IDNO, seen[1].answer);
}
