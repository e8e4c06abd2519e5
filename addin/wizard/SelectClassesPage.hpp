// The page "Select Classes": the classes chosen for wrapping, each with the module it was
// taken from. Add opens the Add Java Classes dialog; a worker then loads each chosen class and
// records what it is. Remove has a worker forget the selected rows' classes.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "AddJavaClassesDlg.hpp"
#include "GradientProgressCtrl.hpp"
#include "ListPage.hpp"
#include "SettingsRecords.hpp"
#include "ui/gdi.h"
#include "ui/wnd.h"

class CSelectClassesPage : public CListPage {
public:
    // wizard: the wizard that makes the page and owns it.
    explicit CSelectClassesPage(WizardHost& wizard);
    // Binds the page; enables Add when there is anything to take classes from, and Remove when
    // classes are selected (it only enables).
    void SetData(CGradientProgressCtrl* progress, ModuleMap* moduleMap, SelectedClassMap* selectedClasses,
                 JvmDefinition* currentJvm);
    void Run() override;

protected:
    bool onInitDialog() override;

private:
    void OnAdd();
    void OnRemove();
    ui::LRESULT OnItemChanged(ui::NMHDR* header);
    // Rebuilds the rows from the records.
    void OnShown() override;
    bool HasClassSources() const;
    // Copies what the worker reads, then starts it.
    void StartWorker(bool adding);
    void RunAdd();
    void RunRemove();
    // The names' column as wide as the longest name, the locations' the rest of the list.
    void FitColumns();
    void OnResized() override;
    // What the Location column shows of a selected class: its module, or for a class of the
    // JVM (no module) where the class path finds it.
    static std::string Location(const std::string& name, const ClassSettings& settings);

    bool addMode = true;
    ModuleMap* moduleMap = nullptr;
    SelectedClassMap* selectedClasses = nullptr;
    CGradientProgressCtrl* progress = nullptr;
    JvmDefinition* currentJvm = nullptr;
    ChosenClassMap chosenClasses;

    // What the worker reads, copied when it starts.
    std::set<std::string> alreadySelected;
    std::vector<SelectedRow> rowsToRemove;   // ascending indices
    int firstNewRow = 0;

    ui::Button removeButton;
    ui::Button addButton;
    ui::ListView classList;
    ui::ImageList imageList;
};
