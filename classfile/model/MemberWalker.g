// The member walker: walks the tree of one parsed class and hands every field, method and
// constructor of the class, and through walkers of its own those of its supertypes, to a
// MemberReceiver together with the inheritance depth. Every rule reports a recognition error
// and steps to the next sibling (the tree parser's default handler), so that one malformed
// subtree never costs the whole class.
header "pre_include_hpp" {
#include "MemberInfo.hpp"
#include "MemberReceiver.hpp"
#include <antlr/ASTFactory.hpp>
#include <antlr/ASTNULLType.hpp>
#include <string>
#include <vector>
class ClassLoadProblems;
}
header "post_include_cpp" {
#include "ClassFileAST.hpp"
#include "ClassFileLoader.hpp"
#include <antlr/SemanticException.hpp>
#include <algorithm>
}
options {
    language = "Cpp";
}

class MemberWalker extends TreeParser;
options {
    importVocab = ClassFileVocab;
    exportVocab = MemberWalker;
    buildAST = false;
    defaultErrorHandler = true;
}
{
public:
    MemberWalker(MemberReceiver* aGenerator, int aDepth, ClassLoadProblems& aProblems) : MemberWalker()
    {
        generator = aGenerator;
        depth = aDepth;
        problems = &aProblems;
    }

    MemberReceiver* generator = nullptr;
    // Where the loads of the supertypes report: the walk's caller's.
    ClassLoadProblems* problems = nullptr;
    // Entry nodes by pool index for the kinds that resolution needs, else the null tree.
    std::vector<ANTLR_USE_NAMESPACE(antlr)RefAST> constantPool;
    int depth = 0;
    bool filtersOn = true;
    bool fields_bExcludeInherited = false;
    bool fields_bExcludeRegular = false;
    bool fields_bExcludePrivate = false;
    bool fields_bExcludeProtected = false;
    bool methods_bExcludeInherited = false;
    bool methods_bExcludeRegular = false;
    bool methods_bExcludePrivate = false;
    bool methods_bExcludeProtected = false;
    bool skipFields = false;
    bool skipMethods = false;
    // Internal names of the classes whose walks led to this one: a super type met again
    // closes a cycle and is not walked.
    std::vector<std::string> lineage;

private:
    // The tree parser's marker of a missing node, one for each walker: the rules find this one
    // before the runtime's, which is one static node for all walkers of the process, whose
    // reference count (not atomic) every walk changes, also walks on other threads.
    ANTLR_USE_NAMESPACE(antlr)RefAST ASTNULL{new ANTLR_USE_NAMESPACE(antlr)ASTNULLType()};
    std::string ownName;
    // The walked type is an interface: its static methods are no members of the types below it.
    bool ownIsInterface = false;

    static unsigned short u16(ANTLR_USE_NAMESPACE(antlr)RefAST node);
    // A node whose children the parser keeps unbuilt (StringAST::hasDeferredChildren).
    static bool deferred(const ANTLR_USE_NAMESPACE(antlr)RefAST& node);
    void keepEntry(ANTLR_USE_NAMESPACE(antlr)RefAST entry);
    void startPool(ANTLR_USE_NAMESPACE(antlr)RefAST pool);
    // Keeps the entries from `entry` on that cpInfo would match without a look below them;
    // answers the first that needs the grammar (or the end of the list).
    ANTLR_USE_NAMESPACE(antlr)RefAST keepPlainEntries(ANTLR_USE_NAMESPACE(antlr)RefAST entry);
    // The pool node at index i, or null (reported) when the index lies outside the pool.
    ANTLR_USE_NAMESPACE(antlr)RefAST poolEntry(unsigned i, const char* what);
    std::string poolText(unsigned i, const char* what);
    std::string className(ANTLR_USE_NAMESPACE(antlr)RefAST classInfo, bool report);
    ConstantPoolValue constantValue(ANTLR_USE_NAMESPACE(antlr)RefAST node);
    void walkSupertype(ANTLR_USE_NAMESPACE(antlr)RefAST classInfo);
    // False for a package-private member of a supertype in another package than the walked
    // class: the class neither inherits nor may use it.
    bool reachable(std::uint16_t flags) const;
    void handField(ANTLR_USE_NAMESPACE(antlr)RefAST flags, ANTLR_USE_NAMESPACE(antlr)RefAST name,
                   ANTLR_USE_NAMESPACE(antlr)RefAST type, const ConstantPoolValue& constant);
    void handMethod(ANTLR_USE_NAMESPACE(antlr)RefAST flags, ANTLR_USE_NAMESPACE(antlr)RefAST name,
                    ANTLR_USE_NAMESPACE(antlr)RefAST signature);
}

classFile
    :   ( options { generateAmbigWarnings = false; }
        :   constantPoolEntries classDeclaration fields methods
        |   .
        )+
    ;

// Entries that need no look below them (leaves, and entries whose children the parser keeps
// unbuilt) are kept straight after the one the grammar matched, as cpInfo would match them.
constantPoolEntries
{ ANTLR_USE_NAMESPACE(antlr)RefAST entry; }
    :   #( cp:CONSTANT_POOL { startPool(cp); }
           ( { entry = _t; } cpInfo { keepEntry(entry); _t = keepPlainEntries(_t); } )+
         )
    ;

// An entry whose index children the parser keeps unbuilt has them, well formed, by construction:
// the walk leaves them unbuilt.
cpInfo
    :   CONSTANT_UTF8
    |   CONSTANT_UNICODE
    |   CONSTANT_INTEGER
    |   CONSTANT_FLOAT
    |   CONSTANT_LONG
    |   CONSTANT_DOUBLE
    |   CONSTANT_CLASS
    |   CONSTANT_CONTINUED
    |   {deferred(_t)}? CONSTANT_STRING
    |   #( CONSTANT_STRING STRING_INDEX )
    |   {deferred(_t)}? CONSTANT_FIELDREF
    |   #( CONSTANT_FIELDREF CLASS_INDEX NAME_AND_TYPE_INDEX )
    |   {deferred(_t)}? CONSTANT_METHODREF
    |   #( CONSTANT_METHODREF CLASS_INDEX NAME_AND_TYPE_INDEX )
    |   {deferred(_t)}? CONSTANT_INTERFACEMETHODREF
    |   #( CONSTANT_INTERFACEMETHODREF CLASS_INDEX NAME_AND_TYPE_INDEX )
    |   {deferred(_t)}? CONSTANT_NAMEANDTYPE
    |   #( CONSTANT_NAMEANDTYPE NAME TYPE )
    |   {deferred(_t)}? CONSTANT_METHODHANDLE
    |   #( CONSTANT_METHODHANDLE TAG INDEX )
    |   CONSTANT_METHODTYPE
    |   {deferred(_t)}? CONSTANT_DYNAMIC
    |   #( CONSTANT_DYNAMIC INDEX NAME_AND_TYPE_INDEX )
    |   {deferred(_t)}? CONSTANT_INVOKEDYNAMIC
    |   #( CONSTANT_INVOKEDYNAMIC INDEX NAME_AND_TYPE_INDEX )
    |   CONSTANT_MODULE
    |   CONSTANT_PACKAGE
    ;

classDeclaration
    :   #( THIS_CLASS { if (depth == 0) generator->setIsInterface(false); }
           accessFlags tc:CLASS_INFO { ownName = className(tc, false); }
           #( EXTENDS ( sc:CLASS_INFO { walkSupertype(sc); } )? )
           interfaces
         )
    |   #( THIS_INTERFACE { ownIsInterface = true; if (depth == 0) generator->setIsInterface(true); }
           accessFlags ti:CLASS_INFO { ownName = className(ti, false); }
           #( EXTENDS ( si:CLASS_INFO { walkSupertype(si); } )? )
         )
    ;

accessFlags
    :   ACCESS_FLAGS
    ;

interfaces
    :   #( IMPLEMENTS ( ic:CLASS_INFO { walkSupertype(ic); } )* )
    ;

fields
    :   #( FIELDS ( fieldInfo )* )
    ;

methods
    :   #( METHODS ( methodInfo )* )
    ;

fieldInfo
{ ConstantPoolValue constant; }
    :   #( FIELD_INFO fa:ACCESS_FLAGS fn:NAME ft:TYPE constant=fieldAttributes
           { handField(fa, fn, ft, constant); }
         )
    ;

fieldAttributes returns [ConstantPoolValue value]
{ ConstantPoolValue v; }
    :   #( FIELD_ATTRIBUTES
           ( #( ATTRIBUTE_INFO_LENGTH v=attributeInfo
                { if (v.kind != ConstantPoolValue::None) value = v; } ) )*
         )
    ;

methodInfo
    :   #( METHOD_INFO ma:ACCESS_FLAGS mn:NAME ms:SIGNATURE { handMethod(ma, mn, ms); }
           methodAttributes
         )
    ;

methodAttributes
    :   #( METHOD_ATTRIBUTES ( #( ATTRIBUTE_INFO_LENGTH attributeInfo ) )* )
    ;

classAttributes
    :   #( ATTRIBUTES ( #( ATTRIBUTE_INFO_LENGTH attributeInfo ) )* )
    ;

attributeInfo returns [ConstantPoolValue value]
    :   {deferred(_t)}? ATTR_CODE   // a Code body the parser keeps unbuilt: well formed by construction
    |   #( ATTR_CODE MAXSTACK MAXLOCALS CODE_BYTES
           #( ATTR_EXCEPTIONS ( exceptionTableEntry )* )
           #( DEBUG_ATTRIBUTES ( nestedAttribute )* )
         )
    |   cv:ATTR_CONSTANT_VALUE { value = constantValue(cv); }
    |   #( ATTR_EXCEPTIONS ( EXCEPTION_CLASS )* )
    |   #( ATTR_LINE_NUMBER_TABLE ( lineNumberEntry )* )
    |   #( ATTR_LOCAL_VARIABLE_TABLE ( localVariableEntry )* )
    |   ATTR_SOURCE_FILE
    |   #( ATTR_STACK_MAP ( stackMapFrame )* )
    |   #( ATTR_INNER_CLASSES ( innerClassEntry )* )
    |   ATTR_SYNTHETIC
    |   ATTR_DEPRECATED
    |   #( ATTR_PMG NAME CLASS_INFO )
    |   #( ATTR_SIGNATURE SIGNATURE_INDEX )
    |   #( ATTR_ENCLOSINGMETHOD CLASS_INFO METHOD_INFO )
    |   ATTR_UNKNOWN
    ;

exceptionTableEntry
    :   #( EXCEPTION_INFO START_PC END_PC HANDLER_PC CATCH_TYPE )
    ;

nestedAttribute
    :   #( ATTRIBUTE_INFO_LENGTH attributeInfo )
    ;

lineNumberEntry
    :   #( LINE_NUMBER_ENTRY START_PC LINE_NUMBER )
    ;

localVariableEntry
    :   #( LOCAL_VARIABLE_TABLE_ENTRY START_PC LENGTH NAME TYPE INDEX )
    ;

stackMapFrame
    :   #( ATTR_STACK_MAP stackMapLocals stackMapItems )
    ;

stackMapLocals
    :   #( ATTR_STACK_MAP_LOCALS ( verificationTypeItem )* )
    ;

stackMapItems
    :   #( ATTR_STACK_MAP_ITEMS ( verificationTypeItem )* )
    ;

verificationTypeItem
    :   ITEM_BOGUS
    |   ITEM_INTEGER
    |   ITEM_FLOAT
    |   ITEM_DOUBLE
    |   ITEM_LONG
    |   ITEM_NULL
    |   ITEM_UNINITIALIZEDTHIS
    |   ITEM_OBJECT
    |   ITEM_UNINITIALIZED
    ;

innerClassEntry
    :   #( INNER_CLASS INNER_CLASS_INFO OUTER_CLASS_INFO INNER_CLASS_NAME INNER_ACCESS_FLAGS )
    ;
