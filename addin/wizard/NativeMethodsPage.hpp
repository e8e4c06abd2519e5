// The page "Implement Native Methods": the selected classes that declare native methods and are
// not interfaces; a checked class gets C++ entry points for its own native methods instead of
// proxy members for them.
#pragma once
#include "ClassCheckPage.hpp"

class CNativeMethodsPage : public CClassCheckPage {
public:
    CNativeMethodsPage();

protected:
    bool Listed(const ClassSettings& settings) const override;
    bool Flag(const ClassSettings& settings) const override;
    void Toggle(const std::string& name, ClassSettings& settings, bool checked) override;
};
