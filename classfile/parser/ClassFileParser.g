// The class-file parser: reads one class file and builds the tree of typed nodes that the rest
// of the system works on. Rules throw; nothing here catches.
//
// How it reads: a class file is read front to back, once. When its bytes lie in memory (a
// ByteInputBuffer under the lexer, or readInPlace) the rules read them in place through u1, u2
// and u4 and the runs of bytes at once; otherwise they take the lexer's BYTE tokens one by one.
// Both read alike and throw alike.
//
// What it builds: every rule leaves its tree in returnAST by setting its own result variable
// (<rule>_AST) directly; the runtime's child bookkeeping (ASTPair), which this grammar does not
// use, never runs. Nodes are placed in one arena per parse. When reading in place, the children
// of constant-pool references and the bodies of Code attributes are kept compact and built
// when first asked for (StringAST): the body is checked here in full, every rule running as it
// would but making no nodes (m_build off), so a parse fails where and as it would otherwise.
//
// What it checks beyond the layout: what the virtual machine's format check refuses in texts,
// names and descriptors (FormatCheck.hpp), in the constant pool's references, in the super types
// and in the attributes it reads (the class's InnerClasses, a method's local variables), and
// members alike, so that no class it would refuse reaches a reader of trees.
header "pre_include_hpp" {
#include "ClassFileAST.hpp"
#include "ClassFileLexer.hpp"
#include "ByteOrder.hpp"
#include "ClassFileConstants.hpp"
#include "FormatCheck.hpp"
#include "NodeArena.hpp"
#include <antlr/ASTFactory.hpp>
#include <antlr/CommonToken.hpp>
#include <antlr/MismatchedTokenException.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
class ClassPathServices;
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
    // The CONSTANT_POOL node of the tree; null until the pool is read.
    ANTLR_USE_NAMESPACE(antlr)AST* constantPoolRoot = nullptr;
    // Where the super types are loaded and the class-path root goes; none: nowhere.
    ClassPathServices* services = nullptr;

    std::string getClassName() const { return className; }
    std::string getClassPathRoot() const { return classPathRoot; }

    // The class name that a CLASS_INFO node names, in internal form; empty when the node or
    // the pool entries it leads to are not what they must be.
    std::string resolveClassName(ANTLR_USE_NAMESPACE(antlr)RefAST node) const;

    // Reads the lexer's input in place when the lexer reads from memory (a ByteInputBuffer),
    // else its tokens. Call before classFile, with the lexer the parser was made over.
    void readDirectlyFrom(ClassFileLexer& lexer);
    // Reads the `size` bytes at `data` in place; they must stay put until the parse ends.
    void readInPlace(const unsigned char* data, std::size_t size);
    // One constant-pool entry, by its tag. A plain call rather than a rule: it is made for every
    // entry, and calls the builder of the entry's kind (below) without the rule around it.
    ANTLR_USE_NAMESPACE(antlr)RefAST poolEntry();
    // Builds the children of a node whose Code body was kept (StringAST::deferCodeBody).
    void readDeferredCodeBody(StringAST& node, const DeferredCodeBody& body, NodeArena& arena);

    // Reading primitives: one byte; two bytes packed in file order (the first in the low
    // eight bits); four bytes likewise. They make no node.
    unsigned int u1()
    {
        if (m_inPlace) {
            if (m_cur == m_end)
                endOfInput(BYTE);
            return *m_cur++;
        }
        return tokenByte();
    }
    unsigned int u2()
    {
        if (m_inPlace && m_end - m_cur >= 2) {
            const unsigned int v = m_cur[0] | (m_cur[1] << 8);
            m_cur += 2;
            return v;
        }
        const unsigned int first = u1();
        const unsigned int second = u1();
        return first | (second << 8);
    }
    unsigned int u4()
    {
        const unsigned int low = u2();
        const unsigned int high = u2();
        return low | (high << 16);
    }

    // The token view of the input, for the runtime's own matching and error reports.
    int LA(unsigned int i) override;
    ANTLR_USE_NAMESPACE(antlr)RefToken LT(unsigned int i) override;
    void consume() override;

private:
    // In-place input.
    bool m_inPlace = false;
    const unsigned char* m_begin = nullptr;
    const unsigned char* m_cur = nullptr;
    const unsigned char* m_end = nullptr;
    // Off while a Code body is checked for building later: the rules read and check, and make
    // no nodes (every node helper answers the null tree).
    bool m_build = true;
    // Constant-pool index children and Code bodies are kept compact (reading in place only).
    bool m_defer = false;
    // While a kept Code body is read again: the attribute names it uses, by pool index.
    const NodeArena* m_nameSource = nullptr;
    // The input lies in the arena the nodes go to (a kept Code body read again).
    bool m_inputInArena = false;
    NodeArenaHold m_arena;

    [[noreturn]] void endOfInput(int expected);
    unsigned int tokenByte();
    bool nextIsByte() { return m_inPlace ? m_cur != m_end : LA(1) == BYTE; }
    bool atEnd() { return m_inPlace ? m_cur == m_end : LA(1) == ANTLR_USE_NAMESPACE(antlr)Token::EOF_TYPE; }
    std::size_t available() const { return m_inPlace ? static_cast<std::size_t>(m_end - m_cur) : 0; }
    // u2 and u4 turned into numbers (the bytes are big-endian).
    unsigned int be16()
    {
        if (__builtin_expect(m_end - m_cur >= 2, 1)) {
            const unsigned int v = (m_cur[0] << 8) | m_cur[1];
            m_cur += 2;
            return v;
        }
        return slowBe16();
    }
    unsigned int be32()
    {
        if (__builtin_expect(m_end - m_cur >= 4, 1)) {
            const unsigned int v = (static_cast<unsigned int>(m_cur[0]) << 24) | (m_cur[1] << 16) | (m_cur[2] << 8) | m_cur[3];
            m_cur += 4;
            return v;
        }
        return slowBe32();
    }
    // From tokens, or at the end of the input (where they throw).
    unsigned int slowBe16();
    unsigned int slowBe32();
    // Reads up to `count` bytes into out, as a counted loop of u1 that stops at the end of the
    // input would. Answers the number read.
    template <class Out>
    unsigned int readRun(unsigned int count, Out& out)
    {
        if (m_inPlace) {
            const unsigned int n = static_cast<unsigned int>(std::min<std::size_t>(count, available()));
            out.insert(out.end(), m_cur, m_cur + n);
            m_cur += n;
            return n;
        }
        unsigned int n = 0;
        for (; n < count && nextIsByte(); ++n)
            out.push_back(static_cast<typename Out::value_type>(u1()));
        return n;
    }
    // The same without keeping the bytes.
    unsigned int skipRun(unsigned int count)
    {
        if (m_inPlace) {
            const unsigned int n = static_cast<unsigned int>(std::min<std::size_t>(count, available()));
            m_cur += n;
            return n;
        }
        unsigned int n = 0;
        for (; n < count && nextIsByte(); ++n)
            u1();
        return n;
    }

    // While checking (m_build off), `count` entries of `size` bytes each that no rule can reject
    // are passed over at once when the input holds all of them. Answers the entries passed: 0
    // when they are not all there, and they are then read one by one, failing where they would.
    unsigned int skipEntries(unsigned int count, unsigned int size)
    {
        const std::size_t bytes = static_cast<std::size_t>(count) * size;
        if (m_build || !m_inPlace || available() < bytes)
            return 0;
        m_cur += bytes;
        return count;
    }

    // Node making. Every helper answers the null tree while m_build is off.
    NodeArena& arena();
    // A node placed in the parse's arena, with its reference record made (ClassFileAST::make).
    template <class N, class... Args>
    N* place(Args&&... args)
    {
        return ClassFileAST::make<N>(arena(), std::forward<Args>(args)...);
    }
    ANTLR_USE_NAMESPACE(antlr)RefAST newShort(int type, unsigned int value)
    {
        if (!m_build)
            return ANTLR_USE_NAMESPACE(antlr)RefAST();
        return ClassFileAST::handle(place<ShortAST>(type, static_cast<unsigned short>(value)));
    }
    ANTLR_USE_NAMESPACE(antlr)RefAST newInt(int type, int value);
    ANTLR_USE_NAMESPACE(antlr)RefAST newString(int type)
    {
        if (!m_build)
            return ANTLR_USE_NAMESPACE(antlr)RefAST();
        return ClassFileAST::handle(place<StringAST>(type));
    }
    ANTLR_USE_NAMESPACE(antlr)RefAST newText(int type, const std::string& text);
    ANTLR_USE_NAMESPACE(antlr)RefAST newBytes(int type, std::vector<unsigned char>&& bytes);
    // Bytes read in place, kept in the arena: where they lie already (a kept Code body read
    // again), or copied there.
    ANTLR_USE_NAMESPACE(antlr)RefAST newKeptBytes(int type, const unsigned char* data, std::size_t size);
    // A pool entry with ShortAST children of the given types (the second when type2 is not 0).
    ANTLR_USE_NAMESPACE(antlr)RefAST indexEntry(int type, int type1, unsigned int value1, int type2 = 0, unsigned int value2 = 0);
    // The pool entries, each read after its tag: the rules of the entry kinds and poolEntry call them.
    ANTLR_USE_NAMESPACE(antlr)RefAST utf8Entry();
    ANTLR_USE_NAMESPACE(antlr)RefAST unicodeEntry();
    ANTLR_USE_NAMESPACE(antlr)RefAST integerEntry();
    ANTLR_USE_NAMESPACE(antlr)RefAST floatEntry();
    ANTLR_USE_NAMESPACE(antlr)RefAST longEntry();
    ANTLR_USE_NAMESPACE(antlr)RefAST doubleEntry();
    // An entry of one u2 (Class, MethodType, Module, Package).
    ANTLR_USE_NAMESPACE(antlr)RefAST shortEntry(int type);
    ANTLR_USE_NAMESPACE(antlr)RefAST stringEntry();
    // An entry of two u2, as two index children of the given types.
    ANTLR_USE_NAMESPACE(antlr)RefAST pairEntry(int type, int type1, int type2);
    ANTLR_USE_NAMESPACE(antlr)RefAST methodHandleEntry();
    // The entries of the tables of fixed-size entries: the entry rules and the table loops call
    // them (the loops without the rule around each).
    ANTLR_USE_NAMESPACE(antlr)RefAST exceptionTableNode();
    ANTLR_USE_NAMESPACE(antlr)RefAST lineNumberNode();
    ANTLR_USE_NAMESPACE(antlr)RefAST localVariableNode();
    ANTLR_USE_NAMESPACE(antlr)RefAST innerClassNode();

    // Children appended at the end of a node; nothing happens without a node (m_build off).
    // Every node the parser makes is a ClassFileAST, fresh, without deferred children.
    struct Children {
        ClassFileAST* root;
        ClassFileAST* last = nullptr;
        explicit Children(ANTLR_USE_NAMESPACE(antlr)AST* r) : root(static_cast<ClassFileAST*>(r)) {}
        void add(const ANTLR_USE_NAMESPACE(antlr)RefAST& c)
        {
            if (root && c)
                link(static_cast<ClassFileAST*>(c.get()));
        }
        void link(ClassFileAST* c)
        {
            if (last)
                last->linkNextSibling(c);
            else
                root->linkFirstChild(c);
            last = c;
        }
    };
    // A chain of siblings (the class-level list, the interfaces).
    struct Siblings {
        ANTLR_USE_NAMESPACE(antlr)RefAST first;
        ClassFileAST* last = nullptr;
        void add(const ANTLR_USE_NAMESPACE(antlr)RefAST& c)
        {
            if (!c)
                return;
            if (last)
                last->linkNextSibling(c.get());
            else
                first = c;
            last = static_cast<ClassFileAST*>(c.get());
        }
    };
    // A ShortAST child that make (or add) places straight under its parent: linked as it is made,
    // it costs no reference of its own on the way. Nothing is made without a parent.
    struct ShortChild {
        int type;
        unsigned int value;
    };
    void add(Children& c, const ANTLR_USE_NAMESPACE(antlr)RefAST& child) { c.add(child); }
    void add(Children& c, const ShortChild& child)
    {
        if (c.root)
            c.link(place<ShortAST>(child.type, static_cast<unsigned short>(child.value)));
    }
    // A root with the given children in order.
    template <class... C>
    ANTLR_USE_NAMESPACE(antlr)RefAST make(const ANTLR_USE_NAMESPACE(antlr)RefAST& root, const C&... children)
    {
        Children c(root.get());
        (add(c, children), ...);
        return root;
    }

    // Pool entry i when it exists and has the given type.
    bool poolEntryIs(unsigned int i, int type) const
    {
        return i < m_oCPNodeList.size() && m_oCPNodeList[i] &&
               static_cast<const ClassFileAST*>(m_oCPNodeList[i].get())->CommonAST::getType() == type;
    }
    // The name of an attribute by its name index; null when the index names no text entry.
    // The text stays where it is for the rest of the parse.
    const std::string* attributeName(unsigned int index);
    enum class KnownAttribute {
        None, Code, ConstantValue, Exceptions, LineNumberTable, LocalVariableTable, SourceFile, StackMap,
        InnerClasses, Synthetic, Deprecated, PMGClass, Signature, EnclosingMethod
    };
    static KnownAttribute knownAttribute(std::string_view name);
    // The kind of the attribute named by text entry `index`; throws when the index names no text.
    // A class names its attributes with a few texts many times over: each is looked at once.
    KnownAttribute attributeKind(unsigned int index)
    {
        if (index < m_poolMarks.size()) {
            const unsigned seen = m_poolMarks[index] & (kindMarks | keptName);
            if (seen != 0 && (m_build || (seen & keptName) != 0))
                return static_cast<KnownAttribute>((seen & kindMarks) - 1);
        }
        return newAttributeKind(index);
    }
    KnownAttribute newAttributeKind(unsigned int index);
    // What is known of each text entry of the pool, by its index: in kindMarks, 0 before it is
    // seen naming an attribute, else that attribute's kind plus one; keptName once the name is
    // kept for a Code body built later; the descriptor marks once it is read as a descriptor;
    // the name marks once it is read as a field's or a method's name.
    // A name and type entry has a descriptor mark once its descriptor is read: the kind it is.
    using PoolMark = std::uint16_t;
    std::vector<PoolMark> m_poolMarks;
    static constexpr PoolMark kindMarks = 0x0F;
    static constexpr PoolMark initDescriptor = 0x10;
    static constexpr PoolMark fieldDescriptor = 0x20;
    static constexpr PoolMark methodDescriptor = 0x40;
    static constexpr PoolMark keptName = 0x80;
    static constexpr PoolMark fieldName = 0x100;
    static constexpr PoolMark methodName = 0x200;
    static constexpr PoolMark nameAndTypeEntry = 0x400; // on a name and type entry, once the pool links are read
    PoolMark& poolMark(unsigned int index)
    {
        if (m_poolMarks.size() <= index)
            m_poolMarks.resize(m_oCPNodeList.size());
        return m_poolMarks[index];
    }
    void checkPath();
    void loadSuperType(const std::string& name);

    // The format check of members, as the virtual machine's: a member's name and descriptor
    // name texts of the pool, and its descriptor is one; no two members of a list (the fields,
    // or the methods) are alike. Each failure throws, with the member in the text.
    unsigned majorVersion() const { return static_cast<unsigned>(versionBytes[2]) << 8 | versionBytes[3]; }
    void checkMember(bool method, unsigned int name, unsigned int descriptor);
    void checkNoTwins(bool method);
    // Why the descriptor (text entry `descriptor`) is none of a field, or of the method `name`;
    // nothing when it is one. Marks the entry, so that a descriptor is read once as each.
    std::optional<std::string> descriptorProblem(bool method, std::string_view name, unsigned int descriptor,
                                                 std::string_view descriptorText);
    // Whether it is one, without why: each descriptor is read once as a field's, once as a
    // method's, and once as a constructor's (whose return is void; such a one is a method's too).
    bool descriptorPasses(bool method, std::string_view name, unsigned int descriptor, std::string_view descriptorText)
    {
        PoolMark& mark = poolMark(descriptor);
        const bool special = method && !name.empty() && name[0] == '<';
        const PoolMark read = !method ? fieldDescriptor : !special ? methodDescriptor : name == "<init>" ? initDescriptor : 0;
        if ((mark & read) != 0)
            return true;
        const unsigned major = majorVersion();
        if (!(method ? formatcheck::isMethodDescriptor(name, descriptorText, major)
                     : formatcheck::isFieldDescriptor(descriptorText, major)))
            return false;
        mark |= read == initDescriptor ? initDescriptor | methodDescriptor : read;
        return true;
    }
    // Whether text entry `index` is a name of a field, or of a method: each is read once as each.
    bool namePasses(bool method, unsigned int index, std::string_view name)
    {
        PoolMark& mark = poolMark(index);
        const PoolMark read = method ? methodName : fieldName;
        if ((mark & read) != 0)
            return true;
        if (!formatcheck::isMemberName(name, method, majorVersion()))
            return false;
        mark |= read;
        return true;
    }
    // The constant pool's class names and the descriptors of its references, as the virtual
    // machine checks them: read once the pool is, as an entry may name one that follows it.
    struct PoolLink {
        // A method reference (Method) and an interface's (InterfaceMethod) apart: only the first
        // may not call a special method but a constructor.
        enum Kind : unsigned char { Class, NameAndType, Field, Method, InterfaceMethod, Dynamic, InvokeDynamic } kind;
        unsigned int index;         // the entry's
        unsigned int first, second; // a class's name; a name and type's name and descriptor; a reference's class (a
                                    // dynamic one's bootstrap method) and name and type
        // Whether the name and type must hold a method's descriptor.
        bool wantsMethod() const { return kind == Method || kind == InterfaceMethod || kind == InvokeDynamic; }
    };
    std::vector<PoolLink> m_poolLinks;
    ANTLR_USE_NAMESPACE(antlr)RefAST classEntry();
    ANTLR_USE_NAMESPACE(antlr)RefAST linkedPairEntry(PoolLink::Kind kind, int type, int type1, int type2);
    void checkPoolLinks();
    // Throws why the reference's descriptor is not one of its kind, or (a method reference's) its
    // name is none it may call; or why the class constant's name is not one.
    // `what` names the reference in the message in place of its kind's words.
    void checkReferenced(PoolLink::Kind kind, std::string_view name, unsigned int descriptor, const char* what = nullptr);
    // Who refers to the name and type at `index`, as a message names it ("the dynamic call site"):
    // the first reference to it whose kind wants a descriptor of its kind (a method's when
    // `method`), else a field or method reference by that kind.
    const char* referrerOf(unsigned int index, bool method) const;
    // A reference of the kind as a message names it ("the referenced field").
    static const char* referenceWords(PoolLink::Kind kind);
    // Throws why `name` is no name of a field or method; `what` says whose it is ("the field").
    [[noreturn]] void refuseMemberName(const std::string& what, bool method, std::string_view name, unsigned major);
    void refuseClassName(const PoolLink& link);
    // Whether a reference's kind is that of its name and type's descriptor, once that is read.
    bool referenceFits(const PoolLink& link) const;
    // A name and type's mark (beside its descriptor's kind): a method reference may not call it,
    // as its name is special and it is no constructor returning void. A name and type's index is
    // no text's, whose marks this bit has.
    static constexpr PoolMark notCalledByMethodref = initDescriptor;
    // The super types: the super class index is 0 only in java/lang/Object, and it and each
    // interface index name a class of the pool that is no array class, as an InnerClasses entry's
    // outer class (not 0) does. An interface's super class is java/lang/Object.
    // Throws unless `index` names a class of the pool that is no array class; `what` says whose
    // index it is ("the super class").
    void checkClassNoArray(unsigned int index, const char* what);
    bool m_isModule = false; // a module's description (module-info), which names no super class
    void checkNoSuperClass();
    void checkInterfaceSuper(unsigned int index);
    // What owns the attributes being read: some are read only where the virtual machine reads
    // them (the class's InnerClasses, the LocalVariableTable of a method's Code).
    enum class AttributeOwner : unsigned char { Other, Class, Field, Method, MethodCode };
    AttributeOwner m_owner = AttributeOwner::Other;
    unsigned int m_methodName = 0; // the name index of the method whose attributes are read
    // A local variable of a method's Code: its name and descriptor are texts of the pool, and its
    // descriptor is a field's.
    void checkLocalVariable(unsigned int name, unsigned int descriptor);
    void refuseLocalVariable(unsigned int name, unsigned int descriptor);
    // As skipEntries for `count` local variables of 10 bytes, each checked on the way: most
    // descriptors of a class's local variables are marked read already.
    unsigned int checkLocalVariables(unsigned int count)
    {
        if (m_build || !m_inPlace || available() < static_cast<std::size_t>(count) * 10)
            return 0;
        const PoolMark* marks = m_poolMarks.data();
        std::size_t size = m_poolMarks.size();
        const unsigned char* entry = m_cur + 6; // at each entry's descriptor index
        m_cur += static_cast<std::size_t>(count) * 10;
        for (const unsigned char* const end = m_cur + 6; entry != end; entry += 10) {
            const unsigned int descriptor = (entry[0] << 8) | entry[1];
            if (descriptor < size && (marks[descriptor] & fieldDescriptor) != 0)
                continue;
            checkLocalVariable((entry[-2] << 8) | entry[-1], descriptor);
            marks = m_poolMarks.data();
            size = m_poolMarks.size();
        }
        return count;
    }
    // The name and descriptor texts of the members of the list being read, each with a key made
    // of both texts (its high bits) and its place in the list (its low 16 bits): twins have keys
    // that differ in their low bits only.
    struct MemberTexts {
        std::uint64_t key;
        std::string_view name, descriptor;
    };
    std::vector<MemberTexts> m_memberTexts;
    // The pool's text entry `index`; null when there is none.
    const StringAST* poolText(unsigned int index) const
    {
        if (index >= m_oCPNodeList.size())
            return nullptr;
        const ANTLR_USE_NAMESPACE(antlr)AST* node = m_oCPNodeList[index].get();
        // The parser's own entry, a ClassFileAST (its type read without a virtual call): a
        // CONSTANT_UTF8 entry is always a StringAST.
        return node != nullptr && static_cast<const ClassFileAST*>(node)->CommonAST::getType() == CONSTANT_UTF8
                   ? static_cast<const StringAST*>(node)
                   : nullptr;
    }
}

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
    : { magic(); list.add(returnAST); }
      { version(); list.add(returnAST); }
      { constantPool(); list.add(returnAST); }
      { classDeclaration(); list.add(returnAST); }
      { fields(); list.add(returnAST); }
      { methods(); list.add(returnAST); }
      { attributes(); list.add(returnAST); }
      EOF!
      { classFile_AST = list.first; }
    ;

magic!
    { unsigned int ca = 0, fe = 0, ba = 0, be = 0; }
    : { ca = u1(); fe = u1(); ba = u1(); be = u1(); }
      {ca == 0xca && fe == 0xfe && ba == 0xba && be == 0xbe}?
      { magic_AST = newBytes(MAGIC_NUMBER, std::vector<unsigned char>{0xCA, 0xFE, 0xBA, 0xBE}); }
    ;

version!
    { unsigned int minor = 0, major = 0; }
    : {
          minor = u2();
          major = u2();
          versionBytes[0] = static_cast<unsigned char>(minor & 0xFF);
          versionBytes[1] = static_cast<unsigned char>(minor >> 8);
          versionBytes[2] = static_cast<unsigned char>(major & 0xFF);
          versionBytes[3] = static_cast<unsigned char>(major >> 8);
          version_AST = make(newString(VERSION), ShortChild{MINOR, bigEndian16(minor)}, ShortChild{MAJOR, bigEndian16(major)});
      }
    ;

constantPool!
    {
        unsigned int count = 0;
        unsigned long i = 1;
        ANTLR_USE_NAMESPACE(antlr)RefAST root;
    }
    : {
          count = be16();
          root = newShort(CONSTANT_POOL, count);
          // Every entry takes three bytes at least: no room is claimed for more than the input holds.
          m_oCPNodeList.reserve(std::min<std::size_t>(count, m_inPlace ? available() / 3 : 64) + 1);
          m_oCPNodeList.push_back(ANTLR_USE_NAMESPACE(antlr)nullAST);
          m_poolLinks.clear();
          m_poolLinks.reserve(std::min<std::size_t>(count, m_inPlace ? available() / 3 : 64));
          Children entries(root.get());
          while (i < count && nextIsByte()) {
              ANTLR_USE_NAMESPACE(antlr)RefAST entry = poolEntry();
              entries.add(entry);
              ++i;
              // The parser's own node: its type read without a virtual call.
              const int type = static_cast<const ClassFileAST*>(entry.get())->CommonAST::getType();
              m_oCPNodeList.push_back(entry);
              if (type == CONSTANT_LONG || type == CONSTANT_DOUBLE) {
                  ++i;
                  entries.add(newString(CONSTANT_CONTINUED));
                  m_oCPNodeList.push_back(ANTLR_USE_NAMESPACE(antlr)nullAST);
              }
          }
          // A pool cut short by the end of the input is told as such by the read that follows.
          if (i >= count && nextIsByte())
              checkPoolLinks();
          constantPool_AST = root;
          constantPoolRoot = root.get();
      }
    ;

classDeclaration!
    {
        ANTLR_USE_NAMESPACE(antlr)RefAST access, self, super, ifaces;
    }
    : {
          accessFlags();
          access = returnAST;
          isInterface = (static_cast<ShortAST*>(access.get())->getValue() & ACC_INTERFACE) != 0;
          m_isModule = (static_cast<ShortAST*>(access.get())->getValue() & ACC_MODULE) != 0;
      }
      {
          thisClass();
          self = returnAST;
          className = resolveClassName(self);
          if (!path.empty())
              checkPath();
      }
      { superClass(); super = returnAST; }
      { interfaces(); ifaces = returnAST; }
      {
          unsigned int flags = static_cast<ShortAST*>(access.get())->getValue();
          isInterface = (flags & ACC_INTERFACE) != 0;
          ANTLR_USE_NAMESPACE(antlr)RefAST implementsNode = newString(IMPLEMENTS);
          if (ifaces)
              implementsNode->setFirstChild(ifaces);
          classDeclaration_AST = make(newString(isInterface ? THIS_INTERFACE : THIS_CLASS), access, self,
              make(newString(EXTENDS), super), implementsNode);
      }
    ;

accessFlags!
    : { accessFlags_AST = newShort(ACCESS_FLAGS, be16()); }
    ;

thisClass!
    : { thisClass_AST = newShort(CLASS_INFO, be16()); }
    ;

superClass!
    { unsigned int index = 0; }
    : {
          index = be16();
          ANTLR_USE_NAMESPACE(antlr)RefAST node = newShort(CLASS_INFO, index);
          if (index == 0)
              checkNoSuperClass();
          else
              checkClassNoArray(index, "the super class");
          if (isInterface)
              checkInterfaceSuper(index);
          if (index != 0)
              loadSuperType(resolveClassName(node));
          superClass_AST = node;
      }
    ;

interfaces!
    { unsigned int n = 0; Siblings chain; }
    : {
          n = be16();
          for (; n > 0 && nextIsByte(); --n) {
              interfaceInfo();
              ANTLR_USE_NAMESPACE(antlr)RefAST node = returnAST;
              checkClassNoArray(static_cast<const ShortAST*>(node.get())->getValue(), "the interface");
              chain.add(node);
              loadSuperType(resolveClassName(node));
          }
          interfaces_AST = chain.first;
      }
    ;

interfaceInfo!
    : { interfaceInfo_AST = newShort(CLASS_INFO, be16()); }
    ;

fields!
    { unsigned int fields_count = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : {
          fields_count = be16();
          root = newShort(FIELDS, fields_count);
          m_memberTexts.clear();
          // Every member takes eight bytes at least: no room is claimed for more than the input holds.
          m_memberTexts.reserve(std::min<std::size_t>(fields_count, m_inPlace ? available() / 8 : 64));
          Children items(root.get());
          for (; fields_count != 0 && nextIsByte(); --fields_count) {
              fieldInfo();
              items.add(returnAST);
          }
      }
      {fields_count==0}?
      { checkNoTwins(false); fields_AST = root; }
    ;

fieldInfo!
    {
        unsigned int access = 0, name = 0, descriptor = 0, attributes_count = 0;
        ANTLR_USE_NAMESPACE(antlr)RefAST list;
    }
    : {
          access = be16();
          name = be16();
          descriptor = be16();
          checkMember(false, name, descriptor);
          attributes_count = be16();
          m_owner = AttributeOwner::Field;
          list = newShort(FIELD_ATTRIBUTES, attributes_count);
          Children attrs(list.get());
          for (; attributes_count != 0 && nextIsByte(); --attributes_count) {
              attributeInfo();
              attrs.add(returnAST);
          }
      }
      {attributes_count==0}?
      { fieldInfo_AST = make(newString(FIELD_INFO), ShortChild{ACCESS_FLAGS, access}, ShortChild{NAME, name}, ShortChild{TYPE, descriptor}, list); }
    ;

methods!
    { unsigned int methods_count = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : {
          methods_count = be16();
          root = newShort(METHODS, methods_count);
          m_memberTexts.clear();
          // Every member takes eight bytes at least: no room is claimed for more than the input holds.
          m_memberTexts.reserve(std::min<std::size_t>(methods_count, m_inPlace ? available() / 8 : 64));
          Children items(root.get());
          for (; methods_count != 0 && nextIsByte(); --methods_count) {
              methodInfo();
              items.add(returnAST);
          }
      }
      {methods_count==0}?
      { checkNoTwins(true); methods_AST = root; }
    ;

methodInfo!
    {
        unsigned int access = 0, name = 0, descriptor = 0, attributes_count = 0;
        ANTLR_USE_NAMESPACE(antlr)RefAST list;
    }
    : {
          access = be16();
          name = be16();
          descriptor = be16();
          checkMember(true, name, descriptor);
          attributes_count = be16();
          m_owner = AttributeOwner::Method;
          m_methodName = name;
          hasNativeMethods = hasNativeMethods || (access & ACC_NATIVE) != 0;
          list = newShort(METHOD_ATTRIBUTES, attributes_count);
          Children attrs(list.get());
          for (; attributes_count != 0 && nextIsByte(); --attributes_count) {
              attributeInfo();
              attrs.add(returnAST);
          }
      }
      {attributes_count==0}?
      { methodInfo_AST = make(newString(METHOD_INFO), ShortChild{ACCESS_FLAGS, access}, ShortChild{NAME, name}, ShortChild{SIGNATURE, descriptor}, list); }
    ;

attributes!
    { unsigned int attributes_count = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : {
          attributes_count = be16();
          m_owner = AttributeOwner::Class;
          root = newShort(ATTRIBUTES, attributes_count);
          Children items(root.get());
          for (; attributes_count != 0 && nextIsByte(); --attributes_count) {
              attributeInfo();
              items.add(returnAST);
          }
      }
      {attributes_count == 0}?
      { attributes_AST = root; }
    ;

// ---- constant pool ------------------------------------------------------------------------

// An entry is read by poolEntry (ClassFileParserSupport.cpp), which picks one of the rules below
// by the entry's tag.

constantUtf8Info!
    : { constantUtf8Info_AST = utf8Entry(); }
    ;

constantUnicodeInfo!
    : { constantUnicodeInfo_AST = unicodeEntry(); }
    ;

constantIntegerInfo!
    : { constantIntegerInfo_AST = integerEntry(); }
    ;

constantFloatInfo!
    : { constantFloatInfo_AST = floatEntry(); }
    ;

constantLongInfo!
    : { constantLongInfo_AST = longEntry(); }
    ;

constantDoubleInfo!
    : { constantDoubleInfo_AST = doubleEntry(); }
    ;

// The next eight bytes in file order: the first u4 in the low half.
eightBytes! returns [unsigned long long v = 0]
    { unsigned int low = 0, high = 0; }
    : { low = u4(); high = u4(); v = static_cast<unsigned long long>(low) | (static_cast<unsigned long long>(high) << 32); }
    ;

constantClassInfo!
    : { constantClassInfo_AST = shortEntry(CONSTANT_CLASS); }
    ;

constantStringInfo!
    : { constantStringInfo_AST = stringEntry(); }
    ;

constantFieldrefInfo!
    : { constantFieldrefInfo_AST = pairEntry(CONSTANT_FIELDREF, CLASS_INDEX, NAME_AND_TYPE_INDEX); }
    ;

constantMethodrefInfo!
    : { constantMethodrefInfo_AST = pairEntry(CONSTANT_METHODREF, CLASS_INDEX, NAME_AND_TYPE_INDEX); }
    ;

constantInterfaceMethodrefInfo!
    : { constantInterfaceMethodrefInfo_AST = pairEntry(CONSTANT_INTERFACEMETHODREF, CLASS_INDEX, NAME_AND_TYPE_INDEX); }
    ;

constantNameAndTypeInfo!
    : { constantNameAndTypeInfo_AST = pairEntry(CONSTANT_NAMEANDTYPE, NAME, TYPE); }
    ;

// Entries of later class-file versions are kept, uninterpreted, so that pool indices stay right.

constantMethodHandleInfo!
    : { constantMethodHandleInfo_AST = methodHandleEntry(); }
    ;

constantMethodTypeInfo!
    : { constantMethodTypeInfo_AST = shortEntry(CONSTANT_METHODTYPE); }
    ;

constantDynamicInfo!
    : { constantDynamicInfo_AST = pairEntry(CONSTANT_DYNAMIC, INDEX, NAME_AND_TYPE_INDEX); }
    ;

constantInvokeDynamicInfo!
    : { constantInvokeDynamicInfo_AST = pairEntry(CONSTANT_INVOKEDYNAMIC, INDEX, NAME_AND_TYPE_INDEX); }
    ;

constantModuleInfo!
    : { constantModuleInfo_AST = shortEntry(CONSTANT_MODULE); }
    ;

constantPackageInfo!
    : { constantPackageInfo_AST = shortEntry(CONSTANT_PACKAGE); }
    ;

// ---- attributes ---------------------------------------------------------------------------

attributeInfo!
    {
        unsigned int attribute_name_index = 0, attribute_length = 0;
        KnownAttribute kind = KnownAttribute::None;
        ANTLR_USE_NAMESPACE(antlr)RefAST root;
    }
    : {
          attribute_name_index = be16();
          kind = attributeKind(attribute_name_index);
      }
      {
          attribute_length = be32();
          root = newInt(ATTRIBUTE_INFO_LENGTH, static_cast<int>(attribute_length));

          // The dispatch by name: each known name has one row, with the look-ahead it needs.
          const bool byte = nextIsByte();
          const bool byteOrEnd = byte || atEnd();
          bool read = false;
          switch (kind) {
          case KnownAttribute::Code:
              if ((read = byte))
                  codeAttribute();
              break;
          case KnownAttribute::ConstantValue:
              if ((read = byte))
                  constantValueAttribute();
              break;
          case KnownAttribute::Exceptions:
              if ((read = byte))
                  exceptionsAttribute();
              break;
          case KnownAttribute::LineNumberTable:
              if ((read = byte))
                  lineNumberTableAttribute();
              break;
          case KnownAttribute::LocalVariableTable:
              if ((read = byte))
                  localVariableTableAttribute();
              break;
          case KnownAttribute::SourceFile:
              if ((read = byte && attribute_length == 2))
                  sourceFileAttribute();
              break;
          case KnownAttribute::StackMap:
              if ((read = byte))
                  stackMapAttribute();
              break;
          case KnownAttribute::InnerClasses:
              if ((read = byte))
                  innerClassesAttribute();
              break;
          case KnownAttribute::Synthetic:
              if ((read = byteOrEnd))
                  syntheticAttribute(attribute_length);
              break;
          case KnownAttribute::Deprecated:
              if ((read = byteOrEnd))
                  deprecatedAttribute(attribute_length);
              break;
          case KnownAttribute::PMGClass:
              if ((read = byte))
                  pmgClassAttribute();
              break;
          case KnownAttribute::Signature:
              if ((read = byte))
                  signatureAttribute();
              break;
          case KnownAttribute::EnclosingMethod:
              if ((read = byte))
                  enclosingMethodAttribute();
              break;
          case KnownAttribute::None:
              break;
          }
          if (!read) {
              if (!byteOrEnd)
                  throw ANTLR_USE_NAMESPACE(antlr)NoViableAltException(LT(1), getFilename());
              unknownAttribute(attribute_length);
              if (m_build)
                  returnAST->addChild(newText(UNKNOWN_ATTRIBUTE_NAME, *attributeName(attribute_name_index)));
          }
          if (m_build) {
              root->setFirstChild(returnAST);
              attributeInfo_AST = root;
          }
      }
    ;

codeAttribute!
    : {
          if (m_build && m_defer) {
              // Checked now, built when first asked for: the body's bytes go to the arena.
              const unsigned char* start = m_cur;
              m_build = false;
              try {
                  codeAttributeBody(nullptr);
              } catch (...) {
                  m_build = true;
                  throw;
              }
              m_build = true;
              const std::size_t size = static_cast<std::size_t>(m_cur - start);
              auto* body = static_cast<DeferredCodeBody*>(arena().allocate(sizeof(DeferredCodeBody) + size));
              body->size = static_cast<std::uint32_t>(size);
              std::memcpy(const_cast<unsigned char*>(body->bytes()), start, size);
              StringAST* node = place<StringAST>(ATTR_CODE);
              codeAttribute_AST = ANTLR_USE_NAMESPACE(antlr)RefAST(node);
              node->deferCodeBody(body);
          } else {
              ANTLR_USE_NAMESPACE(antlr)RefAST root = newString(ATTR_CODE);
              codeAttributeBody(root.get());
              codeAttribute_AST = root;
          }
      }
    ;

// The body of a Code attribute, read into the children of root (null while m_build is off).
codeAttributeBody! [ANTLR_USE_NAMESPACE(antlr)AST* root]
    {
        unsigned int max_stack = 0, max_locals = 0, code_length = 0, codepos = 0;
        unsigned int exception_table_length = 0, exceptionpos = 0, attribute_count = 0, attributepos = 0;
        std::vector<unsigned char> code;
        const unsigned char* codeStart = nullptr;
        ANTLR_USE_NAMESPACE(antlr)RefAST table, nested;
    }
    : {
          max_stack = be16();
          max_locals = be16();
          code_length = be32();
          codeStart = m_cur;
          if (m_build && !m_inPlace) {
              // Sized as bytes arrive: a length beyond the input must not claim memory for it.
              code.reserve(std::min<std::size_t>(code_length, m_inPlace ? available() : 65536u));
              codepos = readRun(code_length, code);
          } else {
              codepos = skipRun(code_length);
          }
      }
      {codepos == code_length}?
      {
          exception_table_length = be16();
          table = newShort(ATTR_EXCEPTIONS, exception_table_length);
          Children entries(table.get());
          exceptionpos = skipEntries(exception_table_length, 8);
          for (; exceptionpos < exception_table_length && nextIsByte(); ++exceptionpos) {
              entries.add(exceptionTableNode());
          }
      }
      {exceptionpos == ((int)exception_table_length & 0xffff)}?
      {
          attribute_count = be16();
          nested = newShort(DEBUG_ATTRIBUTES, attribute_count);
          Children attrs(nested.get());
          // The attributes of a method's Code are its own; those of a Code elsewhere are read as
          // nobody's (the virtual machine reads no Code but a method's).
          const AttributeOwner owner = m_owner;
          m_owner = owner == AttributeOwner::Method ? AttributeOwner::MethodCode : AttributeOwner::Other;
          for (; attributepos < attribute_count && nextIsByte(); ++attributepos) {
              attributeInfo();
              attrs.add(returnAST);
          }
          m_owner = owner;
      }
      {attributepos == ((int)attribute_count & 0xffff)}?
      {
          if (m_build) {
              Children children(root);
              add(children, ShortChild{MAXSTACK, max_stack});
              add(children, ShortChild{MAXLOCALS, max_locals});
              children.add(m_inPlace ? newKeptBytes(CODE_BYTES, codeStart, codepos) : newBytes(CODE_BYTES, std::move(code)));
              children.add(table);
              children.add(nested);
          }
      }
    ;

exceptionTableEntry!
    : { exceptionTableEntry_AST = exceptionTableNode(); }
    ;

constantValueAttribute!
    : { constantValueAttribute_AST = newShort(ATTR_CONSTANT_VALUE, be16()); }
    ;

exceptionsAttribute!
    { unsigned int n = 0, pos = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : {
          n = be16();
          root = newShort(ATTR_EXCEPTIONS, n);
          Children entries(root.get());
          for (; pos < n && nextIsByte(); ++pos) {
              exceptionIndexEntry();
              entries.add(returnAST);
          }
          exceptionsAttribute_AST = root;
      }
    ;

exceptionIndexEntry!
    { unsigned int index = 0; }
    : { index = be16(); }
      {index != 0}?
      { exceptionIndexEntry_AST = newShort(EXCEPTION_CLASS, index); }
    ;

lineNumberTableAttribute!
    { unsigned int line_number_table_length = 0, entrypos = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : {
          line_number_table_length = be16();
          root = newShort(ATTR_LINE_NUMBER_TABLE, line_number_table_length);
          Children entries(root.get());
          entrypos = skipEntries(line_number_table_length, 4);
          for (; entrypos < line_number_table_length && nextIsByte(); ++entrypos) {
              entries.add(lineNumberNode());
          }
      }
      {entrypos == ((int)line_number_table_length & 0xffff)}?
      { lineNumberTableAttribute_AST = root; }
    ;

lineNumberEntry!
    : { lineNumberEntry_AST = lineNumberNode(); }
    ;

localVariableTableAttribute!
    { unsigned int n = 0, pos = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : {
          n = be16();
          root = newShort(ATTR_LOCAL_VARIABLE_TABLE, n);
          Children entries(root.get());
          // A method's local variables are checked, each as its entry is read.
          pos = m_owner == AttributeOwner::MethodCode ? checkLocalVariables(n) : skipEntries(n, 10);
          for (; pos < n && nextIsByte(); ++pos) {
              entries.add(localVariableNode());
          }
          localVariableTableAttribute_AST = root;
      }
    ;

localVariableEntry!
    : { localVariableEntry_AST = localVariableNode(); }
    ;

sourceFileAttribute!
    : { sourceFileAttribute_AST = newShort(ATTR_SOURCE_FILE, be16()); }
    ;

stackMapAttribute!
    { unsigned int frame_count = 0; unsigned short entrypos = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : {
          frame_count = be16();
          root = newShort(ATTR_STACK_MAP, frame_count);
          Children frames(root.get());
          for (; entrypos < frame_count && nextIsByte(); ++entrypos) {
              stackMapFrame();
              frames.add(returnAST);
          }
      }
      {entrypos == frame_count}?
      { stackMapAttribute_AST = root; }
    ;

stackMapFrame!
    {
        unsigned int offset = 0, number_of_locals = 0, number_of_stack_items = 0;
        unsigned short entrypos = 0;
        ANTLR_USE_NAMESPACE(antlr)RefAST frame, locals, stack;
    }
    : {
          offset = be16();
          number_of_locals = be16();
          locals = newShort(ATTR_STACK_MAP_LOCALS, offset);
          frame = make(newString(ATTR_STACK_MAP), locals);
          Children localItems(locals.get());
          for (; entrypos < number_of_locals && nextIsByte(); ++entrypos) {
              verificationTypeItem();
              localItems.add(returnAST);
          }
      }
      {entrypos == number_of_locals}?
      {
          stack = newString(ATTR_STACK_MAP_ITEMS);
          if (locals)
              locals->setNextSibling(stack);
          entrypos = 0;
          number_of_stack_items = be16();
          Children stackItems(stack.get());
          for (; entrypos < number_of_stack_items && nextIsByte(); ++entrypos) {
              verificationTypeItem();
              stackItems.add(returnAST);
          }
      }
      {entrypos == number_of_stack_items}?
      { stackMapFrame_AST = frame; }
    ;

verificationTypeItem!
    { unsigned int tag = 0; }
    : {
          tag = u1();
          if (nextIsByte() && (tag == 7 || tag == 8)) {
              unsigned int value = be16();
              verificationTypeItem_AST = newShort(tag == 7 ? ITEM_OBJECT : ITEM_UNINITIALIZED, value);
          } else if (nextIsByte() || atEnd()) {
              if (tag <= 6)
                  verificationTypeItem_AST = newString(ITEM_BOGUS + static_cast<int>(tag));
              else
                  verificationTypeItem_AST = newShort(TYPE, tag);
          } else
              throw ANTLR_USE_NAMESPACE(antlr)NoViableAltException(LT(1), getFilename());
      }
    ;

innerClassesAttribute!
    { unsigned int number_of_classes = 0; unsigned short entrypos = 0; ANTLR_USE_NAMESPACE(antlr)RefAST root; }
    : {
          number_of_classes = be16();
          root = newShort(ATTR_INNER_CLASSES, number_of_classes);
          Children entries(root.get());
          for (; entrypos < number_of_classes && nextIsByte(); ++entrypos) {
              entries.add(innerClassNode());
          }
      }
      {entrypos == number_of_classes}?
      { innerClassesAttribute_AST = root; }
    ;

innerClassEntry!
    : { innerClassEntry_AST = innerClassNode(); }
    ;

syntheticAttribute! [unsigned int length]
    : {length == 0}?
      { syntheticAttribute_AST = newString(ATTR_SYNTHETIC); }
    ;

deprecatedAttribute! [unsigned int length]
    : {length == 0}?
      { deprecatedAttribute_AST = newString(ATTR_DEPRECATED); }
    ;

pmgClassAttribute!
    { unsigned int a = 0, b = 0; }
    : { a = be16(); b = be16(); pmgClassAttribute_AST = make(newString(ATTR_PMG), ShortChild{NAME, a}, ShortChild{CLASS_INFO, b}); }
    ;

signatureAttribute!
    : { signatureAttribute_AST = make(newString(ATTR_SIGNATURE), ShortChild{SIGNATURE_INDEX, be16()}); }
    ;

enclosingMethodAttribute!
    { unsigned int c = 0, m = 0; }
    : {
          c = be16();
          m = be16();
          enclosingMethodAttribute_AST = make(newString(ATTR_ENCLOSINGMETHOD), ShortChild{CLASS_INFO, c}, ShortChild{METHOD_INFO, m});
      }
    ;

unknownAttribute! [unsigned int length]
    { unsigned int position = 0; std::vector<unsigned char> bytes; const unsigned char* start = m_cur; }
    : {
          if (m_build && !m_inPlace) {
              bytes.reserve(std::min<std::size_t>(length, m_inPlace ? available() : 65536u));
              position = readRun(length, bytes);
          } else {
              position = skipRun(length);
          }
      }
      // An attribute cut short by the end of the input is a truncated file, not a shorter attribute.
      {position == length}?
      { unknownAttribute_AST = m_inPlace ? newKeptBytes(ATTR_UNKNOWN, start, position) : newBytes(ATTR_UNKNOWN, std::move(bytes)); }
    ;
