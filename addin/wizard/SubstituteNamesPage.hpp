// The page "Substitute Names": the project's name substitutions (a Java name and the name the
// generated C++ uses for it), edited in a list with Add, Update and Delete, and the project's
// two prefix flags "Add Field Prefix" and "Add Method Prefix", which a click also hands to the
// proxy generator. Every change applies at once.
#pragma once
#include <string>

#include "ClassPage.hpp"
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CSubstituteNamesPage : public CClassPage {
public:
    CSubstituteNamesPage();

    // Binds the page to the project's map and its FLDPX and MTHPX flags, and to the selected
    // classes, whose C++ names a substitution must keep apart.
    void SetData(NameSubstitutionMap* substitutions, bool* fieldPrefix, bool* methodPrefix,
                 const SelectedClassMap* selectedClasses = nullptr);

    void OnAdd();
    void OnUpdate();
    void OnDelete();

protected:
    bool onInitDialog() override;

private:
    // The controls' states into the values, and back.
    void ReadControls();
    void WriteControls();
    void Refill();
    ui::LRESULT OnItemChanged(ui::NMHDR* header);
    void OnPrefixClicked(bool field);
    void OnSize();
    int RowOf(const std::string& oldName) const;
    // Why the pair from -> to (replacing the entry of replaced, when not empty) would give
    // generated code that does not build; empty when it builds.
    std::string WhyNotBuildable(const std::string& from, const std::string& to, const std::string& replaced) const;
    // Which of the two names is still to be typed; empty when both are there.
    static std::string MissingName(const std::string& from, const std::string& to);
    void ShowMessage(const std::string& text);

    ui::Button methodPrefixBox, fieldPrefixBox;
    ui::ListView list;
    ui::Button updateButton;
    ui::Static newNameLabel, oldNameLabel;
    ui::Edit oldNameBox, newNameBox;
    ui::Button deleteButton, addButton;
    ui::Static description;
    ui::Static messageLine;   // why the last Add or Update was refused
    std::string oldName;
    std::string newName;
    int fieldPrefix = 0;
    int methodPrefix = 0;
    int selectedRow = -1;
    NameSubstitutionMap* substitutions = nullptr;
    bool* fieldPrefixFlag = nullptr;
    bool* methodPrefixFlag = nullptr;
    const SelectedClassMap* selectedClasses = nullptr;
};
