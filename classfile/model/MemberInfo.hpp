// What the system knows about one member of a parsed Java class: plain copyable values that
// own their texts and hold nothing of the tree they were read from.
#pragma once
#include "ClassFileConstants.hpp"

#include <cstdint>
#include <string>

// One constant taken from a class's constant pool.
class ConstantPoolValue {
public:
    enum : unsigned char { None = 0, Utf8 = 1, Unicode = 2, Integer = 3, Float = 4, Long = 5, Double = 6 };

    union Number {
        std::int32_t i;
        float f;
        std::int64_t l;
        double d;
    };

    struct Value {
        Number number;
        std::string text;
        std::u16string wideText;
        Value() { number.d = 0.0; }
    };

    ConstantPoolValue();
    explicit ConstantPoolValue(std::string value);
    explicit ConstantPoolValue(std::u16string value);
    explicit ConstantPoolValue(std::int32_t value);
    explicit ConstantPoolValue(float value);
    explicit ConstantPoolValue(std::int64_t value);
    explicit ConstantPoolValue(double value);
    ConstantPoolValue(const ConstantPoolValue& other);
    ConstantPoolValue& operator=(const ConstantPoolValue& other);
    virtual ~ConstantPoolValue();

    // The value as the text of a C++ literal; empty for None and for a NaN or infinite
    // float or double. Floating values keep every digit needed to read back the same value.
    std::string toString() const;
    // The scratch holder, refreshed from the value.
    Value& getValue();

    std::string text;
    std::u16string wideText;
    Number number;
    Value holder;
    unsigned char kind;
};

// One method or constructor ("<init>").
class MethodInfo {
public:
    MethodInfo();
    MethodInfo(const MethodInfo& other);
    MethodInfo& operator=(const MethodInfo& other);
    virtual ~MethodInfo();

    void setName(std::string value) { name = std::move(value); }
    void setDescriptor(std::string value) { descriptor = std::move(value); }
    void setAccessFlags(std::uint16_t flags) { accessFlags = flags; }
    std::string getName() const { return name; }
    std::string getDescriptor() const { return descriptor; }
    // The same texts without a copy, for comparisons and lookups.
    const std::string& nameRef() const { return name; }
    const std::string& descriptorRef() const { return descriptor; }

    int isNative() const { return (accessFlags & ACC_NATIVE) != 0 ? 1 : 0; }
    int isPublic() const { return (accessFlags & ACC_PUBLIC) != 0 ? 1 : 0; }
    int isPrivate() const { return (accessFlags & ACC_PRIVATE) != 0 ? 1 : 0; }
    int isProtected() const { return (accessFlags & ACC_PROTECTED) != 0 ? 1 : 0; }
    int isStatic() const { return (accessFlags & ACC_STATIC) != 0 ? 1 : 0; }

private:
    std::string descriptor;
    std::string name;

public:
    std::uint16_t accessFlags;
};

// One field, with the value of its ConstantValue attribute (kind None when it has none).
class FieldInfo {
public:
    FieldInfo();
    FieldInfo(const FieldInfo& other);
    FieldInfo& operator=(const FieldInfo& other);
    virtual ~FieldInfo();

    void setName(std::string value) { name = std::move(value); }
    void setDescriptor(std::string value) { descriptor = std::move(value); }
    void setAccessFlags(std::uint16_t flags) { accessFlags = flags; }
    std::string getName() const { return name; }
    std::string getDescriptor() const { return descriptor; }
    // The same texts without a copy, for comparisons and lookups.
    const std::string& nameRef() const { return name; }
    const std::string& descriptorRef() const { return descriptor; }

    int isPublic() const { return (accessFlags & ACC_PUBLIC) != 0 ? 1 : 0; }
    int isPrivate() const { return (accessFlags & ACC_PRIVATE) != 0 ? 1 : 0; }
    int isProtected() const { return (accessFlags & ACC_PROTECTED) != 0 ? 1 : 0; }
    int isStatic() const { return (accessFlags & ACC_STATIC) != 0 ? 1 : 0; }

private:
    std::string descriptor;
    std::string name;

public:
    std::uint16_t accessFlags;
    ConstantPoolValue constantValue;
};
