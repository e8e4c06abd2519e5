// The security under which the JRE mirror's version keys are created: a descriptor whose DACL
// lets every logged-on user (Authenticated Users, S-1-5-11) read the keys. It grants no write:
// a key that any user could change would let any user point "RuntimeLib" at a library of their
// own, which every program that loads the JVM through the runtime library would then load.
// The add-in and the setup program both create the mirror's keys with it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "win32/registry.h"

inline constexpr win32::DWORD GENERIC_READ = 0x80000000u;
inline constexpr win32::DWORD GENERIC_WRITE = 0x40000000u;
inline constexpr win32::DWORD GENERIC_EXECUTE = 0x20000000u;
inline constexpr const char* authenticatedUsersSid = "S-1-5-11";

// One access-allowed entry of a DACL.
struct AccessAllowedAce {
    std::string sid;
    win32::DWORD mask;
};

struct AccessControlList {
    int revision = 2;
    std::vector<AccessAllowedAce> entries;
};

// An absolute security descriptor: the DACL is referred to, not embedded.
struct SecurityDescriptor {
    int revision = 1;
    bool daclPresent = false;
    bool daclDefaulted = false;
    const AccessControlList* dacl = nullptr;
};

class SharedKeySecurity {
public:
    SharedKeySecurity() = default;
    SharedKeySecurity(const SharedKeySecurity&) = delete;
    SharedKeySecurity& operator=(const SharedKeySecurity&) = delete;

    // Builds the descriptor and its DACL; a second call builds them anew.
    bool Initialize();

    const SecurityDescriptor& descriptor() const { return securityDescriptor; }
    // What a key creation is given: {its length, this descriptor, not inheritable}.
    win32::SECURITY_ATTRIBUTES attributes() const;

private:
    std::unique_ptr<AccessControlList> dacl;   // null until Initialize succeeds
    SecurityDescriptor securityDescriptor;
};
