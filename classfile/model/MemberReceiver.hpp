// What the member walker hands its members to. The proxy generator's member intake
// implements it; the walker delivers every field, method and constructor of a class and of
// its supertypes with the inheritance depth at which it met them (0 for the class itself).
#pragma once
#include "MemberInfo.hpp"

class MemberReceiver {
public:
    virtual ~MemberReceiver();
    // Whether the walked class is an interface; told by the walk of the class itself only.
    virtual void setIsInterface(bool value) = 0;
    virtual void addField(const FieldInfo& field, unsigned short depth) = 0;
    virtual void addMethod(const MethodInfo& method, unsigned short depth) = 0;
    virtual void addConstructor(const MethodInfo& constructor, unsigned short depth) = 0;
};
