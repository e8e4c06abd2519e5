// The generator wizard dialog.
#include "GeneratorDlg.hpp"


#include "JvmDiscovery.hpp"
#include "ProjectSettingsFile.hpp"
#include "WizardResources.hpp"
#include "com/error.h"
#include "ui/msgbox.h"
#include "ui/resources.h"

using namespace ui;

namespace {

// The wizard's own request to enable (wParam true) or disable its controls, so that a worker's
// request is carried out on the wizard's thread.
constexpr UINT WM_WIZARD_CONTROLS = WM_USER + 0x200;

constexpr int treeId = 1000;
constexpr int captionId = 1001;
constexpr int pageHostId = 1002;
constexpr int progressId = 1017;
constexpr int storeId = 1036;

// The dialog's font at another height, of normal weight, upright, drawn in strokes at proof
// quality: the caption's and the progress bar's. The face (and with it the family) stays the
// dialog's, as on every other text of the wizard, rather than standing out in a serif face.
LOGFONTA dialogFontAt(HFONT dialogFont, LONG height) {
    LOGFONTA lf;
    if (!GetFontInfo(dialogFont, &lf)) GetFontInfo(defaultGuiFont(), &lf);
    lf.lfHeight = height;
    lf.lfWidth = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 0;
    lf.lfStrikeOut = 0;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    return lf;
}

} // namespace

CGeneratorDlg::CGeneratorDlg(ide::Ptr<ide::DTE> dte, HWND parent)
    : Dialog((wizardResources::registerAll(), wizardResources::generatorDialog), parent),
      CRunnable(this),
      jvmsPage(*this),
      modulesPage(*this),
      selectPage(*this),
      automation(std::move(dte)) {
    onNotify(treeId, TVN_SELCHANGED, [this](NMHDR* h) { return OnTreeSelChanged(h); });
    onMessage(WM_PAINT, [this](WPARAM, LPARAM) -> LRESULT {
        OnPaint();
        return 0;
    });
    onCommand(IDOK, BN_CLICKED, [this] { OnGenerate(); });
    onCommand(storeId, BN_CLICKED, [this] { OnStoreSettings(); });
    onMessage(WM_USER + 5, [this](WPARAM, LPARAM) -> LRESULT {
        OnStopAndClose();
        return 0;
    });
    onMessage(WM_WIZARD_CONTROLS, [this](WPARAM w, LPARAM) -> LRESULT {
        SetControlsEnabled(w != 0);
        return 0;
    });
}

CGeneratorDlg::~CGeneratorDlg() = default;

// A message to a window that is gone (or not yet made) does nothing.
void CGeneratorDlg::DisableControls() { SendMessageA(hwnd(), WM_WIZARD_CONTROLS, FALSE, 0); }

void CGeneratorDlg::EnableControls() { SendMessageA(hwnd(), WM_WIZARD_CONTROLS, TRUE, 0); }

void CGeneratorDlg::SetControlsEnabled(bool enable) {
    generateButton.enableWindow(enable);
    storeButton.enableWindow(enable);
    pageTree.enableWindow(enable);
    if (currentPage) currentPage->enableWindow(enable);
}

bool CGeneratorDlg::IsVCProject() { return automation.IsVCProject(); }

std::string CGeneratorDlg::GetProjectPath() { return automation.GetProjectPath(); }

void CGeneratorDlg::LoadProjectSettings() {
    try {
        if (GetProjectPath().empty() || !automation.activeProject()) return;
        settingsFile.emplace(automation.activeProject()->FileName());
        settingsFile->load(settings, hwnd());
    } catch (const com::Error&) {
        // The IDE could not tell the project's file: the wizard opens with the defaults.
    }
}

void CGeneratorDlg::SaveProjectSettings() {
    try {
        if (GetProjectPath().empty() || !automation.activeProject()) return;
        const std::string projectFile = automation.activeProject()->FileName();
        if (!settingsFile || settingsFile->path() != projectSettingsPath(projectFile))
            settingsFile.emplace(projectFile);
        settingsFile->save(settings, hwnd());
    } catch (const com::Error& e) {
        MessageBoxA(hwnd(), e.description().c_str(), "NUVIX Add-In Error", MB_OK | MB_ICONSTOP);
    }
}

void CGeneratorDlg::OnGenerate() { GenerationRun(automation, settings, *this).OnGenerate(); }

void CGeneratorDlg::Run() { GenerationRun(automation, settings, *this).Run(); }

void CGeneratorDlg::GenerateAll() { GenerationRun(automation, settings, *this).GenerateAll(); }

void CGeneratorDlg::setProgressText(const std::string& text) {
    progressBar.SetText(text.c_str(), CGradientProgressCtrl::TextWindow);
    progressBar.invalidate();
}

void CGeneratorDlg::setProgressPosition(int position) {
    progressBar.setPos(position);
    progressBar.invalidate();
}

bool CGeneratorDlg::onInitDialog() {
    generateButton.attachDlgItem(IDOK, hwnd());
    storeButton.attachDlgItem(storeId, hwnd());
    closeButton.attachDlgItem(IDCANCEL, hwnd());
    progressBar.subclassDlgItem(progressId, hwnd());
    caption.attachDlgItem(captionId, hwnd());
    pageTree.attachDlgItem(treeId, hwnd());
    pageHost.attachDlgItem(pageHostId, hwnd());

    sendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIconA(wizardResources::addinIcon)));
    LoadProjectSettings();
    RECT pageRect = pageHost.getClientRect();

    progressFont.createIndirect(dialogFontAt(getFont(), -15));
    progressBar.setFont(progressFont.handle(), true);
    progressBar.SetGradientOnBar(true);
    progressBar.SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
    progressBar.SetGradientColors(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
    progressBar.SetTextColors(RGB(0, 0, 0), RGB(0, 0, 0));
    progressBar.invalidate();

    filtersPage.SetData(&settings.globalFilter, &settings.selectedClasses);
    ui::Dialog* pages[] = {&jvmsPage,    &jniClassesPage, &modulesPage,    &substitutePage,
                           &filtersPage, &nativesPage,    &interfacesPage, &selectPage};
    for (ui::Dialog* page : pages) page->create(pageHost.hwnd());
    for (ui::Dialog* page : pages) page->moveWindow(pageRect, true);

    auto add = [this](const char* text, HTREEITEM parent, ui::Dialog* page) {
        return pageTree.insertItem(TVIF_TEXT | TVIF_PARAM, text, 0, 0, 0, 0, reinterpret_cast<LPARAM>(page), parent,
                                   TVI_LAST);
    };
    HTREEITEM jvms = add("Installed JVMs", TVI_ROOT, &jvmsPage);
    HTREEITEM classes = add("JNI Classes", TVI_ROOT, &jniClassesPage);
    add("Java modules", jvms, &modulesPage);
    add("Select Classes", classes, &selectPage);
    add("Substitute Names", classes, &substitutePage);
    add("Class Member Filters", classes, &filtersPage);
    add("Implement Native Methods", classes, &nativesPage);
    add("Implement Interfaces", classes, &interfacesPage);
    pageTree.selectItem(classes);

    // A registered JDK that gives no JVM to list is said, or the list would stay empty unexplained.
    const std::vector<std::string> unlisted = DiscoverJvms(foundJvms, installedJvms);
    if (!unlisted.empty()) {
        std::string text = "Installed JVMs lists no JVM of the registry:";
        for (const std::string& line : unlisted) text += "\n" + line;
        MessageBoxA(hwnd(), text.c_str(), "NUVIX Add-In", MB_OK | MB_ICONWARNING);
    }
    jvmsPage.Init(&progressBar, &settings.selectedClasses, installedJvms);
    jniClassesPage.SetData(&settings.selectedClasses, &settings.globalFilter);
    modulesPage.SetData(&progressBar, &settings.moduleMap, &settings.selectedClasses);
    substitutePage.SetData(&settings.nameSubstitutions, &settings.FLDPX, &settings.MTHPX, &settings.selectedClasses);
    nativesPage.SetData(&settings.selectedClasses);
    interfacesPage.SetData(&settings.selectedClasses);
    selectPage.SetData(&progressBar, &settings.moduleMap, &settings.selectedClasses, &jvmsPage.GetCurrentJvm());
    // The first rescan starts once every page is bound: no worker runs while they are.
    jvmsPage.StartRescan();

    pageTree.expand(jvms, TVE_EXPAND);
    pageTree.expand(classes, TVE_EXPAND);
    return true;
}

LRESULT CGeneratorDlg::OnTreeSelChanged(NMHDR* header) {
    auto* nm = reinterpret_cast<NMTREEVIEWA*>(header);
    HTREEITEM item = nm->itemNew.hItem;
    auto* page = reinterpret_cast<ui::Dialog*>(pageTree.getItemData(item));
    if (!page) return 0;
    if (currentPage) currentPage->showWindow(SW_HIDE);
    currentPage = page;
    currentPage->showWindow(SW_SHOW);
    caption.setWindowText(pageTree.getItemText(item));
    if (isWindowVisible()) ApplyCaptionFont();
    return 0;
}

void CGeneratorDlg::OnPaint() {
    { PaintDC validate(hwnd()); }
    ApplyCaptionFont();
}

void CGeneratorDlg::ApplyCaptionFont() {
    // The new font replaces the old one on the caption before the old one goes.
    Font made;
    made.createIndirect(dialogFontAt(getFont(), -25));
    caption.setFont(made.handle(), true);
    captionFont.swap(made);
}

void CGeneratorDlg::OnStoreSettings() { SaveProjectSettings(); }

void CGeneratorDlg::OnStopAndClose() {
    StopWorkerAndWait(true);
    Dialog::onOK();
}
