// The templates of the JVM and module pages and of their dialogs.
#include "JvmPageTemplates.hpp"

#include <mutex>

#include "WizardResources.hpp"
#include "ui/resources.h"

using namespace ui;

namespace jvmPages {
namespace {

constexpr DWORD shown = WS_VISIBLE;
// Pages are child controls of the wizard, and DS_CONTROL lets tabbing move into and out of them as
// it does for a control; they have no caption or frame.
constexpr DWORD pageStyle = WS_CHILD | DS_CONTROL | DS_SETFONT;
constexpr DWORD modalStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD pushButton = shown | WS_TABSTOP | BS_PUSHBUTTON;
// Every list is a bordered report view that keeps its selection shown while focus is elsewhere;
// single selection is added list by list.
constexpr DWORD listBase = shown | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;

// The cx and cy sizes, like the control rectangles given as x, y, width and height, are in dialog
// units.
DialogTemplate page(int id, int cx, int cy, std::vector<ControlTemplate> controls) {
    DialogTemplate d;
    d.id = id;
    d.style = pageStyle;
    d.cx = cx;
    d.cy = cy;
    d.controls = std::move(controls);
    return d;
}

// The buttons sit at x 251, four units right of the list's edge at 7 + 240 = 247; single selection
// leaves one JVM to edit or remove at a time.
void addInstalledJvmsPage() {
    resources::addDialog(page(
        installedJvmsTemplate, 308, 233,
        {{descriptionId, "Static",
          "Add, remove or edit JVM definitions. Checked JVM will be used by default to build Java Class Proxies.",
          shown | SS_LEFT, 7, 4, 240, 20},
         {labelId, "Static", "Installed JVMs:", shown | SS_LEFT, 7, 28, 100, 8},
         {jvmListId, "SysListView32", "", listBase | LVS_SINGLESEL, 7, 39, 240, 187},
         {addId, "Button", "Add...", pushButton, 251, 39, 50, 14},
         {editId, "Button", "Edit...", pushButton, 251, 57, 50, 14},
         {removeId, "Button", "Remove", pushButton, 251, 75, 50, 14}}));
}

// The module list has no LVS_SINGLESEL, so several modules can be selected and removed in one run.
void addJavaModulesPage() {
    resources::addDialog(page(
        javaModulesTemplate, 335, 257,
        {{descriptionId, "Static",
          "Java modules like JARs, ZIPs and classes can be added to the list. They will be used in generation C++ JNI "
          "wrappers.",
          shown | SS_LEFT, 7, 4, 267, 20},
         {moduleListId, "SysListView32", "", listBase, 7, 28, 267, 222},
         {addId, "Button", "Add...", pushButton, 278, 28, 50, 14},
         {removeId, "Button", "Remove", pushButton, 278, 46, 50, 14}}));
}

// The header of the class list cannot be clicked to sort it.
void addSelectClassesPage() {
    resources::addDialog(page(
        selectClassesTemplate, 335, 258,
        {{descriptionId, "Static", "Add or remove java classes to be used for building JNI proxies.", shown | SS_LEFT,
          7, 4, 267, 20},
         {labelId, "Static", "Classes:", shown | SS_LEFT, 7, 28, 100, 8},
         {classListId, "SysListView32", "", listBase | LVS_NOSORTHEADER, 7, 39, 267, 212},
         {addId, "Button", "Add...", pushButton, 278, 39, 50, 14},
         {removeId, "Button", "Remove", pushButton, 278, 57, 50, 14}}));
}

// No caption is set here because the same dialog serves for adding and for editing a JVM; its
// title is set when it opens.
void addJvmDefinitionDialog() {
    DialogTemplate d;
    d.id = jvmDefinitionTemplate;
    d.style = modalStyle;
    d.cx = 322;
    d.cy = 222;
    const DWORD edit = shown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    // Labels with id -1 are never addressed by the code; the JRE row lies above the JDK row,
    // although the JRE controls start disabled until a JDK home is given.
    d.controls = {
        {IDOK, "Button", "OK", shown | WS_TABSTOP | BS_DEFPUSHBUTTON, 211, 201, 50, 14},
        {IDCANCEL, "Button", "Cancel", pushButton, 265, 201, 50, 14},
        {-1, "Static", "Name:", shown | SS_LEFT, 7, 9, 70, 8},
        {nameEditId, "Edit", "", edit, 80, 7, 181, 14},
        {-1, "Static", "JRE home directory:", shown | SS_LEFT, 7, 27, 70, 8},
        {jreEditId, "Edit", "", edit, 80, 25, 181, 14},
        {jreBrowseId, "Button", "Browse...", pushButton, 265, 25, 50, 14},
        {-1, "Static", "JDK home directory:", shown | SS_LEFT, 7, 45, 70, 8},
        {jdkEditId, "Edit", "", edit, 80, 43, 181, 14},
        {jdkBrowseId, "Button", "Browse...", pushButton, 265, 43, 50, 14},
        {-1, "Static", "JRE global libraries:", shown | SS_LEFT, 7, 64, 100, 8},
        {libraryListId, "SysListView32", "", listBase | LVS_SINGLESEL | LVS_NOCOLUMNHEADER, 7, 75, 231, 94},
        {addArchiveId, "Button", "Add External JARs...", pushButton, 242, 75, 73, 14},
        {editArchiveId, "Button", "Edit...", pushButton, 242, 93, 73, 14},
        {removeArchiveId, "Button", "Remove", pushButton, 242, 111, 73, 14},
        // Three lines across the dialog: a refused JDK is said with its file and the reason.
        {messageLineId, "Static", "", shown | SS_LEFT, 7, 173, 308, 25},
    };
    resources::addDialog(d);
}

// The class list sorts itself in ascending order as rows are added, and the dropdown combo lets a
// module path be typed as well as picked.
void addAddJavaClassesDialog() {
    DialogTemplate d;
    d.id = addJavaClassesTemplate;
    d.caption = "Add Java Classes";
    d.style = modalStyle;
    d.cx = 294;
    d.cy = 191;
    d.controls = {
        {-1, "Static", "Available Java modules:", shown | SS_LEFT, 7, 7, 120, 8},
        // A long path loses its middle, not its end: two archives of one folder stay told apart.
        {moduleComboId, "ComboBox", "", shown | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_PATH_ELLIPSIS, 7, 18,
         280, 100},
        {-1, "Static", "Classes:", shown | SS_LEFT, 7, 38, 120, 8},
        {chosenClassListId, "SysListView32", "", listBase | LVS_SORTASCENDING, 7, 49, 280, 117},
        {IDOK, "Button", "OK", shown | WS_TABSTOP | BS_DEFPUSHBUTTON, 183, 170, 50, 14},
        {IDCANCEL, "Button", "Cancel", pushButton, 237, 170, 50, 14},
    };
    resources::addDialog(d);
}

} // namespace

void registerTemplates() {
    // call_once makes repeated or concurrent calls from the page and dialog constructors register
    // each template only once.
    static std::once_flag once;
    std::call_once(once, [] {
        // The image strip of the lists comes with the wizard's own resources.
        wizardResources::registerAll();
        addInstalledJvmsPage();
        addJavaModulesPage();
        addSelectClassesPage();
        addJvmDefinitionDialog();
        addAddJavaClassesDialog();
    });
}

} // namespace jvmPages
