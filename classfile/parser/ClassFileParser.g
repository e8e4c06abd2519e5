// The class-file parser: reads the BYTE tokens of one class file and builds the tree of typed
// nodes that the rest of the system works on. Rules throw; nothing here catches.
header "pre_include_hpp" {
#include "ClassFileAST.hpp"
#include "ClassFileLexer.hpp"
#include "ByteOrder.hpp"
#include "ClassFileConstants.hpp"
#include <antlr/ASTFactory.hpp>
#include <string>
#include <vector>
}
header "post_include_cpp" {
#include "ClassPathServices.hpp"
#include "StringUtil.hpp"
#include <algorithm>
#include <cstring>
}
options {
    language = "Cpp";
}

class ClassFileParser extends Parser;
options {
    k = 1;
    importVocab = ClassFileVocab;
    exportVocab = ClassFile;
    buildAST = true;
    defaultErrorHandler = false;
}
// The node class of every token type; BYTE keeps the runtime's default node class.
tokens {
    MAGIC_NUMBER<AST=ByteArrayAST>;
    VERSION<AST=StringAST>;
    MAJOR<AST=ShortAST>;
    MINOR<AST=ShortAST>;
    CONSTANT_POOL<AST=ShortAST>;
    CONSTANT_UTF8<AST=StringAST>;
    CONSTANT_UNICODE<AST=WStringAST>;
    CONSTANT_INTEGER<AST=IntAST>;
    CONSTANT_FLOAT<AST=FloatAST>;
    CONSTANT_LONG<AST=LongAST>;
    CONSTANT_DOUBLE<AST=DoubleAST>;
    CONSTANT_CLASS<AST=ShortAST>;
    CONSTANT_STRING<AST=ShortAST>;
    CONSTANT_FIELDREF<AST=StringAST>;
    CONSTANT_METHODREF<AST=StringAST>;
    CONSTANT_INTERFACEMETHODREF<AST=StringAST>;
    CONSTANT_NAMEANDTYPE<AST=StringAST>;
    THIS_CLASS<AST=StringAST>;
    THIS_INTERFACE<AST=StringAST>;
    CLASS_INDEX<AST=ShortAST>;
    STRING_INDEX<AST=ShortAST>;
    NAME<AST=ShortAST>;
    NAME_AND_TYPE_INDEX<AST=ShortAST>;
    ACCESS_FLAGS<AST=ShortAST>;
    CLASS_INFO<AST=ShortAST>;
    TYPE<AST=ShortAST>;
    IMPLEMENTS<AST=StringAST>;
    EXTENDS<AST=StringAST>;
    FIELDS<AST=ShortAST>;
    FIELD_ATTRIBUTES<AST=ShortAST>;
    FIELD_INFO<AST=StringAST>;
    METHODS<AST=ShortAST>;
    METHOD_INFO<AST=StringAST>;
    METHOD_ATTRIBUTES<AST=ShortAST>;
    SIGNATURE<AST=ShortAST>;
    ATTRIBUTES<AST=ShortAST>;
    MAXSTACK<AST=ShortAST>;
    MAXLOCALS<AST=ShortAST>;
    CODE_BYTES<AST=ByteArrayAST>;
    ATTR_CODE<AST=StringAST>;
    EXCEPTION_INFO<AST=StringAST>;
    START_PC<AST=ShortAST>;
    END_PC<AST=ShortAST>;
    HANDLER_PC<AST=ShortAST>;
    CATCH_TYPE<AST=ShortAST>;
    ATTRIBUTE_INFO_LENGTH<AST=IntAST>;
    LINE_NUMBER<AST=ShortAST>;
    LINE_NUMBER_ENTRY<AST=StringAST>;
    EXCEPTION_CLASS<AST=ShortAST>;
    LENGTH<AST=ShortAST>;
    INDEX<AST=ShortAST>;
    LOCAL_VARIABLE_TABLE_ENTRY<AST=StringAST>;
    ATTR_LINE_NUMBER_TABLE<AST=ShortAST>;
    ATTR_EXCEPTIONS<AST=ShortAST>;
    ATTR_SOURCE_FILE<AST=ShortAST>;
    ATTR_CONSTANT_VALUE<AST=ShortAST>;
    ATTR_LOCAL_VARIABLE_TABLE<AST=ShortAST>;
    ATTR_STACK_MAP<AST=ShortAST>;
    ATTR_SYNTHETIC<AST=StringAST>;
    ATTR_DEPRECATED<AST=StringAST>;
    ATTR_PMG<AST=StringAST>;
    ATTR_INNER_CLASSES<AST=ShortAST>;
    ATTR_SIGNATURE<AST=StringAST>;
    ATTR_UNKNOWN<AST=ByteArrayAST>;
    ATTR_STACK_MAP_LOCALS<AST=ShortAST>;
    ATTR_STACK_MAP_ITEMS<AST=StringAST>;
    ATTR_ENCLOSINGMETHOD<AST=ShortAST>;
    ATTR_RUNTIMEVISIBLEANNOTATIONS<AST=ShortAST>;
    ANNOTATION<AST=StringAST>;
    ATTR_RUNTIMEINVISIBLEANNOTATIONS<AST=ShortAST>;
    TAG<AST=StringAST>;
    VALUE_INDEX<AST=ShortAST>;
    ARRAY_VALUES<AST=ShortAST>;
    ANNOTATION_DEFAULT<AST=StringAST>;
    VALUE_PAIR<AST=StringAST>;
    VALUE_PAIRS<AST=ShortAST>;
    VALUE<AST=StringAST>;
    SIGNATURE_INDEX<AST=ShortAST>;
    INNER_CLASS<AST=StringAST>;
    INNER_CLASS_INFO<AST=ShortAST>;
    OUTER_CLASS_INFO<AST=ShortAST>;
    INNER_CLASS_NAME<AST=ShortAST>;
    INNER_ACCESS_FLAGS<AST=ShortAST>;
    ITEM_BOGUS<AST=StringAST>;
    ITEM_INTEGER<AST=StringAST>;
    ITEM_FLOAT<AST=StringAST>;
    ITEM_DOUBLE<AST=StringAST>;
    ITEM_LONG<AST=StringAST>;
    ITEM_NULL<AST=StringAST>;
    ITEM_UNINITIALIZEDTHIS<AST=StringAST>;
    ITEM_OBJECT<AST=ShortAST>;
    ITEM_UNINITIALIZED<AST=ShortAST>;
    CONSTANT_CONTINUED<AST=StringAST>;
    DEBUG_ATTRIBUTES<AST=ShortAST>;
    UNKNOWN_ATTRIBUTE_NAME<AST=StringAST>;
    CONSTANT_METHODHANDLE<AST=StringAST>;
    CONSTANT_METHODTYPE<AST=ShortAST>;
    CONSTANT_DYNAMIC<AST=StringAST>;
    CONSTANT_INVOKEDYNAMIC<AST=StringAST>;
    CONSTANT_MODULE<AST=ShortAST>;
    CONSTANT_PACKAGE<AST=ShortAST>;
}
{
public:
    std::string className;
    std::string path;
    std::string classPathRoot;
    unsigned char versionBytes[4] = {0, 0, 0, 0};
    std::vector<ANTLR_USE_NAMESPACE(antlr)RefAST> m_oCPNodeList;
    bool isInterface = false;
    bool hasNativeMethods = false;

    std::string getClassName() const { return className; }
    std::string getClassPathRoot() const { return classPathRoot; }

    // The class name that a CLASS_INFO node names, in internal form; empty when the node or
    // the pool entries it leads to are not what they must be.
    std::string resolveClassName(ANTLR_USE_NAMESPACE(antlr)RefAST node) const;

    // Reads the tokens of `lexer` directly, one ahead, rather than through the runtime's token
    // buffer: a class file is a token per byte, and the buffer's bookkeeping per token would be
    // most of the cost of a parse. Call before classFile, with the lexer the parser was made over.
    void readDirectlyFrom(ClassFileLexer& lexer)
    {
        m_lexer = &lexer;
        consume();
    }
    int LA(unsigned int i) override { return m_lexer ? m_nextType : LLkParser::LA(i); }
    ANTLR_USE_NAMESPACE(antlr)RefToken LT(unsigned int i) override { return m_lexer ? *m_next : LLkParser::LT(i); }
    void consume() override
    {
        if (!m_lexer) {
            LLkParser::consume();
            return;
        }
        // The lexer keeps the token; only a reference to it is held here.
        m_next = &m_lexer->nextByteToken(m_nextByte);
        m_nextType = m_nextByte >= 0 ? static_cast<int>(BYTE) : (*m_next)->getType();
    }

private:
    ClassFileLexer* m_lexer = nullptr;
    const ANTLR_USE_NAMESPACE(antlr)RefToken* m_next = nullptr;
    int m_nextType = 0;
    int m_nextByte = -1;

    // Children appended at the end of a node without walking the sibling chain each time.
    struct Children {
        ANTLR_USE_NAMESPACE(antlr)RefAST root;
        ANTLR_USE_NAMESPACE(antlr)RefAST last;
        explicit Children(ANTLR_USE_NAMESPACE(antlr)RefAST r) : root(r) {}
        void add(ANTLR_USE_NAMESPACE(antlr)RefAST c)
        {
            if (last)
                last->setNextSibling(c);
            else
                root->setFirstChild(c);
            last = c;
        }
    };
    // A chain of siblings (the class-level list, the interfaces).
    struct Siblings {
        ANTLR_USE_NAMESPACE(antlr)RefAST first;
        ANTLR_USE_NAMESPACE(antlr)RefAST last;
        void add(ANTLR_USE_NAMESPACE(antlr)RefAST c)
        {
            if (!c)
                return;
            if (last)
                last->setNextSibling(c);
            else
                first = c;
            last = c;
        }
    };

    static ANTLR_USE_NAMESPACE(antlr)RefAST newShort(int type, unsigned int value)
    {
        return ANTLR_USE_NAMESPACE(antlr)RefAST(new ShortAST(type, static_cast<unsigned short>(value)));
    }
    static ANTLR_USE_NAMESPACE(antlr)RefAST newString(int type, const std::string& text = std::string())
    {
        return ANTLR_USE_NAMESPACE(antlr)RefAST(new StringAST(type, text));
    }
    // A root with the given children in order.
    static ANTLR_USE_NAMESPACE(antlr)RefAST make(ANTLR_USE_NAMESPACE(antlr)RefAST root,
        std::initializer_list<ANTLR_USE_NAMESPACE(antlr)RefAST> children)
    {
        Children c(root);
        for (const auto& child : children)
            c.add(child);
        return root;
    }
    // Pool entry i when it exists and has the given type.
    bool poolEntryIs(unsigned int i, int type) const
    {
        return i < m_oCPNodeList.size() && m_oCPNodeList[i] && m_oCPNodeList[i]->getType() == type;
    }
    // Reads BYTE tokens into out while fewer than count were read and the next token is a
    // BYTE, as a counted loop of u1 would, without a rule call per byte. Answers the number read.
    template <class Out>
    unsigned int u1Run(unsigned int count, Out& out)
    {
        unsigned int n = 0;
        for (; n < count; ++n) {
            if (m_lexer) {
                if (m_nextType != BYTE)
                    break;
                out.push_back(static_cast<typename Out::value_type>(m_nextByte));
                ClassFileParser::consume();
            } else {
                if (LA(1) != BYTE)
                    break;
                out.push_back(static_cast<typename Out::value_type>(LT(1)->getText()[0]));
                match(BYTE);
            }
        }
        return n;
    }
    void checkPath();
    void loadSuperType(const std::string& name);
    bool nextIsByte() { return LA(1) == BYTE; }
    bool atEnd() { return LA(1) == ANTLR_USE_NAMESPACE(antlr)Token::EOF_TYPE; }
}

// ---- reading primitives -------------------------------------------------------------------

u1! returns [unsigned int v = 0]
    { }
    : { v = m_lexer ? static_cast<unsigned int>(m_nextByte) : static_cast<unsigned char>(LT(1)->getText()[0]); } BYTE!
    ;

u2! returns [unsigned int v = 0]
    { unsigned int first = 0, second = 0; }
    : first=u1 second=u1 { v = first | (second << 8); }
    ;

u4! returns [unsigned int v = 0]
    { unsigned int low = 0, high = 0; }
    : low=u2 high=u2 { v = low | (high << 16); }
    ;

eightBytes! returns [unsigned long long v = 0]
    { unsigned int low = 0, high = 0; }
    : low=u4 high=u4 { v = static_cast<unsigned long long>(low) | (static_cast<unsigned long long>(high) << 32); }
    ;

// ---- class frame --------------------------------------------------------------------------

classFile! [const std::string& aPath]
    {
        className.clear();
        classPathRoot.clear();
        path = aPath;
        hasNativeMethods = false;
        std::memset(versionBytes, 0, sizeof versionBytes);
        isInterface = false;
        Siblings list;
    }
    : magic { list.add(returnAST); }
      version { list.add(returnAST); }
      constantPool { list.add(returnAST); }
      classDeclaration { list.add(returnAST); }
      fields { list.add(returnAST); }
      methods { list.add(returnAST); }
      attributes { list.add(returnAST); }
      EOF!
      { ## = list.first; }
    ;

magic!
    { unsigned int ca = 0, fe = 0, ba = 0, be = 0; }
    : ca=u1 fe=u1 ba=u1 be=u1
      {ca == 0xca && fe == 0xfe && ba == 0xba && be == 0xbe}?
      {
          std::vector<unsigned char> bytes = {0xCA, 0xFE, 0xBA, 0xBE};
          ## = ANTLR_USE_NAMESPACE(antlr)RefAST(new ByteArrayAST(MAGIC_NUMBER, std::move(bytes)));
      }
    ;

version!
    { unsigned int minor = 0, major = 0; }
    : minor=u2 major=u2
      {
          versionBytes[0] = static_cast<unsigned char>(minor & 0xFF);
          versionBytes[1] = static_cast<unsigned char>(minor >> 8);
          versionBytes[2] = static_cast<unsigned char>(major & 0xFF);
          versionBytes[3] = static_cast<unsigned char>(major >> 8);
          ## = make(newString(VERSION), {newShort(MINOR, bigEndian16(minor)), newShort(MAJOR, bigEndian16(major))});
      }
    ;

constantPool!
    {
        unsigned int count = 0;
        unsigned long i = 1;
        ANTLR_USE_NAMESPACE(antlr)RefAST root;
    }
    : count=u2
      {
          count = bigEndian16(count);
          root = newShort(CONSTANT_POOL, count);
          m_oCPNodeList.reserve(count + 1);
          m_oCPNodeList.push_back(ANTLR_USE_NAMESPACE(antlr)nullAST);
      }
      { Children entries(root); }
      ( options { greedy = true; }
      : {i < count}? cpInfo
        {
            ANTLR_USE_NAMESPACE(antlr)RefAST entry = returnAST;
            entries.add(entry);
            m_oCPNodeList.push_back(entry);
            ++i;
            int type = entry->getType();
            if (type == CONSTANT_LONG || type == CONSTANT_DOUBLE) {
                ++i;
                entries.add(newString(CONSTANT_CONTINUED));
                m_oCPNodeList.push_back(ANTLR_USE_NAMESPACE(antlr)nullAST);
            }
        }
      )*
      { ## = root; }
    ;

classDeclaration!
    {
        ANTLR_USE_NAMESPACE(antlr)RefAST access, self, super, ifaces;
    }
    : accessFlags { access = returnAST; }
      thisClass
      {
          self = returnAST;
          className = resolveClassName(self);
          if (!path.empty())
              checkPath();
      }
      superClass { super = returnAST; }
      interfaces { ifaces = returnAST; }
      {
          unsigned int flags = static_cast<ShortAST*>(access.get())->getValue();
          isInterface = (flags & ACC_INTERFACE) != 0;
          ANTLR_USE_NAMESPACE(antlr)RefAST extendsNode = make(newString(EXTENDS), {super});
          ANTLR_USE_NAMESPACE(antlr)RefAST implementsNode = newString(IMPLEMENTS);
          if (ifaces)
              implementsNode->setFirstChild(ifaces);
          ## = make(newString(isInterface ? THIS_INTERFACE : THIS_CLASS), {access, self, extendsNode, implementsNode});
      }
    ;

accessFlags!
    { unsigned int v = 0; }
    : v=u2 { ## = newShort(ACCESS_FLAGS, bigEndian16(v)); }
    ;

thisClass!
    { unsigned int v = 0; }
    : v=u2 { ## = newShort(CLASS_INFO, bigEndian16(v)); }
    ;

superClass!
    { unsigned int index = 0; }
    : index=u2
      {
          index = bigEndian16(index);
          ANTLR_USE_NAMESPACE(antlr)RefAST node = newShort(CLASS_INFO, index);
          if (index != 0)
              loadSuperType(resolveClassName(node));
          ## = node;
      }
    ;

interfaces!
    { unsigned int n = 0; Siblings chain; }
    : n=u2 { n = bigEndian16(n); }
      ( options { greedy = true; }
      : {n > 0}? interfaceInfo
        {
            ANTLR_USE_NAMESPACE(antlr)RefAST node = returnAST;
            chain.add(node);
            loadSuperType(resolveClassName(node));
            --n;
        }
      )*
      { ## = chain.first; }
    ;

interfaceInfo!
    { unsigned int v = 0; }
    : v=u2 { ## = newShort(CLASS_INFO, bigEndian16(v)); }
    ;

fields!
    { unsigned int fields_count = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : fields_count=u2 { fields_count = bigEndian16(fields_count); root = newShort(FIELDS, fields_count); }
      { Children items(root); }
      ( options { greedy = true; }
      : {fields_count != 0}? fieldInfo { items.add(returnAST); --fields_count; }
      )*
      {fields_count==0}?
      { ## = root; }
    ;

fieldInfo!
    {
        unsigned int access = 0, name = 0, descriptor = 0, attributes_count = 0;
        ANTLR_USE_NAMESPACE(antlr)RefAST list;
    }
    : access=u2 name=u2 descriptor=u2 attributes_count=u2
      {
          attributes_count = bigEndian16(attributes_count);
          list = newShort(FIELD_ATTRIBUTES, attributes_count);
      }
      { Children attrs(list); }
      ( options { greedy = true; }
      : {attributes_count != 0}? attributeInfo { attrs.add(returnAST); --attributes_count; }
      )*
      {attributes_count==0}?
      {
          ## = make(newString(FIELD_INFO), {newShort(ACCESS_FLAGS, bigEndian16(access)),
              newShort(NAME, bigEndian16(name)), newShort(TYPE, bigEndian16(descriptor)), list});
      }
    ;

methods!
    { unsigned int methods_count = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : methods_count=u2 { methods_count = bigEndian16(methods_count); root = newShort(METHODS, methods_count); }
      { Children items(root); }
      ( options { greedy = true; }
      : {methods_count != 0}? methodInfo { items.add(returnAST); --methods_count; }
      )*
      {methods_count==0}?
      { ## = root; }
    ;

methodInfo!
    {
        unsigned int access = 0, name = 0, descriptor = 0, attributes_count = 0;
        ANTLR_USE_NAMESPACE(antlr)RefAST list;
    }
    : access=u2 name=u2 descriptor=u2 attributes_count=u2
      {
          access = bigEndian16(access);
          attributes_count = bigEndian16(attributes_count);
          list = newShort(METHOD_ATTRIBUTES, attributes_count);
          hasNativeMethods = hasNativeMethods || (access & ACC_NATIVE) != 0;
      }
      { Children attrs(list); }
      ( options { greedy = true; }
      : {attributes_count != 0}? attributeInfo { attrs.add(returnAST); --attributes_count; }
      )*
      {attributes_count==0}?
      {
          ## = make(newString(METHOD_INFO), {newShort(ACCESS_FLAGS, access),
              newShort(NAME, bigEndian16(name)), newShort(SIGNATURE, bigEndian16(descriptor)), list});
      }
    ;

attributes!
    { unsigned int attributes_count = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : attributes_count=u2 { attributes_count = bigEndian16(attributes_count); root = newShort(ATTRIBUTES, attributes_count); }
      { Children items(root); }
      ( options { greedy = true; }
      : {attributes_count != 0}? attributeInfo { items.add(returnAST); --attributes_count; }
      )*
      {attributes_count == 0}?
      { ## = root; }
    ;

// ---- constant pool ------------------------------------------------------------------------

cpInfo!
    { unsigned int tag = 0; }
    : tag=u1
      ( {tag == 1}? constantUtf8Info
      | {tag == 7}? constantClassInfo
      | {tag == 12}? constantNameAndTypeInfo
      | {tag == 10}? constantMethodrefInfo
      | {tag == 9}? constantFieldrefInfo
      | {tag == 8}? constantStringInfo
      | {tag == 11}? constantInterfaceMethodrefInfo
      | {tag == 3}? constantIntegerInfo
      | {tag == 5}? constantLongInfo
      | {tag == 4}? constantFloatInfo
      | {tag == 6}? constantDoubleInfo
      | {tag == 2}? constantUnicodeInfo
      | {tag == 15}? constantMethodHandleInfo
      | {tag == 16}? constantMethodTypeInfo
      | {tag == 17}? constantDynamicInfo
      | {tag == 18}? constantInvokeDynamicInfo
      | {tag == 19}? constantModuleInfo
      | {tag == 20}? constantPackageInfo
      )
      { ## = returnAST; }
    ;

constantUtf8Info!
    { unsigned int length = 0; std::string text; }
    : length=u2 { length = bigEndian16(length); text.reserve(length); }
      { u1Run(length, text); }
      { ## = newString(CONSTANT_UTF8, text); }
    ;

constantUnicodeInfo!
    { unsigned int count = 0, unit = 0; std::u16string text; }
    : count=u2 { count = bigEndian16(count); }
      ( options { greedy = true; }
      : {count > 0}? unit=u2 { text.push_back(static_cast<char16_t>(bigEndian16(unit))); --count; }
      )*
      { ## = ANTLR_USE_NAMESPACE(antlr)RefAST(new WStringAST(CONSTANT_UNICODE, text)); }
    ;

constantIntegerInfo!
    { unsigned int v = 0; }
    : v=u4
      {
          IntAST* node = new IntAST;
          node->setType(CONSTANT_INTEGER);
          node->setValue(static_cast<int>(bigEndian32(v)));
          ## = ANTLR_USE_NAMESPACE(antlr)RefAST(node);
      }
    ;

constantFloatInfo!
    { unsigned int v = 0; }
    : v=u4
      {
          std::uint32_t bits = bigEndian32(v);
          float f;
          std::memcpy(&f, &bits, sizeof f);
          if (f != f)
              f = __builtin_nanf("");
          FloatAST* node = new FloatAST;
          node->setType(CONSTANT_FLOAT);
          node->setValue(f);
          ## = ANTLR_USE_NAMESPACE(antlr)RefAST(node);
      }
    ;

constantLongInfo!
    { unsigned int high = 0, low = 0; }
    : high=u4 low=u4
      {
          std::uint64_t value = (static_cast<std::uint64_t>(bigEndian32(high)) << 32) | bigEndian32(low);
          LongAST* node = new LongAST;
          node->setType(CONSTANT_LONG);
          node->setValue(static_cast<std::int64_t>(value));
          ## = ANTLR_USE_NAMESPACE(antlr)RefAST(node);
      }
    ;

constantDoubleInfo!
    { unsigned long long v = 0; }
    : v=eightBytes
      {
          std::uint64_t bits = bigEndian64(v);
          double d;
          std::memcpy(&d, &bits, sizeof d);
          if (d != d)
              d = __builtin_nan("");
          DoubleAST* node = new DoubleAST;
          node->setType(CONSTANT_DOUBLE);
          node->setValue(d);
          ## = ANTLR_USE_NAMESPACE(antlr)RefAST(node);
      }
    ;

constantClassInfo!
    { unsigned int v = 0; }
    : v=u2 { ## = newShort(CONSTANT_CLASS, bigEndian16(v)); }
    ;

constantStringInfo!
    { unsigned int v = 0; }
    : v=u2 { ## = make(newString(CONSTANT_STRING), {newShort(STRING_INDEX, bigEndian16(v))}); }
    ;

constantFieldrefInfo!
    { unsigned int c = 0, nt = 0; }
    : c=u2 nt=u2
      { ## = make(newString(CONSTANT_FIELDREF), {newShort(CLASS_INDEX, bigEndian16(c)), newShort(NAME_AND_TYPE_INDEX, bigEndian16(nt))}); }
    ;

constantMethodrefInfo!
    { unsigned int c = 0, nt = 0; }
    : c=u2 nt=u2
      { ## = make(newString(CONSTANT_METHODREF), {newShort(CLASS_INDEX, bigEndian16(c)), newShort(NAME_AND_TYPE_INDEX, bigEndian16(nt))}); }
    ;

constantInterfaceMethodrefInfo!
    { unsigned int c = 0, nt = 0; }
    : c=u2 nt=u2
      { ## = make(newString(CONSTANT_INTERFACEMETHODREF), {newShort(CLASS_INDEX, bigEndian16(c)), newShort(NAME_AND_TYPE_INDEX, bigEndian16(nt))}); }
    ;

constantNameAndTypeInfo!
    { unsigned int n = 0, t = 0; }
    : n=u2 t=u2
      { ## = make(newString(CONSTANT_NAMEANDTYPE), {newShort(NAME, bigEndian16(n)), newShort(TYPE, bigEndian16(t))}); }
    ;

// Entries of later class-file versions are kept, uninterpreted, so that pool indices stay right.

constantMethodHandleInfo!
    { unsigned int kind = 0, index = 0; }
    : kind=u1 index=u2
      { ## = make(newString(CONSTANT_METHODHANDLE), {newShort(TAG, kind), newShort(INDEX, bigEndian16(index))}); }
    ;

constantMethodTypeInfo!
    { unsigned int v = 0; }
    : v=u2 { ## = newShort(CONSTANT_METHODTYPE, bigEndian16(v)); }
    ;

constantDynamicInfo!
    { unsigned int bootstrap = 0, nt = 0; }
    : bootstrap=u2 nt=u2
      { ## = make(newString(CONSTANT_DYNAMIC), {newShort(INDEX, bigEndian16(bootstrap)), newShort(NAME_AND_TYPE_INDEX, bigEndian16(nt))}); }
    ;

constantInvokeDynamicInfo!
    { unsigned int bootstrap = 0, nt = 0; }
    : bootstrap=u2 nt=u2
      { ## = make(newString(CONSTANT_INVOKEDYNAMIC), {newShort(INDEX, bigEndian16(bootstrap)), newShort(NAME_AND_TYPE_INDEX, bigEndian16(nt))}); }
    ;

constantModuleInfo!
    { unsigned int v = 0; }
    : v=u2 { ## = newShort(CONSTANT_MODULE, bigEndian16(v)); }
    ;

constantPackageInfo!
    { unsigned int v = 0; }
    : v=u2 { ## = newShort(CONSTANT_PACKAGE, bigEndian16(v)); }
    ;

// ---- attributes ---------------------------------------------------------------------------

attributeInfo!
    {
        unsigned int attribute_name_index = 0, attribute_length = 0;
        std::string name;
        ANTLR_USE_NAMESPACE(antlr)RefAST root;
    }
    : attribute_name_index=u2
      {
          attribute_name_index = bigEndian16(attribute_name_index);
          if (!poolEntryIs(attribute_name_index, CONSTANT_UTF8))
              throw ANTLR_USE_NAMESPACE(antlr)SemanticException("m_oCPNodeList[attribute_name_index]->getType() == CONSTANT_UTF8");
          name = m_oCPNodeList[attribute_name_index]->getText();
      }
      attribute_length=u4
      {
          attribute_length = bigEndian32(attribute_length);
          IntAST* length = new IntAST;
          length->setType(ATTRIBUTE_INFO_LENGTH);
          length->setValue(static_cast<int>(attribute_length));
          root = ANTLR_USE_NAMESPACE(antlr)RefAST(length);

          const bool byte = nextIsByte();
          const bool byteOrEnd = byte || atEnd();
          if (byte && name == "Code")
              codeAttribute();
          else if (byte && name == "ConstantValue")
              constantValueAttribute();
          else if (byte && name == "Exceptions")
              exceptionsAttribute();
          else if (byte && name == "LineNumberTable")
              lineNumberTableAttribute();
          else if (byte && name == "LocalVariableTable")
              localVariableTableAttribute();
          else if (byte && name == "SourceFile" && attribute_length == 2)
              sourceFileAttribute();
          else if (byte && name == "StackMap")
              stackMapAttribute();
          else if (byte && name == "InnerClasses")
              innerClassesAttribute();
          else if (byteOrEnd && name == "Synthetic")
              syntheticAttribute(attribute_length);
          else if (byteOrEnd && name == "Deprecated")
              deprecatedAttribute(attribute_length);
          else if (byte && name == "PMGClass")
              pmgClassAttribute();
          else if (byte && name == "Signature")
              signatureAttribute();
          else if (byte && name == "EnclosingMethod")
              enclosingMethodAttribute();
          else if (byteOrEnd) {
              unknownAttribute(attribute_length);
              returnAST->addChild(newString(UNKNOWN_ATTRIBUTE_NAME, name));
          } else
              throw ANTLR_USE_NAMESPACE(antlr)NoViableAltException(LT(1), getFilename());
          root->setFirstChild(returnAST);
          ## = root;
      }
    ;

codeAttribute!
    {
        unsigned int max_stack = 0, max_locals = 0, code_length = 0, codepos = 0;
        unsigned int exception_table_length = 0, exceptionpos = 0, attribute_count = 0, attributepos = 0;
        std::vector<unsigned char> code;
        ANTLR_USE_NAMESPACE(antlr)RefAST root, table, nested;
    }
    : max_stack=u2 max_locals=u2 code_length=u4
      {
          root = newString(ATTR_CODE);
          code_length = bigEndian32(code_length);
          // Sized as bytes arrive: a length beyond the input must not claim memory for it.
          code.reserve(std::min(code_length, 65536u));
      }
      { codepos = u1Run(code_length, code); }
      {codepos == code_length}?
      exception_table_length=u2
      {
          exception_table_length = bigEndian16(exception_table_length);
          table = newShort(ATTR_EXCEPTIONS, exception_table_length);
      }
      { Children entries(table); }
      ( options { greedy = true; }
      : {exceptionpos < exception_table_length}? exceptionTableEntry { entries.add(returnAST); ++exceptionpos; }
      )*
      {exceptionpos == ((int)exception_table_length & 0xffff)}?
      attribute_count=u2
      {
          attribute_count = bigEndian16(attribute_count);
          nested = newShort(DEBUG_ATTRIBUTES, attribute_count);
      }
      { Children attrs(nested); }
      ( options { greedy = true; }
      : {attributepos < attribute_count}? attributeInfo { attrs.add(returnAST); ++attributepos; }
      )*
      {attributepos == ((int)attribute_count & 0xffff)}?
      {
          ## = make(root, {newShort(MAXSTACK, bigEndian16(max_stack)), newShort(MAXLOCALS, bigEndian16(max_locals)),
              ANTLR_USE_NAMESPACE(antlr)RefAST(new ByteArrayAST(CODE_BYTES, std::move(code))), table, nested});
      }
    ;

exceptionTableEntry!
    { unsigned int s = 0, e = 0, h = 0, c = 0; }
    : s=u2 e=u2 h=u2 c=u2
      {
          ## = make(newString(EXCEPTION_INFO), {newShort(START_PC, bigEndian16(s)), newShort(END_PC, bigEndian16(e)),
              newShort(HANDLER_PC, bigEndian16(h)), newShort(CATCH_TYPE, bigEndian16(c))});
      }
    ;

constantValueAttribute!
    { unsigned int v = 0; }
    : v=u2 { ## = newShort(ATTR_CONSTANT_VALUE, bigEndian16(v)); }
    ;

exceptionsAttribute!
    { unsigned int n = 0, pos = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : n=u2 { n = bigEndian16(n); root = newShort(ATTR_EXCEPTIONS, n); }
      { Children entries(root); }
      ( options { greedy = true; }
      : {pos < n}? exceptionIndexEntry { entries.add(returnAST); ++pos; }
      )*
      { ## = root; }
    ;

exceptionIndexEntry!
    { unsigned int index = 0; }
    : index=u2 { index = bigEndian16(index); }
      {index != 0}?
      { ## = newShort(EXCEPTION_CLASS, index); }
    ;

lineNumberTableAttribute!
    { unsigned int line_number_table_length = 0, entrypos = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : line_number_table_length=u2
      { line_number_table_length = bigEndian16(line_number_table_length); root = newShort(ATTR_LINE_NUMBER_TABLE, line_number_table_length); }
      { Children entries(root); }
      ( options { greedy = true; }
      : {entrypos < line_number_table_length}? lineNumberEntry { entries.add(returnAST); ++entrypos; }
      )*
      {entrypos == ((int)line_number_table_length & 0xffff)}?
      { ## = root; }
    ;

lineNumberEntry!
    { unsigned int pc = 0, line = 0; }
    : pc=u2 line=u2
      { ## = make(newString(LINE_NUMBER_ENTRY), {newShort(START_PC, bigEndian16(pc)), newShort(LINE_NUMBER, bigEndian16(line))}); }
    ;

localVariableTableAttribute!
    { unsigned int n = 0, pos = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : n=u2 { n = bigEndian16(n); root = newShort(ATTR_LOCAL_VARIABLE_TABLE, n); }
      { Children entries(root); }
      ( options { greedy = true; }
      : {pos < n}? localVariableEntry { entries.add(returnAST); ++pos; }
      )*
      { ## = root; }
    ;

localVariableEntry!
    { unsigned int pc = 0, length = 0, name = 0, descriptor = 0, index = 0; }
    : pc=u2 length=u2 name=u2 descriptor=u2 index=u2
      {
          ## = make(newString(LOCAL_VARIABLE_TABLE_ENTRY), {newShort(START_PC, bigEndian16(pc)), newShort(LENGTH, bigEndian16(length)),
              newShort(NAME, bigEndian16(name)), newShort(TYPE, bigEndian16(descriptor)), newShort(INDEX, bigEndian16(index))});
      }
    ;

sourceFileAttribute!
    { unsigned int v = 0; }
    : v=u2 { ## = newShort(ATTR_SOURCE_FILE, bigEndian16(v)); }
    ;

stackMapAttribute!
    { unsigned int frame_count = 0; unsigned short entrypos = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : frame_count=u2 { frame_count = bigEndian16(frame_count); root = newShort(ATTR_STACK_MAP, frame_count); }
      { Children frames(root); }
      ( options { greedy = true; }
      : {entrypos < frame_count}? stackMapFrame { frames.add(returnAST); ++entrypos; }
      )*
      {entrypos == frame_count}?
      { ## = root; }
    ;

stackMapFrame!
    {
        unsigned int offset = 0, number_of_locals = 0, number_of_stack_items = 0;
        unsigned short entrypos = 0;
        ANTLR_USE_NAMESPACE(antlr)RefAST frame, locals, stack;
    }
    : offset=u2 number_of_locals=u2
      {
          number_of_locals = bigEndian16(number_of_locals);
          locals = newShort(ATTR_STACK_MAP_LOCALS, bigEndian16(offset));
          frame = make(newString(ATTR_STACK_MAP), {locals});
      }
      { Children localItems(locals); }
      ( options { greedy = true; }
      : {entrypos < number_of_locals}? verificationTypeItem { localItems.add(returnAST); ++entrypos; }
      )*
      {entrypos == number_of_locals}?
      { stack = newString(ATTR_STACK_MAP_ITEMS); locals->setNextSibling(stack); entrypos = 0; }
      number_of_stack_items=u2 { number_of_stack_items = bigEndian16(number_of_stack_items); }
      { Children stackItems(stack); }
      ( options { greedy = true; }
      : {entrypos < number_of_stack_items}? verificationTypeItem { stackItems.add(returnAST); ++entrypos; }
      )*
      {entrypos == number_of_stack_items}?
      { ## = frame; }
    ;

verificationTypeItem!
    { unsigned int tag = 0; }
    : tag=u1
      {
          if (nextIsByte() && (tag == 7 || tag == 8)) {
              unsigned int value = bigEndian16(u2());
              ## = newShort(tag == 7 ? ITEM_OBJECT : ITEM_UNINITIALIZED, value);
          } else if (nextIsByte() || atEnd()) {
              if (tag <= 6)
                  ## = newString(ITEM_BOGUS + static_cast<int>(tag));
              else
                  ## = newShort(TYPE, tag);
          } else
              throw ANTLR_USE_NAMESPACE(antlr)NoViableAltException(LT(1), getFilename());
      }
    ;

innerClassesAttribute!
    { unsigned int number_of_classes = 0; unsigned short entrypos = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : number_of_classes=u2 { number_of_classes = bigEndian16(number_of_classes); root = newShort(ATTR_INNER_CLASSES, number_of_classes); }
      { Children entries(root); }
      ( options { greedy = true; }
      : {entrypos < number_of_classes}? innerClassEntry { entries.add(returnAST); ++entrypos; }
      )*
      {entrypos == number_of_classes}?
      { ## = root; }
    ;

innerClassEntry!
    { unsigned int inner = 0, outer = 0, name = 0, flags = 0; }
    : inner=u2 outer=u2 name=u2 flags=u2
      {
          ## = make(newString(INNER_CLASS), {newShort(INNER_CLASS_INFO, bigEndian16(inner)), newShort(OUTER_CLASS_INFO, bigEndian16(outer)),
              newShort(INNER_CLASS_NAME, bigEndian16(name)), newShort(INNER_ACCESS_FLAGS, bigEndian16(flags))});
      }
    ;

syntheticAttribute! [unsigned int length]
    { }
    : {length == 0}?
      { ## = newString(ATTR_SYNTHETIC); }
    ;

deprecatedAttribute! [unsigned int length]
    { }
    : {length == 0}?
      { ## = newString(ATTR_DEPRECATED); }
    ;

pmgClassAttribute!
    { unsigned int a = 0, b = 0; }
    : a=u2 b=u2
      { ## = make(newString(ATTR_PMG), {newShort(NAME, bigEndian16(a)), newShort(CLASS_INFO, bigEndian16(b))}); }
    ;

signatureAttribute!
    { unsigned int v = 0; }
    : v=u2 { ## = make(newString(ATTR_SIGNATURE), {newShort(SIGNATURE_INDEX, bigEndian16(v))}); }
    ;

enclosingMethodAttribute!
    { unsigned int c = 0, m = 0; }
    : c=u2 m=u2
      { ## = make(newString(ATTR_ENCLOSINGMETHOD), {newShort(CLASS_INFO, bigEndian16(c)), newShort(METHOD_INFO, bigEndian16(m))}); }
    ;

unknownAttribute! [unsigned int length]
    { unsigned int position = 0; std::vector<unsigned char> bytes; }
    : { bytes.reserve(std::min(length, 65536u)); }
      { position = u1Run(length, bytes); }
      // An attribute cut short by the end of the input is a truncated file, not a shorter attribute.
      {position == length}?
      { ## = ANTLR_USE_NAMESPACE(antlr)RefAST(new ByteArrayAST(ATTR_UNKNOWN, std::move(bytes))); }
    ;
