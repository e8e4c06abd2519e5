// Registry scripts run against the registry, and the class look-ups in HKEY_CLASSES_ROOT.
#include "com/registrar.h"
#include "com/error.h"

#include <new>
#include <utility>

namespace com {

namespace {

using namespace win32;

// Closes the key it holds.
class KeyGuard {
public:
    KeyGuard() = default;
    ~KeyGuard() {
        if (key_)
            RegCloseKey(key_);
    }
    KeyGuard(const KeyGuard&) = delete;
    KeyGuard& operator=(const KeyGuard&) = delete;
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

HRESULT fromWin32(LONG rc) { return HRESULT_FROM_WIN32(static_cast<std::uint32_t>(rc)); }

// The first failure of a script with the registry's reason for it, taken right after the
// failing call: the calls that follow (an unregistration goes on past a failure) replace it.
struct FirstFailure {
    HRESULT code = S_OK;
    std::string why;

    void note(HRESULT hr) {
        if (FAILED(hr) && SUCCEEDED(code)) {
            code = hr;
            why = win32::registry::lastRefusal();
        }
    }
    // A call's result; false when it failed.
    bool noted(LONG rc) {
        if (rc == ERROR_SUCCESS) return true;
        note(fromWin32(rc));
        return false;
    }
};

LONG setText(HKEY key, const char* name, const std::string& text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

// The script with every text expanded; false when one names an unknown replacement.
bool expandKey(const RegistryKey& in, const Replacements& r, RegistryKey& out) {
    std::string name;
    if (!expandReplacements(in.name(), r, name))
        return false;
    out = RegistryKey(name);
    if (in.hasDefault()) {
        std::string text;
        if (!expandReplacements(in.defaultText(), r, text))
            return false;
        out.set(text);
    }
    for (const auto& [valueName, valueText] : in.values()) {
        std::string n, t;
        if (!expandReplacements(valueName, r, n) || !expandReplacements(valueText, r, t))
            return false;
        out.value(n, t);
    }
    if (in.removal() == RegistryKey::Removal::NoRemove)
        out.noRemove();
    else if (in.removal() == RegistryKey::Removal::ForceRemove)
        out.forceRemove();
    std::vector<RegistryKey> subkeys;
    for (const RegistryKey& sub : in.subkeys()) {
        subkeys.emplace_back("");
        if (!expandKey(sub, r, subkeys.back()))
            return false;
    }
    out.with(std::move(subkeys));
    return true;
}

// Stops at the first failure.
void registerKeys(HKEY parent, const std::vector<RegistryKey>& keys, FirstFailure& failure) {
    for (const RegistryKey& k : keys) {
        if (k.removal() == RegistryKey::Removal::ForceRemove) {
            const LONG rc = RegDeleteTreeA(parent, k.name().c_str());
            if (rc != ERROR_FILE_NOT_FOUND && !failure.noted(rc))
                return;
        }
        KeyGuard key;
        if (!failure.noted(RegCreateKeyExA(parent, k.name().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_READ | KEY_WRITE, nullptr, key.out(), nullptr)))
            return;
        if (k.hasDefault() && !failure.noted(setText(key.get(), "", k.defaultText())))
            return;
        for (const auto& [name, text] : k.values())
            if (!failure.noted(setText(key.get(), name.c_str(), text)))
                return;
        registerKeys(key.get(), k.subkeys(), failure);
        if (FAILED(failure.code))
            return;
    }
}

// Goes on past a failure, so that as much as can go goes.
void unregisterKeys(HKEY parent, const std::vector<RegistryKey>& keys, FirstFailure& failure) {
    auto note = [&failure](LONG rc) {
        if (rc != ERROR_FILE_NOT_FOUND)
            failure.noted(rc);
    };
    for (const RegistryKey& k : keys) {
        if (k.removal() == RegistryKey::Removal::ForceRemove) {
            note(RegDeleteTreeA(parent, k.name().c_str()));
            continue;
        }
        DWORD subkeysLeft = 0;
        {
            KeyGuard key;
            const LONG rc = RegOpenKeyExA(parent, k.name().c_str(), 0, KEY_READ | KEY_WRITE, key.out());
            if (rc != ERROR_SUCCESS) {
                note(rc);  // a key that is gone has nothing left to remove
                continue;
            }
            unregisterKeys(key.get(), k.subkeys(), failure);
            if (k.removal() == RegistryKey::Removal::NoRemove)
                continue;
            // Values go with the key; they are taken out too in case others' subkeys keep it.
            if (k.hasDefault())
                note(RegDeleteValueA(key.get(), ""));
            for (const auto& value : k.values())
                note(RegDeleteValueA(key.get(), value.first.c_str()));
            const LONG info = RegQueryInfoKeyA(key.get(), &subkeysLeft, nullptr);
            note(info);
            if (info != ERROR_SUCCESS)
                continue;
        }
        // Keys that others put below it keep it.
        if (subkeysLeft == 0)
            note(RegDeleteKeyA(parent, k.name().c_str()));
    }
}

// The default value of a key below HKEY_CLASSES_ROOT; false when there is none.
bool classesRootText(const std::string& path, std::string& text) {
    KeyGuard key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), "", nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    std::string data(size, '\0');
    if (RegQueryValueExA(key.get(), "", nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
        return false;
    data.resize(size);
    while (!data.empty() && data.back() == '\0')
        data.pop_back();
    text = data;
    return true;
}

} // namespace

bool expandReplacements(const std::string& text, const Replacements& replacements, std::string& out) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        const std::size_t close = text.find('%', i + 1);
        if (close == std::string::npos)
            return false;
        if (close == i + 1) {
            result += '%';
        } else {
            const auto found = replacements.find(text.substr(i + 1, close - i - 1));
            if (found == replacements.end())
                return false;
            result += found->second;
        }
        i = close;
    }
    out = std::move(result);
    return true;
}

HRESULT runRegistryScript(const RegistryScript& script, bool registering, const Replacements& replacements) noexcept {
    try {
        std::vector<RegistryKey> keys;
        for (const RegistryKey& k : script.keys) {
            keys.emplace_back("");
            if (!expandKey(k, replacements, keys.back()))
                return E_INVALIDARG;
        }
        FirstFailure failure;
        if (registering)
            registerKeys(script.root, keys, failure);
        else
            unregisterKeys(script.root, keys, failure);
        // The registry's reason goes to the caller with the code, as a code alone cannot tell
        // a full disk from a read-only file.
        if (FAILED(failure.code) && !failure.why.empty())
            SetErrorInfo(failure.why);
        return failure.code;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CLSIDFromProgID(const std::string& progId, CLSID* clsid) noexcept {
    if (!clsid)
        return E_POINTER;
    try {
        std::string text;
        if (progId.empty() || !classesRootText(progId + "\\CLSID", text))
            return REGDB_E_CLASSNOTREG;
        return parseGuid(text, *clsid) ? S_OK : CO_E_CLASSSTRING;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT InprocServerOf(const CLSID& clsid, std::string* path) noexcept {
    if (!path)
        return E_POINTER;
    try {
        std::string text;
        if (!classesRootText("CLSID\\" + toString(clsid) + "\\InprocServer32", text))
            return REGDB_E_CLASSNOTREG;
        *path = text;
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace com
