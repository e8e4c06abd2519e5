// Dialogs from templates, modal loops and the scripts that give them a user's input.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "UiTestSupport.hpp"
#include "ui/resources.h"
#include "ui/wnd.h"

using namespace ui;
using namespace ui::test;

namespace {

constexpr int outerId = 9001;
constexpr int nestedId = 9002;

struct Seen {
    bool controlsAtInit = false;
    std::string textAtOk;
    int answer = 0;
    INT_PTR nested = 0;
    FileDialogAnswer file;
    FolderDialogAnswer folder;
};
Seen seen;
std::unique_ptr<FunctionThread> worker;

INT_PTR nestedProc(HWND h, UINT m, WPARAM w, LPARAM) {
    if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
        // Ending with the command's own id makes the nested DialogBoxParamA return IDOK or
        // IDCANCEL to whoever opened it. Every other message returns FALSE and is left to the
        // default handling.
        EndDialog(h, LOWORD(w));
        return TRUE;
    }
    return FALSE;
}

// Dialog procedure for the outer template. It writes what it sees into the global seen, because a
// plain procedure has no other place to keep state and every caller passes 0 as the LPARAM.
// WM_USER+1 ends the dialog with IDOK and is posted by the worker started from button 104.
// WM_USER+5 ends it with 77 and is sent by a script line.
INT_PTR outerProc(HWND h, UINT m, WPARAM w, LPARAM) {
    switch (m) {
    case WM_INITDIALOG:
        // True only if edit 101 and button 106 already exist and the edit already has a font. This
        // proves that the template's controls are made before WM_INITDIALOG reaches the procedure.
        seen.controlsAtInit = GetDlgItem(h, 101) && GetDlgItem(h, 106) && windowFont(GetDlgItem(h, 101));
        return TRUE;
    case WM_USER + 1:
        EndDialog(h, IDOK);
        return TRUE;
    case WM_USER + 5:
        EndDialog(h, 77);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case IDOK:
            // The edit's text is read before EndDialog, because once the dialog is gone the test
            // can no longer reach the control and sees only what was saved here.
            seen.textAtOk = dlgItemText(h, 101);
            EndDialog(h, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(h, IDCANCEL); return TRUE;
        // The message box runs its own modal loop. Its result is whatever the script queued with
        // an "answer" line or, with no answer queued, its default button.
        case 102: seen.answer = MessageBoxA(h, "Proceed?", "NUVIX Add-In", MB_YESNO | MB_ICONQUESTION); return TRUE;
        // The nested dialog is owned by h. Its loop takes the next script lines, and its end code
        // is kept so the test can check it.
        case 103: seen.nested = DialogBoxParamA(nestedId, h, nestedProc, 0); return TRUE;
        case 104:
        case 105: {
            // Buttons 104 and 105 start the same work. Only 104 also ends the dialog once the work
            // is done.
            bool end = LOWORD(w) == 104;
            // h and end are captured by value, because the lambda runs on another thread after
            // this case has returned. It touches the dialog only through window messages and
            // SetDlgItemTextA.
            worker = std::make_unique<FunctionThread>([h, end] {
                HWND bar = GetDlgItem(h, 107);
                // Moves progress bar 107 to 20, 40, 60, 80 and then 100.
                for (int i = 1; i <= 5; ++i) SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(i * 20), 0);
                SetDlgItemTextA(h, 108, "done");
                // The message is posted, not sent. It waits in the queue until the dialog's modal
                // loop takes it and ends with IDOK, which is what lets a script with nothing after
                // "click 104" still finish.
                if (end) PostMessageA(h, WM_USER + 1, 0, 0);
            });
            worker->resume();
            return TRUE;
        }
        case 106: {
            // A multi-select open-file request with one filter, followed by a folder request.
            // Scripts answer each one with "file" and "folder" lines queued before the click, and
            // both answers are stored in seen.
            FileDialogRequest files;
            files.owner = h;
            files.filters = {{"Java Files(*.jar *.zip *.class)", "*.jar;*.zip;*.class"}};
            files.flags = OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY;
            seen.file = GetOpenFileName(files);
            FolderDialogRequest folder;
            folder.title = "Select JDK Home";
            seen.folder = BrowseForFolder(folder);
            return TRUE;
        }
        }
        // Commands from any other id are not handled here.
        return FALSE;
    }
    return FALSE;
}

// Builds both templates in dialog units and adds them to the resources. Each SetUp calls it,
// before any test creates a dialog by id.
void registerTemplates() {
    DialogTemplate outer;
    outer.id = outerId;
    outer.caption = "Test";
    outer.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    outer.cx = 200;
    outer.cy = 100;
    // Each entry gives the id, the class, the text, the style, then x, y, width and height in
    // dialog units, and an optional extended style. 102 to 106 are the buttons that outerProc
    // handles. 107 and 108 are the progress bar and the static text the worker writes to.
    outer.controls = {
        {101, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 10, 10, 80, 12, WS_EX_CLIENTEDGE},
        {102, "Button", "Ask", BS_PUSHBUTTON | WS_VISIBLE, 10, 30, 50, 14},
        {103, "Button", "Nested", BS_PUSHBUTTON | WS_VISIBLE, 70, 30, 50, 14},
        {104, "Button", "Work and end", BS_PUSHBUTTON | WS_VISIBLE, 130, 30, 50, 14},
        {105, "Button", "Work", BS_PUSHBUTTON | WS_VISIBLE, 130, 50, 50, 14},
        {106, "Button", "Files", BS_PUSHBUTTON | WS_VISIBLE, 70, 50, 50, 14},
        {107, "msctls_progress32", "", WS_VISIBLE, 10, 70, 100, 8},
        {108, "Static", "", WS_VISIBLE, 10, 50, 50, 8},
        // Template heights include the dropped list, as resource files give them.
        {109, "ComboBox", "", CBS_DROPDOWNLIST | WS_VISIBLE, 100, 10, 60, 60},
        {110, "ComboBox", "", CBS_SIMPLE | WS_VISIBLE, 165, 10, 30, 30},
        {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_VISIBLE, 90, 82, 50, 14},
        {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_VISIBLE, 145, 82, 50, 14},
    };
    resources::addDialog(outer);
    DialogTemplate nested;
    nested.id = nestedId;
    nested.caption = "Nested";
    nested.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    nested.cx = 100;
    nested.cy = 40;
    // The nested dialog has only a default OK button. Enter in its loop therefore ends it through
    // nestedProc with IDOK.
    nested.controls = {{IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_VISIBLE, 10, 20, 40, 14}};
    resources::addDialog(nested);
}

// Fixture for every test below: it registers the templates, resets the recorded state and cleans
// up any worker thread.
class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerTemplates();
        // seen is global, so it is cleared here; otherwise one test's answers would carry into the
        // next.
        seen = Seen{};
    }
    void TearDown() override {
        // The worker is joined before the base teardown, so no thread still sends to the dialog's
        // windows while the test support is torn down.
        if (worker) worker->join();
        worker.reset();
        UiTest::TearDown();
    }
    // Queues a script and runs the outer dialog modally with no owner. The result is the code that
    // EndDialog received, or the driver's IDCANCEL when the script runs out or fails.
    INT_PTR run(const std::string& script) {
        driver::load(script);
        return DialogBoxParamA(outerId, nullptr, outerProc, 0);
    }
};

} // namespace

TEST_F(DialogTest, TemplateMakesControlsInDialogUnitsBeforeInitialisation) {
    // A modeless dialog created from the template is not shown, so this test inspects layout
    // without any script.
    HWND h = CreateDialogParamA(outerId, nullptr, outerProc, 0);
    ASSERT_TRUE(h);
    EXPECT_TRUE(seen.controlsAtInit);
    RECT client;
    GetClientRect(h, &client);
    EXPECT_EQ(dluX(200), client.right);
    EXPECT_EQ(dluY(100), client.bottom);
    HWND edit = GetDlgItem(h, 101);
    RECT r;
    GetWindowRect(edit, &r);
    POINT origin{0, 0};
    // The control's screen rectangle is compared with the client origin's screen point, which
    // gives its position in dialog client coordinates.
    ClientToScreen(h, &origin);
    EXPECT_EQ(dluX(10), r.left - origin.x);
    EXPECT_EQ(dluY(10), r.top - origin.y);
    EXPECT_EQ(dluX(80), r.width());
    // The height is taken as the difference of the two converted edges, not as dluY(12). Each edge
    // is converted and rounded on its own, so for example edges of 16.25 and 35.75 pixels become
    // 16 and 36, a height of 20 rather than the rounded 19.5.
    EXPECT_EQ(dluY(10 + 12) - dluY(10), r.height());
    LOGFONTA font;
    ASSERT_TRUE(GetFontInfo(windowFont(edit), &font));
    EXPECT_STREQ("MS Sans Serif", font.lfFaceName);
    EXPECT_EQ(-11, font.lfHeight);
    // DM_GETDEFID puts the default button's id in the low word. The high word is masked off so
    // that only the id is compared.
    EXPECT_EQ(IDOK, LOWORD(static_cast<std::uintptr_t>(SendMessageA(h, DM_GETDEFID, 0, 0))));
    EXPECT_FALSE(IsWindowVisible(h)) << "shown only when the template says so";
    // A closed drop-down combo box is one line (14 units) high; a simple one keeps its list.
    GetWindowRect(GetDlgItem(h, 109), &r);
    EXPECT_EQ(dluY(10 + 14) - dluY(10), r.height());
    GetWindowRect(GetDlgItem(h, 110), &r);
    EXPECT_EQ(dluY(10 + 30) - dluY(10), r.height());
    DestroyWindow(h);
}

TEST_F(DialogTest, ScriptTypesClicksAnswersAndPressesEnter) {
    // The script types into the edit, queues NO for the next message box, clicks the button
    // labelled Ask and checks that a box saying "Proceed?" appeared. Enter then presses the
    // default OK button.
    EXPECT_EQ(IDOK, run("# a whole session\n"
                        "type 101 \"abc\"\n"
                        "answer NO\n"
                        "click \"Ask\"\n"
                        "expect box \"Proceed?\"\n"
                        "enter\n"));
    EXPECT_EQ("abc", seen.textAtOk);
    EXPECT_EQ(IDNO, seen.answer);
    // The driver keeps each message box shown, with its caption and the answer it received.
    auto shown = boxes::recorded();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("NUVIX Add-In", shown[0].caption);
    EXPECT_EQ(IDNO, shown[0].answer);
}

TEST_F(DialogTest, EscapeCancelsAndAnUnansweredBoxGetsItsDefaultButton) {
    // No answer is queued, so the Yes/No box returns its default, Yes. Escape then ends the dialog
    // through IDCANCEL.
    EXPECT_EQ(IDCANCEL, run("click 102\nescape\n"));
    EXPECT_EQ(IDYES, seen.answer);
}

TEST_F(DialogTest, ADialogWithoutInputEndsInsteadOfHanging) {
    // Turned off because this test expects a driver error.
    expectNoDriverErrors = false;
    // With no script lines the driver does not wait forever: it closes the dialog with IDCANCEL
    // and records why.
    EXPECT_EQ(IDCANCEL, run(""));
    auto errors = driver::errors();
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ("no input for dialog \"Test\"; it was closed", errors[0]);
}

TEST_F(DialogTest, NestedModalDialogTakesTheNextLinesAndDisablesItsOwner) {
    std::string refusal;
    // The three calls queue in order: the click that opens the nested dialog, a custom action run
    // inside it, and then the lines for the nested dialog and for the outer one.
    driver::load("click 103\n");
    driver::push("click the owner's button", [&] {
        try {
            // The active window is the nested dialog and its parent is the disabled outer one. The
            // click is refused with an InputError, whose text is kept here.
            driver::click(driver::find("102", GetParent(GetActiveWindow())));
        } catch (const driver::InputError& e) {
            refusal = e.what();
        }
    });
    // The first enter ends the nested dialog with IDOK and the second ends the outer one.
    driver::load("expect text dialog \"Nested\"\nenter\nenter\n");
    EXPECT_EQ(IDOK, DialogBoxParamA(outerId, nullptr, outerProc, 0));
    EXPECT_EQ(IDOK, seen.nested);
    EXPECT_EQ("Button 102 \"Ask\" is disabled (inside disabled dialog \"Test\")", refusal);
}

TEST_F(DialogTest, FailedActionNamesItsLineAndDropsTheRest) {
    expectNoDriverErrors = false;
    EXPECT_EQ(IDCANCEL, run("type 101 \"x\"\nclick 999\nenter\n"));
    auto errors = driver::errors();
    ASSERT_EQ(2u, errors.size());
    EXPECT_EQ("line 2 (click 999): no window 999 in dialog \"Test\"", errors[0]);
    EXPECT_EQ("", seen.textAtOk);
}

// "expect text ... like" takes each * of its pattern for any text, and nothing else as special:
// a text shortened in its middle is checked by the parts that must stay.
TEST_F(DialogTest, ExpectTextLikeAPatternTakesEachStarForAnyText) {
    // The text holds "...", "?" and parentheses, which the patterns below must match literally.
    const std::string text = "lib/modules: /java.base/aaaa...zzzz.class ends past the end (cut short?)";
    const struct Case {
        const char* pattern;
        bool matches;
    } cases[] = {
        {"lib/modules: /java.base/*...*.class ends past the end (cut short?)", true},
        {"lib/modules: /java.base/aaaa...zzzz.class ends past the end (cut short?)", true},
        {"*", true},
        {"lib/*", true},
        {"*(cut short?)", true},
        {"lib/modules: /java.base/*.class ends past the end (cut short!)", false},
        {"modules*", false},
        {"*.class", false},
        // Pieces in order, each after the one before, never overlapping.
        {"*zzzz.class*zzzz.class*", false},
        {"*aaaa*aaaa*", false},
        {"*(cut short?)*", true},
    };
    expectNoDriverErrors = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Clears the previous case's queue and errors.
        driver::reset();
        EXPECT_EQ(c.matches ? IDOK : IDCANCEL,
                  run("type 101 \"" + text + "\"\nexpect text 101 like \"" + c.pattern + "\"\nenter\n"));
        if (!c.matches) {
            ASSERT_FALSE(driver::errors().empty());
            // A failed match reports the line, the control, the text it shows and the pattern, in
            // that order.
            EXPECT_EQ("line 2 (expect text 101 like \"" + std::string(c.pattern) + "\"): Edit 101 \"" + text + "\" shows \"" + text +
                          "\", not like \"" + c.pattern + "\"",
                      driver::errors()[0]);
        }
    }
}

TEST_F(DialogTest, AHiddenWindowAnswersOnlyWhetherItIsHidden) {
    // A user reads no text and counts no rows in a window that is not shown; only its state
    // may be asked for.
    expectNoDriverErrors = false;
    // The pushed action runs before the loaded lines. The edit is hidden when "expect hidden"
    // passes, so the "expect text" that follows it is refused.
    driver::push("hide the edit", [] { ShowWindow(driver::find("101"), SW_HIDE); });
    driver::load("expect hidden 101\nexpect text 101 \"\"\nenter\n");
    EXPECT_EQ(IDCANCEL, DialogBoxParamA(outerId, nullptr, outerProc, 0));
    auto errors = driver::errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(std::string::npos, errors[0].find("is hidden")) << errors[0];
}

TEST_F(DialogTest, ScriptFromAFile) {
    std::string path = std::string(UI_TEST_DIR) + "/session.txt";
    // Lines end in CR LF. The test expects them to read the same as LF lines, since the typed text
    // comes back without a CR.
    std::ofstream(path) << "type 101 \"from a file\"\r\nenter\r\n";
    driver::loadFile(path);
    EXPECT_EQ(IDOK, DialogBoxParamA(outerId, nullptr, outerProc, 0));
    EXPECT_EQ("from a file", seen.textAtOk);
    try {
        driver::loadFile(path + ".missing");
        // The missing file must make loadFile throw.
        FAIL();
    } catch (const driver::InputError& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("cannot read the script"));
    }
}

TEST_F(DialogTest, SyntaxErrorsNameTheLineAndQueueNothing) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"click 1\nfrobnicate 2\n", "line 2: unknown action \"frobnicate\""},
        {"type 101 \"open\n", "line 1: a text is not closed"},
        {"answer MAYBE\n", "line 1: unknown answer \"MAYBE\""},
        {"send dialog WM_NOPE\n", "line 1: unknown message \"WM_NOPE\""},
        {"click\n", "line 1: \"click\" needs more words"},
    };
    // Each script throws at load time and queues nothing, not even the valid "click 1" that comes
    // before the error in the first case.
    for (const auto& c : cases) {
        try {
            driver::load(c.script);
            ADD_FAILURE() << c.script;
        } catch (const driver::InputError& e) {
            EXPECT_EQ(c.error, std::string(e.what()));
        }
        EXPECT_FALSE(driver::hasPending()) << c.script;
    }
}

// A script saved with a UTF-8 byte order mark reads as without it. One in UTF-16 is refused in
// words, and so are a NUL byte (instead of quoting a line's bytes up to the first NUL) and a byte
// that is not UTF-8 (instead of running into "no window" with the bytes); nothing is queued then. A script from a file names the file in its errors.
TEST_F(DialogTest, ScriptEncodingsAndErrorsThatNameTheFile) {
    // The UTF-8 byte order mark is skipped, so the first line still reads as a "type" action.
    EXPECT_EQ(IDOK, run("\xEF\xBB\xBFtype 101 \"marked\"\nenter\n"));
    EXPECT_EQ("marked", seen.textAtOk);
    // Every well-formed sequence, two to four bytes long, is text.
    EXPECT_EQ(IDOK, run("type 101 \"Cl\xC3\xA9se \xE2\x82\xAC \xF0\x9F\x98\x80\"\nenter\n"));
    EXPECT_EQ("Cl\xC3\xA9se \xE2\x82\xAC \xF0\x9F\x98\x80", seen.textAtOk);

    const std::string file = std::string(UI_TEST_DIR) + "/encoded.txt";
    struct Case {
        const char* what;
        std::string script;
        std::string error;
        std::string fromFile;
    };
    // The scripts with NUL bytes are built with explicit lengths, because the const char*
    // constructor would stop at the first NUL.
    std::vector<Case> cases = {
        {"UTF-16, little-endian", std::string("\xFF\xFEw\0a\0i\0t\0\n\0", 12),
         "the script is UTF-16 (it begins with the byte order mark FF FE): save it as UTF-8",
         "the script " + file + " is UTF-16 (it begins with the byte order mark FF FE): save it as UTF-8"},
        {"UTF-16, big-endian", std::string("\xFE\xFF\0w\0a\0i\0t\0\n", 12),
         "the script is UTF-16 (it begins with the byte order mark FE FF): save it as UTF-8",
         "the script " + file + " is UTF-16 (it begins with the byte order mark FE FF): save it as UTF-8"},
        {"a NUL byte", std::string("enter\n\ntype 101 \"a\0b\"\n", 20),
         "line 3: a NUL byte, which no script holds (UTF-16 text does): save the script as UTF-8",
         "the script " + file + ", line 3: a NUL byte, which no script holds (UTF-16 text does): save the "
                                "script as UTF-8"},
        {"a syntax error", "enter\nfrobnicate 2\n", "line 2: unknown action \"frobnicate\"",
         "the script " + file + ", line 2: unknown action \"frobnicate\""},
    };
    // Bytes that are not UTF-8: each names its line, as a script saved in Latin-1 does.
    const struct {
        const char* what;
        std::string line;
        const char* byte;
    } notUtf8[] = {
        {"Latin-1", "click \"Cl\xE9se\"", "E9"},
        {"an overlong slash", "type 101 \"\xC0\xAF\"", "C0"},
        {"a surrogate", "type 101 \"\xED\xA0\x80\"", "ED"},
        {"past U+10FFFF", "type 101 \"\xF4\x90\x80\x80\"", "F4"},
        {"a sequence cut at the end", "type 101 \"\xE2\x82", "E2"},
        {"a lone continuation byte", "type 101 \"\x80\"", "80"},
    };
    for (const auto& n : notUtf8) {
        const std::string why = std::string("line 2: the byte ") + n.byte +
                                " is not UTF-8 (the script is in another encoding, such as Latin-1): save it as UTF-8";
        cases.push_back({n.what, "enter\n" + n.line + "\n", why, "the script " + file + ", " + why});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            driver::load(c.script);
            ADD_FAILURE();
        } catch (const driver::InputError& e) {
            EXPECT_EQ(c.error, std::string(e.what()));
        }
        // Written in binary so that the file holds exactly the bytes of the script, with no
        // newline translation.
        std::ofstream(file, std::ios::binary) << c.script;
        try {
            driver::loadFile(file);
            ADD_FAILURE();
        } catch (const driver::InputError& e) {
            EXPECT_EQ(c.fromFile, std::string(e.what()));
        }
        // Neither the string load nor the file load may leave anything queued.
        EXPECT_FALSE(driver::hasPending());
    }
}

TEST_F(DialogTest, ModalLoopWaitsForARunningWorker) {
    // Nothing is scripted after the click: the loop waits for the worker's message.
    EXPECT_EQ(IDOK, run("click 104\n"));
    // Joined here so the worker has finished before the test ends. TearDown would also join it.
    worker->join();
}

TEST_F(DialogTest, WaitDispatchesUntilEveryWorkerHasEnded) {
    // "wait" lets the dialog's loop dispatch messages until the worker ends, so static 108 already
    // reads "done" on the next line. The WM_USER+8 message to progress bar 107 passes through the
    // bar and never reaches outerProc.
    EXPECT_EQ(IDCANCEL, run("click 105\nwait\nexpect text 108 \"done\"\nsend 107 WM_USER+8\nescape\n"));
}

TEST_F(DialogTest, SentMessagesAndCommonDialogAnswers) {
    // The file and folder answers are queued before the click that opens both dialogs. "send
    // dialog WM_USER+5" then ends the dialog with 77.
    EXPECT_EQ(77, run("file \"/tmp/a.jar\" \"/tmp/b.zip\"\nfolder cancel\nclick 106\nsend dialog WM_USER+5\n"));
    EXPECT_TRUE(seen.file.ok);
    EXPECT_EQ((std::vector<std::string>{"/tmp/a.jar", "/tmp/b.zip"}), seen.file.paths);
    EXPECT_FALSE(seen.folder.ok);
    auto files = commonDialogs::recordedFiles();
    ASSERT_EQ(1u, files.size());
    // The recorded request keeps the filter pattern that outerProc passed.
    EXPECT_EQ("*.jar;*.zip;*.class", files[0].request.filters[0].second);
    ASSERT_EQ(1u, commonDialogs::recordedFolders().size());
    EXPECT_EQ("Select JDK Home", commonDialogs::recordedFolders()[0].request.title);
}

TEST_F(DialogTest, DisabledDefaultButtonRefusesEnter) {
    expectNoDriverErrors = false;
    driver::push("disable OK", [] { EnableWindow(GetDlgItem(GetActiveWindow(), IDOK), FALSE); });
    EXPECT_EQ(IDCANCEL, run("enter\n"));
    auto errors = driver::errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ("line 1 (enter): Button 1 \"OK\" is disabled", errors[0]);
}

TEST_F(DialogTest, DialogUnitsComeFromTheFontsAverageLetterWidthAndHeight) {
    struct Case {
        const char* face;
        int points;
    } cases[] = {{"MS Sans Serif", 8}, {"MS Sans Serif", 12}, {"Courier New", 8}, {"Times New Roman", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.points));
        DialogTemplate t;
        t.fontFace = c.face;
        t.fontSize = c.points;
        DC measure;
        measure.selectFont(dialogFont(c.face, c.points));
        SIZE letters = measure.getTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // Adding 26, half of 52, before dividing rounds to the nearest pixel. For example, 343
        // pixels for the 52 letters gives (343 + 26) / 52 = 7, while 343 / 52 alone would give 6.
        const LONG across = (letters.cx + 26) / 52;   // the average letter, to the nearest pixel
        EXPECT_EQ((SIZE{across, letters.cy}), dialogBaseUnits(dialogFont(c.face, c.points)));
        // Four units across and eight down are one average letter and one line of the font.
        EXPECT_EQ((RECT{0, 0, across, letters.cy}), MapDialogRect(t, RECT{0, 0, 4, 8}));
        EXPECT_EQ((RECT{across * 10, letters.cy * 5, across * 20, letters.cy * 10}),
                  MapDialogRect(t, RECT{40, 40, 80, 80}));
    }
}

TEST_F(DialogTest, TextsFitTheControlsTheirTemplateGivesThem) {
    // Controls as the wizard's templates size them, in the 8-point dialog font: each text is
    // drawn whole, with its colon, inside its control.
    DialogTemplate t;
    t.id = 9003;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 330;
    t.cy = 120;
    t.controls = {
        {201, "Static", "JRE home directory:", SS_LEFT | WS_VISIBLE, 7, 27, 70, 8},
        {202, "Button", "Add External JARs...", BS_PUSHBUTTON | WS_VISIBLE, 242, 75, 73, 14},
        {203, "Static", "Select member name:", SS_LEFT | SS_CENTERIMAGE | WS_VISIBLE, 4, 92, 82, 12},
        {204, "Static", "Subsitute:", SS_LEFT | WS_VISIBLE, 7, 107, 40, 10},
        {205, "SysTreeView32", "", TVS_HASBUTTONS | TVS_LINESATROOT | WS_VISIBLE, 100, 4, 119, 60, WS_EX_CLIENTEDGE},
    };
    resources::addDialog(t);
    // No procedure is given, because this test only measures and paints.
    HWND h = CreateDialogParamA(9003, nullptr, nullptr, 0);
    ASSERT_TRUE(h);
    TreeView tree;
    tree.attach(GetDlgItem(h, 205));
    HTREEITEM item = tree.insertItem("Implement Native Methods", tree.insertItem("JNI Classes"));
    tree.expand(tree.getRootItem(), TVE_EXPAND);
    Bitmap image;
    // Capturing the window paints it, and paintedText below reads the text drawn during that
    // paint.
    ASSERT_TRUE(captureWindow(h, &image));
    DC measure;
    measure.selectFont(windowFont(h));
    for (int id : {201, 202, 203, 204}) {
        HWND control = GetDlgItem(h, id);
        const std::string text = windowText(control);
        SCOPED_TRACE(text);
        RECT client;
        GetClientRect(control, &client);
        // The measured width of the text in the dialog's font must not exceed the control's client
        // width.
        EXPECT_LE(measure.getTextExtent(text).cx, client.right);
        auto painted = paintedText(control);
        ASSERT_EQ(1u, painted.size());
        EXPECT_EQ(text, painted[0].text);
        // The text must also end inside the clip rectangle it was drawn with, not just inside the
        // client area.
        EXPECT_LE(painted[0].origin.x + measure.getTextExtent(text).cx, painted[0].clip.right);
    }
    RECT label;   // names the item on the way in, as TVM_GETITEMRECT takes it
    // TVM_GETITEMRECT reads the item handle from the start of the rectangle and then overwrites
    // the rectangle with the item's bounds.
    std::memcpy(static_cast<void*>(&label), &item, sizeof item);
    // With wParam TRUE the rectangle covers only the item's text, which is the part that must fit
    // inside the tree.
    ASSERT_TRUE(tree.sendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label)));
    EXPECT_LE(label.right, tree.getClientRect().right) << "the page tree's item is whole";
    SCROLLINFO across;
    // No horizontal scroll information is expected, because the tree should not need to scroll
    // sideways.
    EXPECT_FALSE(GetScrollInfo(tree.hwnd(), SB_HORZ, &across));
    DestroyWindow(h);
}

// A list or tree is judged by what it shows, not by its window text: its headers and the texts
// of its rows in view must each be drawn whole in their places; a cell or header cut short, or
// an item wider than the tree, does not fit. Rows below the view (one partly shown included) are
// where it scrolls on.
TEST_F(DialogTest, ExpectFitsJudgesAListOrATreeByTheTextsItShows) {
    DialogTemplate t;
    t.id = 9004;
    // WS_VISIBLE shows the dialog. A hidden window would answer only whether it is hidden, so
    // "expect fits" could not judge it.
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
    t.cx = 300;
    t.cy = 150;
    resources::addDialog(t);
    const std::string longItem = "Implement the native methods of every class chosen on the page before";
    const struct Case {
        const char* what;
        bool tree;
        DWORD style;   // besides LVS_REPORT, or the tree's buttons and lines
        std::function<void(HWND)> fill;
        const char* failure;   // a part of the failure, null when it fits
    } cases[] = {
        {"an empty list whose header fits", false, 0,
         [](HWND list) {
             ListView view;
             view.attach(list);
             view.insertColumn(0, "Java modules", LVCFMT_LEFT, 150);
         },
         nullptr},
        {"an empty list with no columns", false, 0, [](HWND) {}, nullptr},
        {"rows that fit, more of them than the view holds", false, 0,
         [](HWND list) {
             ListView view;
             view.attach(list);
             view.insertColumn(0, "Name", LVCFMT_LEFT, 90);
             view.insertColumn(1, "Where", LVCFMT_LEFT, 80);
             for (int i = 0; i < 30; ++i) {
                 view.insertItem(i, "row " + std::to_string(i));
                 view.setItemText(i, 1, "lib/rt.jar");
             }
         },
         nullptr},
        {"a cell cut short", false, 0,
         [](HWND list) {
             ListView view;
             view.attach(list);
             view.insertColumn(0, "Name", LVCFMT_LEFT, 60);
             view.insertItem(0, "int");
             view.insertItem(1, "java.lang.StringBuilder");
         },
         ", not all of \"java.lang.StringBuilder\" (row 1, column 0)"},
        {"a cell cut short below the top rows, the list scrolled down", false, 0,
         [](HWND list) {
             ListView view;
             view.attach(list);
             view.insertColumn(0, "Name", LVCFMT_LEFT, 60);
             for (int i = 0; i < 30; ++i) view.insertItem(i, i == 12 ? "java.lang.StringBuilder" : "int");
             SendMessageA(list, LVM_ENSUREVISIBLE, 12, FALSE);
         },
         ", not all of \"java.lang.StringBuilder\" (row 12, column 0)"},
        {"a header wider than its column", false, 0,
         [](HWND list) {
             ListView view;
             view.attach(list);
             view.insertColumn(0, "Fully qualified class name", LVCFMT_LEFT, 60);
             view.insertItem(0, "int");
         },
         "drew \"Fully qualified class name\" past its edge (the header of column 0)"},
        {"a column past the list's right edge", false, 0,
         [](HWND list) {
             ListView view;
             view.attach(list);
             view.insertColumn(0, "Name", LVCFMT_LEFT, 60);
             view.insertColumn(1, "Where", LVCFMT_LEFT, 250);
             view.insertColumn(2, "Size", LVCFMT_LEFT, 60);
             view.insertItem(0, "int");
             view.setItemText(0, 2, "4");
         },
         "drew \"Size\" past its edge (the header of column 2)"},
        {"a column past the right edge of a list without a header", false, LVS_NOCOLUMNHEADER,
         [](HWND list) {
             ListView view;
             view.attach(list);
             view.insertColumn(0, "Name", LVCFMT_LEFT, 250);
             view.insertColumn(1, "Size", LVCFMT_LEFT, 60);
             view.insertItem(0, "int");
             view.setItemText(0, 1, "4");
         },
         "drew nothing of \"4\" (row 0, column 1)"},
        {"an empty tree", true, 0, [](HWND) {}, nullptr},
        {"a tree whose items fit", true, 0,
         [](HWND tree) {
             TreeView view;
             view.attach(tree);
             HTREEITEM root = view.insertItem("JNI Classes");
             view.insertItem("Select Classes", root);
             view.insertItem("Implement Native Methods", root);
             view.expand(root, TVE_EXPAND);
         },
         nullptr},
        {"a tree item wider than the tree", true, 0,
         [&longItem](HWND tree) {
             TreeView view;
             view.attach(tree);
             HTREEITEM root = view.insertItem("JNI Classes");
             view.insertItem(longItem, root);
             view.expand(root, TVE_EXPAND);
         },
         "past its edge (item \"JNI Classes>Implement the native methods"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND dialog = CreateDialogParamA(9004, nullptr, nullptr, 0);
        ASSERT_TRUE(dialog);
        // 4 rows and a part of a 5th below a list's header; 5 and a part of a tree's.
        HWND control = CreateWindowExA(0, c.tree ? "SysTreeView32" : "SysListView32", c.tree ? "Tree1" : "",
                                       WS_CHILD | WS_VISIBLE | c.style |
                                           (c.tree ? TVS_HASBUTTONS | TVS_LINESATROOT : LVS_REPORT),
                                       10, 10, 200, 100, dialog, 301);
        // The control is filled before the check, so the check sees the finished rows, columns and
        // items.
        c.fill(control);
        driver::reset();
        // "expect fits 301" runs with runAll rather than through a modal loop, so its errors are
        // collected right away.
        driver::load("expect fits 301\n");
        driver::runAll();
        const std::vector<std::string> errors = driver::errors();
        if (!c.failure) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_EQ(1u, errors.size());
            // Only a part of the message is matched. For the long tree item, the error names the
            // item's path from its root.
            EXPECT_NE(errors[0].find(c.failure), std::string::npos) << errors[0];
        }
        // Cleared again so that this case's errors do not reach the next case or the teardown.
        driver::reset();
        DestroyWindow(dialog);
    }
}
