// Nodes of the class-file tree: ANTLR nodes that carry a typed value beside their type and text,
// and give the value back in class-file (big-endian) byte order.
#pragma once
#include <antlr/CommonAST.hpp>

#include <cstdint>
#include <string>
#include <vector>

class ClassFileAST : public antlr::CommonAST {
public:
    ClassFileAST() = default;
    ~ClassFileAST() override = default;

    // The name of the node's token type, from the table last given to setTokenNames;
    // null while no table is set or for a type the table does not name.
    const char* typeName() const override;

    // The value in class-file byte order; valid until the value changes, getBytes is
    // called again, or the node is destroyed.
    virtual const unsigned char* getBytes() = 0;
    virtual int getByteCount() = 0;

    virtual bool isString() const { return false; }
    virtual bool isDouble() const { return false; }
    virtual bool isFloat() const { return false; }
    virtual bool isInt() const { return false; }
    virtual bool isLong() const { return false; }
    virtual bool isShort() const { return false; }
    virtual bool isByteArray() const { return false; }

    // `names` is a null-terminated table such as a grammar's getTokenNames().
    static void setTokenNames(const char* const* names);

private:
    static const char* const* s_tokenNames;
    static int s_tokenCount;
};

// Shared by the numeric leaves: the value's bytes, most significant first, kept in the node.
template <int N>
class FixedBytesAST : public ClassFileAST {
public:
    int getByteCount() override { return N; }

protected:
    unsigned char m_bytes[N] = {};
};

class ShortAST : public FixedBytesAST<2> {
public:
    ShortAST() = default;
    ShortAST(int type, unsigned short value);
    void setValue(unsigned short value);
    unsigned short getValue() const { return m_value; }
    const unsigned char* getBytes() override;
    bool isShort() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    unsigned short m_value = 0;
};

class IntAST : public FixedBytesAST<4> {
public:
    IntAST() = default;
    void setValue(int value);
    int getValue() const { return m_value; }
    const unsigned char* getBytes() override;
    bool isInt() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    int m_value = 0;
};

class FloatAST : public FixedBytesAST<4> {
public:
    FloatAST() = default;
    void setValue(float value);
    float getValue() const { return m_value; }
    const unsigned char* getBytes() override;
    bool isFloat() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    float m_value = 0.0f;
};

class LongAST : public FixedBytesAST<8> {
public:
    LongAST() = default;
    void setValue(std::int64_t value);
    std::int64_t getValue() const { return m_value; }
    const unsigned char* getBytes() override;
    bool isLong() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    std::int64_t m_value = 0;
};

class DoubleAST : public FixedBytesAST<8> {
public:
    DoubleAST() = default;
    void setValue(double value);
    double getValue() const { return m_value; }
    const unsigned char* getBytes() override;
    bool isDouble() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    double m_value = 0.0;
};

// Bytes exactly as read (no character decoding). The value is the node's text, so that
// nodes made by the factory from a type and a text carry that text as their value.
class StringAST : public ClassFileAST {
public:
    StringAST() = default;
    StringAST(int type, const std::string& value);
    std::string getValue() const { return text; }
    const std::string& value() const { return text; }
    std::string getText() const override { return text; }
    const unsigned char* getBytes() override;
    int getByteCount() override { return static_cast<int>(text.size()); }
    bool isString() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();
};

// 16-bit code units of the obsolete Unicode pool entry.
class WStringAST : public ClassFileAST {
public:
    WStringAST() = default;
    WStringAST(int type, const std::u16string& value);
    std::u16string getValue() const { return m_value; }
    // The value as narrow text (UTF-8).
    std::string getText() const override;
    const unsigned char* getBytes() override;
    int getByteCount() override { return static_cast<int>(m_value.size() * 2); }
    bool isString() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    std::u16string m_value;
    std::vector<unsigned char> m_bytes;
};

class ByteArrayAST : public ClassFileAST {
public:
    ByteArrayAST() = default;
    ByteArrayAST(int type, const std::vector<unsigned char>& value);
    ByteArrayAST(int type, std::vector<unsigned char>&& value);
    void setValue(const std::vector<unsigned char>& value);
    void setValue(std::vector<unsigned char>&& value);
    std::vector<unsigned char> getValue() const { return m_value; }
    const std::vector<unsigned char>& value() const { return m_value; }
    const unsigned char* getBytes() override { return m_value.data(); }
    int getByteCount() override { return static_cast<int>(m_value.size()); }
    bool isByteArray() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    void renewText();
    std::vector<unsigned char> m_value;
};
