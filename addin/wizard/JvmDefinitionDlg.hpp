// The dialog that defines a JVM by hand or edits the current one ("Add JDK", "Edit JDK"): a
// name, a JDK home and a JRE home, the JRE's library archives, and the extra archives that
// join the class path, which the user adds, replaces and removes here.
#pragma once
#include <set>
#include <string>

#include "SettingsRecords.hpp"
#include "ui/gdi.h"
#include "ui/wnd.h"

class CJvmDefinitionDlg : public ui::Dialog {
public:
    // parent: the window whose top-level window the dialog disables while it is open.
    explicit CJvmDefinitionDlg(ui::HWND parent = nullptr);

    // Before DoModal: the title, a copy of the page's extra archives and the definition shown.
    void Init(const std::string& caption, const std::set<std::string>& extraArchives, JvmDefinition definition);
    // Names OK refuses (the JVMs already listed, for Add): a second JVM of a name would not be
    // kept, since JVMs are known by their names.
    void SetTakenNames(std::set<std::string> names) { takenNames = std::move(names); }
    ui::INT_PTR DoModal() { return doModal(); }

    // After IDOK: the three texts with the JRE archives of the last scan (none when the user
    // never browsed); its own set of extra archives is empty, they are in GetExtraArchives.
    JvmDefinition& GetDefinition() { return definition; }
    std::set<std::string>& GetExtraArchives() { return extraArchives; }

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    void OnBrowseJdk();
    void OnBrowseJre();
    // Lists the archives of the JRE home shown, then the extra archives, each as the first row.
    // Lists the JRE's archives, then the extra ones, each in sorted order, and selects the first.
    void ListLibraries(const std::set<std::string>& jreArchives);
    void ScanLibraries();
    ui::LRESULT OnLibraryChanged(ui::NMHDR* header);
    void OnAddArchive();
    void OnEditArchive();
    void OnRemoveArchive();
    // The folder the user chose, starting from the text of the edit; empty when cancelled.
    std::string BrowseFolder(const char* title, const ui::Edit& start);
    // The answer of the archive file dialog, preset with initial; empty when cancelled.
    std::string ChooseArchive(const std::string& initial);
    // The row whose text is path (paths are compared as the file system does: case matters).
    int FindRow(const std::string& path) const;
    void SelectRow(int row);
    // Edit and Remove act only on an extra archive's row.
    void EnableArchiveButtons(bool enable);
    // A prompt of OnOK about the edit editId; it goes once the user changes that edit.
    void Prompt(int editId, const std::string& text);
    // A file below the JRE home named from there: the home is in view in its edit, and a
    // message that repeated it would push its reason out of the message line.
    static std::string BelowHome(const std::string& file, std::string home);
    void OnEditChanged(int editId);

    std::string caption;
    JvmDefinition definition;
    JvmDefinition scannedDefinition;
    std::set<std::string> extraArchives;
    std::set<std::string> takenNames;
    int promptFor = 0;   // the edit the message line's prompt is about; 0 when it shows none
    int selectedLibraryRow = 0;
    ui::ImageList images;

    ui::Edit nameEdit;
    ui::Edit jreEdit;
    ui::Edit jdkEdit;
    ui::Button jreBrowse;
    ui::ListView libraries;
    ui::Button editArchive;
    ui::Button removeArchive;
    ui::Static messageLine;
};
