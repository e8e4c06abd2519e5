// Registry scripts: the tree of keys a server writes when it registers and removes when it
// unregisters, with texts that name replacements such as %MODULE%; and the look-ups a client
// makes in HKEY_CLASSES_ROOT to find a class by its ProgID.
//
// Registering creates every key, setting the values given; a ForceRemove key is deleted with
// everything below it first, so it is replaced whole. Unregistering walks the same tree: a
// ForceRemove key goes with everything below it, a NoRemove key stays (only what the script
// lists below it is removed), and any other key is removed once nothing is left below it
// that the script did not put there.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "com/guid.h"
#include "com/hresult.h"
#include "win32/registry.h"

namespace com {

class RegistryKey {
public:
    enum class Removal { Normal, NoRemove, ForceRemove };

    explicit RegistryKey(std::string name) : name_(std::move(name)) {}

    // The key's default value (REG_SZ).
    RegistryKey& set(std::string text) {
        default_ = std::move(text);
        hasDefault_ = true;
        return *this;
    }
    // A named REG_SZ value.
    RegistryKey& value(std::string name, std::string text) {
        values_.emplace_back(std::move(name), std::move(text));
        return *this;
    }
    RegistryKey& noRemove() {
        removal_ = Removal::NoRemove;
        return *this;
    }
    RegistryKey& forceRemove() {
        removal_ = Removal::ForceRemove;
        return *this;
    }
    RegistryKey& with(std::vector<RegistryKey> subkeys) {
        for (RegistryKey& k : subkeys)
            subkeys_.push_back(std::move(k));
        return *this;
    }

    const std::string& name() const { return name_; }
    bool hasDefault() const { return hasDefault_; }
    const std::string& defaultText() const { return default_; }
    const std::vector<std::pair<std::string, std::string>>& values() const { return values_; }
    Removal removal() const { return removal_; }
    const std::vector<RegistryKey>& subkeys() const { return subkeys_; }

private:
    std::string name_;
    std::string default_;
    bool hasDefault_ = false;
    std::vector<std::pair<std::string, std::string>> values_;
    Removal removal_ = Removal::Normal;
    std::vector<RegistryKey> subkeys_;
};

struct RegistryScript {
    win32::HKEY root;
    std::vector<RegistryKey> keys;
};

// Replacement name (without the percent signs) -> text.
using Replacements = std::map<std::string, std::string>;

// Every "%NAME%" of text replaced, "%%" made "%". An unknown name or a lone "%" is an error:
// false, and out is left as it was.
bool expandReplacements(const std::string& text, const Replacements& replacements, std::string& out);

// Runs the script in one direction. Texts are expanded first, so a script with a bad
// replacement changes nothing (E_INVALIDARG). Registering stops at the first registry
// failure and answers it; unregistering goes on past a failure and answers the first one.
// A key that is already missing is no failure when unregistering.
HRESULT runRegistryScript(const RegistryScript& script, bool registering, const Replacements& replacements) noexcept;

// The class id that HKEY_CLASSES_ROOT\<progId>\CLSID names: REGDB_E_CLASSNOTREG without the
// key, CO_E_CLASSSTRING when its text is no GUID.
HRESULT CLSIDFromProgID(const std::string& progId, CLSID* clsid) noexcept;
// The default value of HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32 (the server's file):
// REGDB_E_CLASSNOTREG without it.
HRESULT InprocServerOf(const CLSID& clsid, std::string* path) noexcept;

} // namespace com
