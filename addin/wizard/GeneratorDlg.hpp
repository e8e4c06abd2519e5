// The generator wizard "Nuvix JNI Generator": the page tree on the left, the chosen page under
// a large caption on the right, the progress bar and the buttons Generate, StoreSettings and
// Close along the bottom. The dialog owns its pages and the project's settings and binds each
// page to the part of the settings it edits; it is the host of its pages and their workers, which
// reach it through WizardHost; Generate runs the generation on the user-interface thread.
#pragma once
#include <optional>
#include <string>

#include "GenerationRun.hpp"
#include "GradientProgressCtrl.hpp"
#include "InstalledJVMsPage.hpp"
#include "InterfacesPage.hpp"
#include "JNIClassesPage.hpp"
#include "JavaModulesPage.hpp"
#include "MemberFiltersPage.hpp"
#include "NativeMethodsPage.hpp"
#include "ProjectAutomation.hpp"
#include "ProjectSettingsFile.hpp"
#include "Runnable.hpp"
#include "SelectClassesPage.hpp"
#include "SettingsRecords.hpp"
#include "SubstituteNamesPage.hpp"
#include "WizardHost.hpp"
#include "ui/wnd.h"

class CGeneratorDlg : public ui::Dialog, private WizardHost, public CRunnable, private GenerationView {
public:
    // dte: the IDE's automation root (kept counted); parent: null when the IDE command opens it.
    explicit CGeneratorDlg(ide::Ptr<ide::DTE> dte, ui::HWND parent = nullptr);
    ~CGeneratorDlg() override;

    // Disable (enable) the Generate and StoreSettings buttons, the page tree and the page shown.
    // Callable from any thread: the work is done on the wizard's own thread.
    void DisableControls();
    void EnableControls();

    // Whether the active project is an unmanaged Visual C++ project (records the project).
    bool IsVCProject();
    // The project file's path without its extension; empty without a project.
    std::string GetProjectPath();
    void LoadProjectSettings();
    void SaveProjectSettings();
    // The generation run of the Generate button.
    void OnGenerate();
    void Run() override;
    void GenerateAll();

    ProjectSettings& Settings() { return settings; }
    CInstalledJVMsPage& InstalledJvmsPage() { return jvmsPage; }
    CJavaModulesPage& JavaModulesPage() { return modulesPage; }
    CSelectClassesPage& SelectClassesPage() { return selectPage; }
    const JvmSet& InstalledJvms() const { return installedJvms; }
    ui::Dialog* CurrentPage() const { return currentPage; }

protected:
    bool onInitDialog() override;

private:
    ui::LRESULT OnTreeSelChanged(ui::NMHDR* header);
    void OnPaint();
    void OnStoreSettings();
    void OnStopAndClose();
    void SetControlsEnabled(bool enable);
    void ApplyCaptionFont();

    // WizardHost and GenerationView
    void disableControls() override { DisableControls(); }
    void enableControls() override { EnableControls(); }
    // GenerationView
    void setProgressText(const std::string& text) override;
    void setProgressPosition(int position) override;
    void enableClose(bool enable) override { closeButton.enableWindow(enable); }
    win32::HWND window() override { return hwnd(); }
    void saveProjectSettings() override { SaveProjectSettings(); }
    bool jvmChecked() override { return jvmsPage.HasCheckedJvm(); }

    ui::Dialog* currentPage = nullptr;
    CInstalledJVMsPage jvmsPage;
    CJNIClassesPage jniClassesPage;
    CJavaModulesPage modulesPage;
    CSubstituteNamesPage substitutePage;
    CMemberFiltersPage filtersPage;
    CNativeMethodsPage nativesPage;
    CInterfacesPage interfacesPage;
    CSelectClassesPage selectPage;
    ui::Button closeButton;
    ui::Button storeButton;
    ui::Button generateButton;
    CGradientProgressCtrl progressBar;
    ui::Static caption;
    ui::TreeView pageTree;
    ui::Static pageHost;
    ProjectAutomation automation;   // the IDE object, the active project and the project path
    JvmSet installedJvms;
    JvmSet foundJvms;
    ProjectSettings settings;
    // The file the settings were read from, kept for the saves: it remembers whether that
    // file was read only in part, so that the first save keeps its original.
    std::optional<ProjectSettingsFile> settingsFile;
    ui::Font progressFont;
    ui::Font captionFont;
};
