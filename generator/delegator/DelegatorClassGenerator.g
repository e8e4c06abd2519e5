// The delegator builder: walks the class-file tree of one Java class or interface (the input
// type) and builds the tree of a Java class named like it with "Delegator" before its simple
// name. For a class input the new class extends the input class; for an interface input it
// extends the interface's superclass and implements the interface. Every public method that the
// input declares or inherits and that is neither static, final nor native, and every protected
// abstract one, becomes a concrete method that hands its arguments and the long field "peer" to
// a native companion "native0" + name; the input's own public and protected constructors, made
// public (an interface's delegator: a public no-argument one), call the superclass's
// constructor of the same descriptor. A type that no class may extend (final, sealed, a record
// or an enum) is refused.
//
// The superclass and every superinterface are loaded through the class path and walked by a
// walker of their own one level deeper; they only add methods to the root's selection. A
// supertype that cannot be loaded or walked is skipped silently; a failure of the input's own
// walk leaves classFile for the caller. Once the whole walk is done the root assembles the new
// class and hands a record of each of its methods to the intake.
header "pre_include_hpp" {
#include <map>
#include <set>
#include <string>
#include <vector>

#include <antlr/ASTFactory.hpp>
#include <antlr/ASTNULLType.hpp>

#include "ClassFileLoader.hpp"
#include "ConstantPool.hpp"
#include "MemberGenerator.hpp"
#include "MethodGenerator.hpp"

class DelegatedMethods;
}
header "post_include_cpp" {
#include <antlr/ANTLRException.hpp>

#include "ClassFileAST.hpp"
#include "DerivedClass.hpp"
#include "InputPool.hpp"
}
options {
    language = "Cpp";
}

class DelegatorClassGenerator extends TreeParser;
options {
    importVocab = ClassFileVocab;
    exportVocab = DelegatorClassGenerator;
    buildAST = false;
    defaultErrorHandler = false;
}
{
public:
    typedef std::vector<PoolRef> PoolList;
    typedef std::map<std::string, MemberGeneratorRef> SelectedMethods;
    typedef std::set<std::string> NameSet;
    // What the walks of the input's class chain (superclasses first, the input last) learn for
    // the root.
    struct ChainFacts {
        // Per member key: whether the latest declaration of the chain has code, which the
        // delegator's method runs while it is not bound to its C++ object.
        std::map<std::string, bool> hasCode;
        // Member keys whose latest declaration of the chain is a bridge that the compiler made.
        // One whose target a superclass declares calls it with invokespecial, so a subclass's
        // override of the target never hears of it: javac bridges again in the subclass.
        std::set<std::string> bridged;
        // Package-private abstract methods that no later class of their package implements:
        // member key -> the declaring class's internal name and the method's generator.
        std::map<std::string, std::pair<std::string, MemberGeneratorRef>> packageAbstract;
    };

    // The root is made with depth 0 and no containers; a supertype's walker with its parent's
    // intake, depth + 1 and the parent's containers, so that what it selects lands in the
    // root's. intake (may be null) receives the records of the new class's methods;
    // loadProblems, when given, what the loads of the supertypes met.
    DelegatorClassGenerator(DelegatedMethods* anIntake, unsigned short aDepth, PoolList* someKeptPools = nullptr,
                            SelectedMethods* someSelectedMethods = nullptr, NameSet* someFinalKeys = nullptr,
                            NameSet* someTypesOnPath = nullptr, ChainFacts* someChainFacts = nullptr,
                            ClassLoadProblems* someLoadProblems = nullptr)
        : DelegatorClassGenerator()
    {
        loadProblems = someLoadProblems != nullptr ? someLoadProblems : &ownLoadProblems;
        chainFacts = someChainFacts != nullptr ? someChainFacts : &ownChainFacts;
        intake = anIntake;
        depth = aDepth;
        keptPools = someKeptPools != nullptr ? someKeptPools : &ownKeptPools;
        selectedMethods = someSelectedMethods != nullptr ? someSelectedMethods : &ownSelectedMethods;
        finalKeys = someFinalKeys != nullptr ? someFinalKeys : &ownFinalKeys;
        typesOnPath = someTypesOnPath != nullptr ? someTypesOnPath : &ownTypesOnPath;
    }

    // Internal name (with '/') of the class built; empty before a walk.
    std::string getNewClassName() const { return newClassName; }

    // For tests: the walked type's pool as entry objects, its text positions, the new pool, the
    // method generators (at the root after the selection: the selected ones in key order) and
    // the attribute-name indices.
    const PoolRef& getInputPool() const { return inputPool; }
    const PoolRef& getNewPool() const { return newPool; }
    const std::map<std::string, unsigned short>& getInputPoolPositions() const { return inputPoolPositions; }
    const std::map<std::string, unsigned short>& getAttributeNameIndex() const { return attributeNameIndex; }
    const std::vector<MemberGeneratorRef>& getMethods() const { return methods; }
    const SelectedMethods& getSelectedMethods() const { return *selectedMethods; }

    // The delegator's internal name for the input type's internal name: "Delegator" before the
    // simple name; a type of a java package gets "jni/" in front.
    static std::string delegatorName(const std::string& inputName);

    // Supertypes nested deeper than this are not walked: a guard for hierarchies that no
    // compiler makes, beside the cycle check.
    static const unsigned short maxDepth = 64;

private:
    // The tree parser's marker of a missing node, one for each walker: the rules find this one
    // before the runtime's single static node, whose reference count (not atomic) every walk
    // changes, also walks on other threads.
    ANTLR_USE_NAMESPACE(antlr)RefAST ASTNULL{new ANTLR_USE_NAMESPACE(antlr)ASTNULLType()};
    typedef ANTLR_USE_NAMESPACE(antlr)RefAST Node;

    bool inputIsInterface = false;
    unsigned short depth = 0;
    std::string newClassName;
    DelegatedMethods* intake = nullptr;
    std::vector<MemberGeneratorRef> methods;
    PoolRef inputPool;
    PoolRef newPool;
    std::map<std::string, unsigned short> inputPoolPositions;
    Utf8PositionMap newPoolPositions;
    PoolList* keptPools = nullptr;
    PoolList ownKeptPools;
    SelectedMethods* selectedMethods = nullptr;
    SelectedMethods ownSelectedMethods;
    // Keys of methods that a walked class declares final (or as a bridge or synthetic method):
    // the new class never overrides them, whichever type declares them again.
    NameSet* finalKeys = nullptr;
    NameSet ownFinalKeys;
    // Internal names of the types whose walk is under way, root first: a supertype among them
    // closes a cycle and is not walked again.
    NameSet* typesOnPath = nullptr;
    NameSet ownTypesOnPath;
    ChainFacts* chainFacts = nullptr;
    ChainFacts ownChainFacts;
    ClassLoadProblems* loadProblems = nullptr;
    ClassLoadProblems ownLoadProblems;
    // Of the walked type: its bridges and its other methods, each as name and descriptor. Only
    // at the end of the type's walk is it known what a bridge stands beside (filterMethods).
    std::vector<std::pair<std::string, std::string>> bridges;
    std::vector<std::pair<std::string, std::string>> declared;
    // Keys of the walked type's protected abstract methods, which are delegated like public ones.
    NameSet protectedAbstract;
    // At the root: selected methods that the new class overrides under generics with other
    // parameters, where no bridge of the input calls the overriding method (an interface before
    // Java 8; a superclass's bridge, which calls its own), by key -> the key of the overriding
    // method. The new class bridges them to it, as javac does; C++ sees one member.
    std::map<std::string, std::string> bridgeTargets;
    // What the walked type's header and attributes say of extending it.
    unsigned short inputAccessFlags = 0;
    bool inputIsRecord = false;
    bool inputIsSealed = false;
    Node constantPoolNode;
    Node superClassNode;
    Node extendsNode;
    Node interfacesNode;
    Node thisClassNode;
    std::map<std::string, unsigned short> attributeNameIndex;
    MemberGeneratorRef peerField;
    MemberGeneratorRef currentMethod;
    EntryRef thisClassEntry;
    EntryRef superClassEntry;
    EntryRef interfaceEntry;

    // Support of the rules (DelegatorClassGeneratorSupport.cpp).
    void resetWalk();
    // Copies keep the node classes and typed values that the parser gives each node type.
    static void prepareFactory(ANTLR_USE_NAMESPACE(antlr)ASTFactory& factory);
    Node copy(const Node& node);
    static Node newShort(int type, unsigned short value);
    static unsigned short shortValue(const Node& node);
    static void setShort(const Node& node, unsigned short value);

    void addUtf8(const Node& node, unsigned short index);
    void numberPool(bool indexTexts);

    void enterHeader(const Node& classInfo, bool isInterface);
    void enterSuperClass(const Node& superInfo);
    void enterInterface(const Node& interfaceInfo);
    void walkSupertype(const EntryRef& classEntry);

    EntryRef inputUtf8(const std::string& text);
    void addDefaultConstructor();
    void addMethod(const Node& flags, const Node& name, const Node& descriptor);
    void filterMethods();
    // At the root: selects hashCode beside equals, and settles the package-private abstract
    // methods (delegated in the delegator's package, else a warning).
    void completeSelection();
    // Of a class of the input's chain: what its instance method of that key and flags tells.
    void noteClassMethod(unsigned short flags, const std::string& key);
    void noteClassAttribute(const Node& attribute);
    // At the root: throws when no class may extend the input (final, sealed, a record or an
    // enum) or the delegator could have no constructor.
    void refuseUnextendable();
    void assemble(const Node& fieldsCopy, const Node& methodsCopy);

    // Keeps the rule's node factory installed for one walk and puts the previous one back.
    struct FactoryScope {
        FactoryScope(DelegatorClassGenerator& w, ANTLR_USE_NAMESPACE(antlr)ASTFactory* f)
            : walker(w), previous(w.astFactory) { walker.setASTFactory(f); }
        ~FactoryScope() { walker.setASTFactory(previous); }
        DelegatorClassGenerator& walker;
        ANTLR_USE_NAMESPACE(antlr)ASTFactory* previous;
    };
}

classFile
{
    resetWalk();
    ANTLR_USE_NAMESPACE(antlr)ASTFactory factory;
    prepareFactory(factory);
    FactoryScope scope(*this, &factory);
    Node m, v, cp, tc, f, ms;
}
    : m=magic v=version cp=constantPool { numberPool(false); }
      tc=thisClass f=classFields ms=classMethods classAttributes
      {
          numberPool(true);
          filterMethods();
          if (depth == 0) {
              refuseUnextendable();
              assemble(f, ms);
          }
          returnAST = linkTopLevel(std::vector<Node>{m, v, cp, tc, f, ms});
      }
    ;

magic returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : mn:MAGIC_NUMBER { r = copy(mn); returnAST = r; }
    ;

version returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : #(v:VERSION { r = copy(v); } MINOR MAJOR)
      {
          r->addChild(newShort(MINOR, 3));
          r->addChild(newShort(MAJOR, 45));
          returnAST = r;
      }
    ;

constantPool returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
{
    unsigned short index = 1;
}
    : #(cp:CONSTANT_POOL
        {
            r = copy(cp);
            constantPoolNode = r;
            inputPool->entries.clear();
        }
        ( cpInfo[index] { ++index; } )+ )
      { resolveInputPool(inputPool); returnAST = r; }
    ;

// One pool slot: its entry object goes to inputPool under the slot's index.
cpInfo[unsigned short index]
    : u:CONSTANT_UTF8 { addUtf8(u, index); }
    | w:CONSTANT_UNICODE
      {
          WStringAST* text = dynamic_cast<WStringAST*>(w.get());
          appendInputEntry(inputPool, new ConstantUnicode(text != nullptr ? text->getValue() : std::u16string()), index);
      }
    | i:CONSTANT_INTEGER
      {
          IntAST* value = dynamic_cast<IntAST*>(i.get());
          appendInputEntry(inputPool, new ConstantInteger(value != nullptr ? value->getValue() : 0), index);
      }
    | f:CONSTANT_FLOAT
      {
          FloatAST* value = dynamic_cast<FloatAST*>(f.get());
          appendInputEntry(inputPool, new ConstantFloat(value != nullptr ? value->getValue() : 0.0f), index);
      }
    | l:CONSTANT_LONG
      {
          LongAST* value = dynamic_cast<LongAST*>(l.get());
          appendInputEntry(inputPool, new ConstantLong(value != nullptr ? value->getValue() : 0), index);
      }
    | d:CONSTANT_DOUBLE
      {
          DoubleAST* value = dynamic_cast<DoubleAST*>(d.get());
          appendInputEntry(inputPool, new ConstantDouble(value != nullptr ? value->getValue() : 0.0), index);
      }
    | c:CONSTANT_CLASS { appendInputClass(inputPool, shortValue(c), index); }
    | #(CONSTANT_STRING si:STRING_INDEX) { appendInputString(inputPool, shortValue(si), index); }
    | #(CONSTANT_FIELDREF fc:CLASS_INDEX fn:NAME_AND_TYPE_INDEX)
      { appendInputMemberRef(inputPool, 9, shortValue(fc), shortValue(fn), index); }
    | #(CONSTANT_METHODREF mc:CLASS_INDEX mn:NAME_AND_TYPE_INDEX)
      { appendInputMemberRef(inputPool, 10, shortValue(mc), shortValue(mn), index); }
    | #(CONSTANT_INTERFACEMETHODREF ic:CLASS_INDEX in:NAME_AND_TYPE_INDEX)
      { appendInputMemberRef(inputPool, 11, shortValue(ic), shortValue(in), index); }
    | #(CONSTANT_NAMEANDTYPE nn:NAME ty:TYPE)
      { appendInputNameAndType(inputPool, shortValue(nn), shortValue(ty), index); }
    | CONSTANT_CONTINUED { appendInputEntry(inputPool, new ConstantPoolEntry(), index); }
    // Entries of later class-file versions. The new class takes nothing from the input's pool
    // but names, so an inert entry in their place keeps every other index as the input has it.
    | CONSTANT_METHODHANDLE { appendInputEntry(inputPool, new ConstantPoolEntry(), index); }
    | CONSTANT_METHODTYPE { appendInputEntry(inputPool, new ConstantPoolEntry(), index); }
    | CONSTANT_DYNAMIC { appendInputEntry(inputPool, new ConstantPoolEntry(), index); }
    | CONSTANT_INVOKEDYNAMIC { appendInputEntry(inputPool, new ConstantPoolEntry(), index); }
    | CONSTANT_MODULE { appendInputEntry(inputPool, new ConstantPoolEntry(), index); }
    | CONSTANT_PACKAGE { appendInputEntry(inputPool, new ConstantPoolEntry(), index); }
    ;

// The class header; the new class is a class whatever the input is. The superclass and the
// superinterfaces are walked as they are met.
thisClass returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : #(tc:THIS_CLASS { r = copy(tc); } classHeader[r, false])
      { returnAST = r; }
    | #(ti:THIS_INTERFACE { r = copy(ti); r->setType(THIS_CLASS); } classHeader[r, true])
      { returnAST = r; }
    ;

classHeader[ANTLR_USE_NAMESPACE(antlr)RefAST r, bool isInterface]
{
    Node flags;
}
    : flags=accessFlags { r->addChild(flags); }
      c:CLASS_INFO
      {
          Node info = copy(c);
          r->addChild(info);
          enterHeader(info, isInterface);
      }
      #(e:EXTENDS { extendsNode = copy(e); r->addChild(extendsNode); }
        ( s:CLASS_INFO
          {
              superClassNode = copy(s);
              extendsNode->addChild(superClassNode);
              enterSuperClass(superClassNode);
          }
        )? )
      interfaces
      {
          // The new class names its interfaces itself (only an interface input's).
          interfacesNode = Node(new StringAST(IMPLEMENTS, std::string()));
          r->addChild(interfacesNode);
      }
    ;

accessFlags returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : a:ACCESS_FLAGS { inputAccessFlags = shortValue(a); r = copy(a); setShort(r, 0x0021); returnAST = r; }
    ;

interfaces
    : #(IMPLEMENTS ( c:CLASS_INFO { enterInterface(c); } )* )
    ;

classFields returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : #(f:FIELDS { r = copy(f); } ( fieldInfo )* )
      { returnAST = r; }
    ;

// Walked for its shape only: no field of the input reaches the new class.
fieldInfo
    : #(FIELD_INFO ACCESS_FLAGS NAME TYPE fieldAttributes)
    ;

fieldAttributes
    : #(FIELD_ATTRIBUTES ( #(ATTRIBUTE_INFO_LENGTH attributeInfo) )* )
    ;

classMethods returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : #(m:METHODS
        {
            r = copy(m);
            // Only the input's delegator gets it: a superinterface's would call a constructor
            // that the input class may lack.
            if (inputIsInterface && depth == 0)
                addDefaultConstructor();
        }
        ( methodInfo )* )
      { returnAST = r; }
    ;

methodInfo
    : #(METHOD_INFO a:ACCESS_FLAGS n:NAME s:SIGNATURE { addMethod(a, n, s); } methodAttributes )
    ;

methodAttributes
    : #(METHOD_ATTRIBUTES ( #(ATTRIBUTE_INFO_LENGTH attributeInfo) )* )
    ;

classAttributes
    : #(ATTRIBUTES ( #(ATTRIBUTE_INFO_LENGTH { noteClassAttribute(_t); } attributeInfo) )* )
    ;

codeAttribute
    : #(ATTRIBUTE_INFO_LENGTH attributeInfo)
    ;

// Attributes are checked for their shape and dropped: the new class carries none of them.
attributeInfo
    : #(ATTR_CODE MAXSTACK MAXLOCALS CODE_BYTES
        #(ATTR_EXCEPTIONS ( exceptionTableEntry )* )
        #(DEBUG_ATTRIBUTES ( codeAttribute )* ) )
    | ATTR_CONSTANT_VALUE
    | #(ATTR_EXCEPTIONS ( EXCEPTION_CLASS )* )
    | #(ATTR_LINE_NUMBER_TABLE ( lineNumberEntry )* )
    | #(ATTR_LOCAL_VARIABLE_TABLE ( localVariableEntry )* )
    | ATTR_SOURCE_FILE
    | #(ATTR_STACK_MAP ( stackMapFrame )* )
    | ATTR_INNER_CLASSES
    | ATTR_SYNTHETIC
    | ATTR_DEPRECATED
    | #(ATTR_PMG NAME CLASS_INFO)
    | #(ATTR_SIGNATURE SIGNATURE_INDEX)
    | #(ATTR_ENCLOSINGMETHOD CLASS_INFO METHOD_INFO)
    | ATTR_UNKNOWN
    ;

exceptionTableEntry
    : #(EXCEPTION_INFO START_PC END_PC HANDLER_PC CATCH_TYPE)
    ;

lineNumberEntry
    : #(LINE_NUMBER_ENTRY START_PC LINE_NUMBER)
    ;

localVariableEntry
    : #(LOCAL_VARIABLE_TABLE_ENTRY START_PC LENGTH NAME TYPE INDEX)
    ;

stackMapFrame
    : #(ATTR_STACK_MAP stackMapLocals stackMapItems)
    ;

stackMapLocals
    : #(ATTR_STACK_MAP_LOCALS ( verificationTypeInfo )* )
    ;

stackMapItems
    : #(ATTR_STACK_MAP_ITEMS ( verificationTypeInfo )* )
    ;

// An item's operand, where it has one, is not examined.
verificationTypeInfo
    : ITEM_BOGUS
    | ITEM_INTEGER
    | ITEM_FLOAT
    | ITEM_DOUBLE
    | ITEM_LONG
    | ITEM_NULL
    | ITEM_UNINITIALIZEDTHIS
    | ITEM_OBJECT
    | ITEM_UNINITIALIZED
    ;
