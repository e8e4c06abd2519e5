// The implementation builder: walks the class-file tree of one Java interface and builds the
// tree of a Java class "JNIImplementationOf" + simple name that implements it through native
// methods. Every abstract method that the interface has, its own and those it inherits from its
// superinterfaces (which walkers of their own, one level deeper, walk), becomes a concrete
// method that loads the C++ peer from the long field "peer" and calls its native companion
// "native0" + name; a default method keeps its Java body unless a subinterface makes the method
// abstract again. The class gets a public no-argument constructor. The methods of the new class (not its
// constructor) go to an ImplementationMethodSink once the whole tree is built.
//
// Only the class-header rule catches anything: its recognition errors become "This is not an
// interface!". Every other failure leaves classFile for the caller, which ends the build of
// this interface in an orderly way; the sink has received nothing by then.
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
#include "ImplementationMethodSink.hpp"
}
header "post_include_cpp" {
#include <sstream>

#include <antlr/ANTLRException.hpp>

#include "ClassFileAST.hpp"
#include "ClassFileLexer.hpp"
#include "ClassFileParser.hpp"
#include "DerivedClass.hpp"
}
options {
    language = "Cpp";
}

class ImplementationClassGenerator extends TreeParser;
options {
    importVocab = ClassFileVocab;
    exportVocab = ImplementationClassGenerator;
    buildAST = false;
    defaultErrorHandler = false;
}
{
public:
    typedef std::vector<PoolRef> PoolLists;
    typedef std::map<std::string, MemberGeneratorRef> GeneratorsByKey;

    // One method declaration of an interface of the walked hierarchy.
    struct Declaration {
        std::string owner;  // internal name of the declaring interface
        MemberGeneratorRef method;
        bool isAbstract;
    };
    // What the walks of an interface and of its superinterfaces find, shared by their walkers:
    // each interface's direct superinterfaces, and the instance methods declared per member key.
    struct Hierarchy {
        std::map<std::string, std::set<std::string>> superInterfaces;
        std::map<std::string, std::vector<Declaration>> declarations;
        std::set<std::string> walked;
    };

    // poolLists, methodsByKey and hierarchy, when given, belong to the caller and are filled by
    // the member filter; otherwise the walker uses containers of its own. loadProblems, when
    // given, receives what the loads of the superinterfaces met.
    ImplementationClassGenerator(ImplementationMethodSink* aGenerator, unsigned short aDepth,
                                 PoolLists* somePoolLists = nullptr, GeneratorsByKey* someMethodsByKey = nullptr,
                                 Hierarchy* aHierarchy = nullptr, ClassLoadProblems* someLoadProblems = nullptr)
        : ImplementationClassGenerator()
    {
        loadProblems = someLoadProblems != nullptr ? someLoadProblems : &ownLoadProblems;
        depth = aDepth;
        generator = aGenerator;
        poolLists = somePoolLists != nullptr ? somePoolLists : &ownPoolLists;
        methodsByKey = someMethodsByKey != nullptr ? someMethodsByKey : &ownMethodsByKey;
        hierarchy = aHierarchy != nullptr ? aHierarchy : &ownHierarchy;
    }

    // Internal name (with '/') of the class built; empty until the class header was walked.
    std::string getNewClassName() const { return newClassName; }

    // For tests: the working copy of the interface's pool, its text index, the new pool and
    // the method generators after the member filter.
    const PoolRef& getConstantPool() const { return constantPool; }
    const std::map<std::string, unsigned short>& getUtf8Index() const { return utf8Index; }
    const PoolRef& getNewConstantPool() const { return newConstantPool; }
    const std::vector<MemberGeneratorRef>& getMethodGenerators() const { return methodGenerators; }

    // The new internal name for an interface's internal name: the package pieces, then
    // "JNIImplementationOf" and the simple name as the class file spells it; an interface of
    // a java package gets "jni/" in front, as no other loader may define classes there.
    static std::string implementationName(const std::string& interfaceName);

private:
    // The tree parser's marker of a missing node, one for each walker: the rules find this one
    // before the runtime's single static node, whose reference count (not atomic) every walk
    // changes, also walks on other threads.
    ANTLR_USE_NAMESPACE(antlr)RefAST ASTNULL{new ANTLR_USE_NAMESPACE(antlr)ASTNULLType()};
    typedef ANTLR_USE_NAMESPACE(antlr)RefAST Node;

    PoolLists ownPoolLists;
    GeneratorsByKey ownMethodsByKey;
    Hierarchy ownHierarchy;
    Hierarchy* hierarchy = nullptr;
    ClassLoadProblems ownLoadProblems;
    ClassLoadProblems* loadProblems = nullptr;
    // The class file has a PermittedSubclasses attribute: only the classes it names may
    // implement the interface.
    bool isSealed = false;

    unsigned short depth = 0;
    std::string newClassName;
    std::string interfaceName;
    ImplementationMethodSink* generator = nullptr;
    std::vector<MemberGeneratorRef> methodGenerators;
    PoolRef constantPool;
    PoolRef newConstantPool;
    std::map<std::string, unsigned short> utf8Index;
    Utf8PositionMap newUtf8Index;
    PoolLists* poolLists = nullptr;
    GeneratorsByKey* methodsByKey = nullptr;
    Node constantPoolAST;
    Node superClassInfoAST;
    Node interfacesAST;
    Node thisClassInfoAST;
    MemberGeneratorRef peerField;
    MemberGeneratorRef currentMethod;
    EntryRef newClassEntry;
    EntryRef interfaceClassEntry;
    EntryRef superClassEntry;
    // The generator of the constructor that the methods rule adds; always kept by the filter.
    MemberGeneratorRef constructorGenerator;
    // At the root: methods that an interface overrides under generics with other parameters and
    // no bridge beside it (a class file before Java 8), by key -> the key of the overriding
    // method. The new class bridges them to it, as javac does; C++ sees one member.
    std::map<std::string, std::string> bridgeTargets;

    // Support of the rules (ImplementationClassGeneratorSupport.cpp).
    void resetWalk();
    void prepareFactory(ANTLR_USE_NAMESPACE(antlr)ASTFactory& factory);
    Node copy(const Node& node);
    static Node newShort(int type, unsigned short value);
    static unsigned short shortValue(const Node& node);
    static void setShort(const Node& node, unsigned short value);

    [[noreturn]] void fail(const std::string& message) const;
    EntryRef entryAt(unsigned int index, const char* what) const;
    EntryRef utf8At(unsigned int index, const char* what) const;
    EntryRef classAt(unsigned int index, const char* what) const;

    void appendEntry(ConstantPoolEntry* entry, unsigned short index);
    void addUtf8(const Node& node, unsigned short index);
    void addClass(unsigned short nameIndex, unsigned short index);
    void addString(unsigned short stringIndex, unsigned short index);
    void addMemberRef(int type, unsigned short classIndex, unsigned short nameAndTypeIndex, unsigned short index);
    void addNameAndType(unsigned short nameIndex, unsigned short descriptorIndex, unsigned short index);
    void resolvePool();
    void numberPool(bool indexTexts);

    void enterHeader(const Node& classInfo);
    void enterSuperClass(const Node& superInfo);
    void enterSuperInterface(const Node& interfaceInfo);
    void noteClassAttributes(const Node& attributesNode);
    // The methods that need a body of the new class: per key, the abstract declarations that no
    // subinterface of their own interface declares again, unless a default method stands beside them.
    void chooseInheritedMethods();
    EntryRef workingUtf8(const std::string& text);
    void addConstructorGenerator();
    void addMethodGenerator(const Node& flags, const Node& name, const Node& descriptor);
    void filterMethods();
    void synthesize(const Node& fieldsCopy, const Node& methodsCopy);

    // Keeps the rule's node factory installed for one walk and puts the previous one back.
    struct FactoryScope {
        FactoryScope(ImplementationClassGenerator& w, ANTLR_USE_NAMESPACE(antlr)ASTFactory* f)
            : walker(w), previous(w.astFactory) { walker.setASTFactory(f); }
        ~FactoryScope() { walker.setASTFactory(previous); }
        ImplementationClassGenerator& walker;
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
    : m=magic v=version cp=constant_pool { numberPool(false); }
      tc=thisClass f=fields ms=methods attributes
      {
          numberPool(true);
          if (depth == 0 && isSealed)
              fail(interfaceName + " is sealed: only the classes it permits may implement it");
          filterMethods();
          if (depth == 0)
              synthesize(f, ms);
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

constant_pool returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
{
    unsigned short index = 1;
    Node entryTree;  // not attached: the new class builds its own pool
}
    : #(cp:CONSTANT_POOL
        {
            r = copy(cp);
            constantPoolAST = r;
            constantPool->entries.clear();
        }
        ( entryTree=cp_info[index] { ++index; } )+ )
      { resolvePool(); returnAST = r; }
    ;

cp_info[unsigned short index] returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : u:CONSTANT_UTF8 { r = copy(u); addUtf8(u, index); }
    | w:CONSTANT_UNICODE
      {
          r = copy(w);
          WStringAST* text = dynamic_cast<WStringAST*>(w.get());
          appendEntry(new ConstantUnicode(text != nullptr ? text->getValue() : std::u16string()), index);
      }
    | i:CONSTANT_INTEGER
      {
          r = copy(i);
          IntAST* value = dynamic_cast<IntAST*>(i.get());
          appendEntry(new ConstantInteger(value != nullptr ? value->getValue() : 0), index);
      }
    | f:CONSTANT_FLOAT
      {
          r = copy(f);
          FloatAST* value = dynamic_cast<FloatAST*>(f.get());
          appendEntry(new ConstantFloat(value != nullptr ? value->getValue() : 0.0f), index);
      }
    | l:CONSTANT_LONG
      {
          r = copy(l);
          LongAST* value = dynamic_cast<LongAST*>(l.get());
          appendEntry(new ConstantLong(value != nullptr ? value->getValue() : 0), index);
      }
    | d:CONSTANT_DOUBLE
      {
          r = copy(d);
          DoubleAST* value = dynamic_cast<DoubleAST*>(d.get());
          appendEntry(new ConstantDouble(value != nullptr ? value->getValue() : 0.0), index);
      }
    | c:CONSTANT_CLASS { r = copy(c); addClass(shortValue(c), index); }
    | #(s:CONSTANT_STRING si:STRING_INDEX)
      {
          r = copy(s);
          r->addChild(copy(si));
          addString(shortValue(si), index);
      }
    | #(fr:CONSTANT_FIELDREF fc:CLASS_INDEX fn:NAME_AND_TYPE_INDEX)
      {
          r = copy(fr);
          r->addChild(copy(fc));
          r->addChild(copy(fn));
          addMemberRef(CONSTANT_FIELDREF, shortValue(fc), shortValue(fn), index);
      }
    | #(mr:CONSTANT_METHODREF mc:CLASS_INDEX mn:NAME_AND_TYPE_INDEX)
      {
          r = copy(mr);
          r->addChild(copy(mc));
          r->addChild(copy(mn));
          addMemberRef(CONSTANT_METHODREF, shortValue(mc), shortValue(mn), index);
      }
    | #(ir:CONSTANT_INTERFACEMETHODREF ic:CLASS_INDEX in:NAME_AND_TYPE_INDEX)
      {
          r = copy(ir);
          r->addChild(copy(ic));
          r->addChild(copy(in));
          addMemberRef(CONSTANT_INTERFACEMETHODREF, shortValue(ic), shortValue(in), index);
      }
    | #(nt:CONSTANT_NAMEANDTYPE nn:NAME ty:TYPE)
      {
          r = copy(nt);
          r->addChild(copy(nn));
          r->addChild(copy(ty));
          addNameAndType(shortValue(nn), shortValue(ty), index);
      }
    | cc:CONSTANT_CONTINUED { r = copy(cc); appendEntry(new ConstantPoolEntry(), index); }
    // Entries that a class of version 45 may not hold. The new class takes nothing from the
    // interface's pool but three names, so an inert entry in their place keeps every other
    // index as the interface numbers it.
    | mh:CONSTANT_METHODHANDLE { r = copy(mh); appendEntry(new ConstantPoolEntry(), index); }
    | mt:CONSTANT_METHODTYPE { r = copy(mt); appendEntry(new ConstantPoolEntry(), index); }
    | dy:CONSTANT_DYNAMIC { r = copy(dy); appendEntry(new ConstantPoolEntry(), index); }
    | id:CONSTANT_INVOKEDYNAMIC { r = copy(id); appendEntry(new ConstantPoolEntry(), index); }
    | mo:CONSTANT_MODULE { r = copy(mo); appendEntry(new ConstantPoolEntry(), index); }
    | pa:CONSTANT_PACKAGE { r = copy(pa); appendEntry(new ConstantPoolEntry(), index); }
    ;

thisClass returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
{
    Node flags, extendsCopy, classInfo, superInterfaces;
}
    : #(ti:THIS_INTERFACE { r = copy(ti); }
        flags=access_flags { r->addChild(flags); }
        c:CLASS_INFO
        {
            classInfo = copy(c);
            r->addChild(classInfo);
            r->setType(THIS_CLASS);
            enterHeader(classInfo);
        }
        #(e:EXTENDS { extendsCopy = copy(e); r->addChild(extendsCopy); }
          ( s:CLASS_INFO
            {
                superClassInfoAST = copy(s);
                extendsCopy->addChild(superClassInfoAST);
                enterSuperClass(superClassInfoAST);
            }
          )? )
        superInterfaces=interfaces  // checked, then dropped: the new class names only the interface
        {
            interfacesAST = Node(new StringAST(IMPLEMENTS, std::string()));
            r->addChild(interfacesAST);
        }
      )
      { returnAST = r; }
    | // no header: the walk stays at the field list
      { returnAST = ANTLR_USE_NAMESPACE(antlr)nullAST; }
    ;
    exception
    catch [ANTLR_USE_NAMESPACE(antlr)RecognitionException& ex] {
        throw ANTLR_USE_NAMESPACE(antlr)ANTLRException("This is not an interface!");
    }

access_flags returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : a:ACCESS_FLAGS { r = copy(a); setShort(r, 0x0021); returnAST = r; }
    ;

interfaces returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : #(im:IMPLEMENTS { r = copy(im); }
        ( c:CLASS_INFO { r->addChild(copy(c)); enterSuperInterface(c); } )* )
      { returnAST = r; }
    ;

fields returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
{
    Node field;  // not attached: no field of the interface reaches the new class
}
    : #(f:FIELDS { r = copy(f); } ( field=field_info )* )
      { returnAST = r; }
    ;

field_info returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
{
    Node attributesCopy;
}
    : #(fi:FIELD_INFO { r = copy(fi); }
        a:ACCESS_FLAGS n:NAME t:TYPE
        {
            r->addChild(copy(a));
            r->addChild(copy(n));
            r->addChild(copy(t));
        }
        attributesCopy=field_attributes { r->addChild(attributesCopy); } )
      { returnAST = r; }
    ;

methods returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : #(m:METHODS { r = copy(m); addConstructorGenerator(); } ( method_info )* )
      { returnAST = r; }
    ;

method_info
    : #(METHOD_INFO a:ACCESS_FLAGS n:NAME s:SIGNATURE { addMethodGenerator(a, n, s); }
        method_attributes )
    ;

method_attributes
    : #(METHOD_ATTRIBUTES ( #(ATTRIBUTE_INFO_LENGTH attribute_info) )* )
    ;

field_attributes returns [ANTLR_USE_NAMESPACE(antlr)RefAST r]
    : #(fa:FIELD_ATTRIBUTES { r = copy(fa); } ( #(ATTRIBUTE_INFO_LENGTH attribute_info) )* )
    ;

attributes
    : #(a:ATTRIBUTES { noteClassAttributes(a); } ( #(ATTRIBUTE_INFO_LENGTH attribute_info) )* )
    ;

attribute
    : #(ATTRIBUTE_INFO_LENGTH attribute_info)
    ;

attribute_info
    : #(ATTR_CODE MAXSTACK MAXLOCALS CODE_BYTES
        #(ATTR_EXCEPTIONS ( exception_info )* )
        #(DEBUG_ATTRIBUTES ( attribute )* ) )
    | ATTR_CONSTANT_VALUE
    | #(ATTR_EXCEPTIONS ( EXCEPTION_CLASS )* )
    | #(ATTR_LINE_NUMBER_TABLE ( line_number_entry )* )
    | #(ATTR_LOCAL_VARIABLE_TABLE ( local_variable_entry )* )
    | ATTR_SOURCE_FILE
    | #(ATTR_STACK_MAP ( stack_map_frame )* )
    | ATTR_SYNTHETIC
    | ATTR_DEPRECATED
    | #(ATTR_PMG NAME CLASS_INFO)
    | #(ATTR_INNER_CLASSES ( inner_class )* )
    | #(ATTR_SIGNATURE SIGNATURE_INDEX)
    | ATTR_UNKNOWN
    | #(ATTR_ENCLOSINGMETHOD CLASS_INFO METHOD_INFO)
    ;

exception_info
    : #(EXCEPTION_INFO START_PC END_PC HANDLER_PC CATCH_TYPE)
    ;

line_number_entry
    : #(LINE_NUMBER_ENTRY START_PC LINE_NUMBER)
    ;

local_variable_entry
    : #(LOCAL_VARIABLE_TABLE_ENTRY START_PC LENGTH NAME TYPE INDEX)
    ;

inner_class
    : #(INNER_CLASS INNER_CLASS_INFO OUTER_CLASS_INFO INNER_CLASS_NAME INNER_ACCESS_FLAGS)
    ;

stack_map_frame
    : #(ATTR_STACK_MAP stack_map_locals stack_map_items)
    ;

stack_map_locals
    : #(ATTR_STACK_MAP_LOCALS ( verification_type_info )* )
    ;

stack_map_items
    : #(ATTR_STACK_MAP_ITEMS ( verification_type_info )* )
    ;

verification_type_info
    : ITEM_BOGUS
    | ITEM_INTEGER
    | ITEM_FLOAT
    | ITEM_DOUBLE
    | ITEM_LONG
    | ITEM_NULL
    // The operand of these two may stand in an INDEX child or in the item node itself.
    | #(ITEM_UNINITIALIZEDTHIS ( INDEX )? )
    | ITEM_OBJECT
    | #(ITEM_UNINITIALIZED ( INDEX )? )
    ;
