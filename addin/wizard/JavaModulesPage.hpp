// The page "Java modules": the project's archives and class files. Adding and removing runs on
// a worker that reads each class file and records each module's kind; a class file's class
// becomes a selected class at once, and removing a module drops the classes that came from it
// from the selected classes and from the cache of parsed classes.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GradientProgressCtrl.hpp"
#include "ListPage.hpp"
#include "SettingsRecords.hpp"
#include "ui/gdi.h"
#include "ui/wnd.h"

class CJavaModulesPage : public CListPage {
public:
    // wizard: the wizard that makes the page and owns it.
    explicit CJavaModulesPage(WizardHost& wizard);
    void SetData(CGradientProgressCtrl* progress, ModuleMap* moduleMap, SelectedClassMap* selectedClasses);
    void Run() override;

    // The picture of a module kind in the image strip.
    static int ImageOf(short kind);

protected:
    bool onInitDialog() override;

private:
    void OnAdd();
    void OnRemove();
    ui::LRESULT OnItemChanged(ui::NMHDR* header);
    // Rebuilds the rows from the records.
    void OnShown() override;
    void OnResized() override { FitColumns(); }
    void FitColumns() const;
    // Copies what the worker reads, then starts it.
    void StartWorker(int nextOperation);
    void RunAdd();
    void RunRemove();
    // Tells the user that the class file at path cannot be read, and why.
    void ReportUnreadable(const std::string& path, const std::string& why);
    // Tells the user that the archive at path lists no classes, and why.
    void ReportUnreadableArchive(const std::string& path, const std::string& why);

    int operation = 1;                    // 1 add, 0 remove
    std::set<std::string> filesToAdd;
    ModuleMap* moduleMap = nullptr;
    SelectedClassMap* selectedClasses = nullptr;
    CGradientProgressCtrl* progress = nullptr;

    // What the worker reads, copied when it starts.
    std::set<std::string> knownModules;
    std::vector<SelectedRow> rowsToRemove;                        // ascending indices
    std::map<std::string, std::string> classModules;      // selected class -> its module

    ui::ListView moduleList;
    ui::Button addButton;
    ui::Button removeButton;
    ui::ImageList images;
};
