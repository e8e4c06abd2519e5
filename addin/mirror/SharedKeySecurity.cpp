// The mirror keys' security descriptor: read access for every logged-on user, nothing more.
#include "SharedKeySecurity.hpp"

bool SharedKeySecurity::Initialize() {
    securityDescriptor = SecurityDescriptor{};
    // Building a new list on every call replaces any earlier DACL once it is moved into dacl.
    auto list = std::make_unique<AccessControlList>();
    list->entries.push_back(AccessAllowedAce{authenticatedUsersSid, GENERIC_READ | GENERIC_EXECUTE});
    dacl = std::move(list);
    securityDescriptor.daclPresent = true;
    securityDescriptor.daclDefaulted = false;
    // The descriptor only points at the list dacl owns, so it is valid only while this object
    // lives and until the next Initialize.
    securityDescriptor.dacl = dacl.get();
    return true;
}

win32::SECURITY_ATTRIBUTES SharedKeySecurity::attributes() const {
    // The attributes point into this object, so it must outlive the key creation that uses them.
    return win32::SECURITY_ATTRIBUTES{static_cast<win32::DWORD>(sizeof(win32::SECURITY_ATTRIBUTES)),
                                      const_cast<SecurityDescriptor*>(&securityDescriptor), win32::FALSE};
}
