// The page "Implement Interfaces": the selected classes that are interfaces; a checked one is
// implemented in C++ by the generation run instead of proxied.
#pragma once
#include "ClassCheckPage.hpp"

class CInterfacesPage : public CClassCheckPage {
public:
    CInterfacesPage();

protected:
    bool Listed(const ClassSettings& settings) const override;
    bool Flag(const ClassSettings& settings) const override;
    void Toggle(const std::string& name, ClassSettings& settings, bool checked) override;
};
