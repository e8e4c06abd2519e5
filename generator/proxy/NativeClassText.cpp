/*
 * Computes the names that bind a synthesised Java class's native methods to a generated C++ class,
 * and writes the text pieces that interface implementations and delegators share. assignEntryNames
 * fills the model's jniNames, servedBy, distinctNames and cppNames. entryName, hasOwnMember,
 * memberNameOfRecord, memberNameOf and writeNativesTable read those maps, so assignEntryNames must
 * run first. Deciding whether one result is narrower than another walks the class path, loading
 * each supertype's class file. Every writer holds its indentation in scoped CodeWriter::Indent
 * objects, so each level ends with the block that raised it.
 */
#include "NativeClassText.hpp"

#include <algorithm>

#include "ClassFileAST.hpp"
#include "ClassFileLoader.hpp"
#include "ClassFileTokenTypes.hpp"
#include "JniNames.hpp"
#include "TypeMapping.hpp"

// Letters of this file: Q a double quote, C the C++ class name, T the class file's token types.

namespace {

const char Q = '"';

// Members of the base classes that a virtual member of the same name would hide from the
// derived class; a using-declaration keeps them reachable. Public ones first.
const char* const kPublicBaseMembers[] = {"clear", "isNullObject"};
const char* const kProtectedBaseMembers[] = {"init", "Assign", "sharedIdentity"};

typedef ClassFileTokenTypes T;

// The names of a class's direct supertypes, read from its parsed tree; empty when it is not on
// the class path.
std::vector<std::string> directSupertypes(const std::string& internalName) {
    // Load problems are collected into a local and dropped here.
    ClassFileLoader loader;
    antlr::RefAST tree;
    ClassLoadProblems unheard; // the proxy's own load has said what is missing
    loader.loadClass(tree, internalName, std::string(), unheard);
    std::vector<std::string> out;
    // Constant-pool entries are kept in file order, so a 1-based pool index i is pool[i - 1]. The
    // pool node must come before the class node among the siblings for any name to resolve.
    std::vector<antlr::RefAST> pool;
    for (antlr::RefAST top = tree; top; top = top->getNextSibling()) {
        if (top->getType() == T::CONSTANT_POOL)
            for (antlr::RefAST e = top->getFirstChild(); e; e = e->getNextSibling())
                pool.push_back(e);
        if (top->getType() != T::THIS_CLASS && top->getType() != T::THIS_INTERFACE)
            continue;
        // Resolving a name takes two hops: the info node holds the index of a CONSTANT_CLASS
        // entry, and that entry holds the index of the name string. For example, index 5 reaches
        // pool[4], a class entry with value 7, which yields the string at pool[6]. Index 0, an
        // index past the pool, or an entry of the wrong kind gives an empty name, which the caller
        // drops.
        auto nameOf = [&pool](const antlr::RefAST& info) -> std::string {
            const ShortAST* index = dynamic_cast<const ShortAST*>(info.get());
            if (index == nullptr || index->getValue() == 0 || index->getValue() > pool.size())
                return std::string();
            const ShortAST* cls = dynamic_cast<const ShortAST*>(pool[index->getValue() - 1u].get());
            if (cls == nullptr || cls->getType() != T::CONSTANT_CLASS || cls->getValue() == 0 ||
                cls->getValue() > pool.size())
                return std::string();
            const StringAST* name = dynamic_cast<const StringAST*>(pool[cls->getValue() - 1u].get());
            return name != nullptr ? name->getValue() : std::string();
        };
        // Both the superclass and every interface count, and the names stay in internal form with
        // '/'.
        for (antlr::RefAST part = top->getFirstChild(); part; part = part->getNextSibling())
            if (part->getType() == T::EXTENDS || part->getType() == T::IMPLEMENTS)
                for (antlr::RefAST info = part->getFirstChild(); info; info = info->getNextSibling()) {
                    const std::string name = nameOf(info);
                    if (!name.empty())
                        out.push_back(name);
                }
    }
    return out;
}

// True when the class `sub` is `super` or has it among its supertypes.
bool isSubtype(const std::string& sub, const std::string& super) {
    // The search is depth-first over the supertype graph; seen stops a cycle or a diamond from
    // loading a class twice. Each visited type costs one class load, and sub equal to super is
    // true on the first pop.
    std::set<std::string> seen{sub};
    std::vector<std::string> pending{sub};
    while (!pending.empty()) {
        const std::string type = pending.back();
        pending.pop_back();
        if (type == super)
            return true;
        for (const std::string& next : directSupertypes(type))
            if (seen.insert(next).second)
                pending.push_back(next);
    }
    return false;
}

std::string resultOf(const std::string& descriptor) {
    // For example, "(I)Ljava/lang/String;" gives "Ljava/lang/String;". A descriptor without ')'
    // gives an empty result.
    const size_t close = descriptor.find(')');
    return close == std::string::npos ? std::string() : descriptor.substr(close + 1);
}

std::string parametersOf(const std::string& descriptor) {
    // The parentheses are kept: "(I)V" gives "(I)", so name plus parameters groups methods that
    // differ only in result. Without ')', the whole descriptor is returned.
    const size_t close = descriptor.find(')');
    return close == std::string::npos ? descriptor : descriptor.substr(0, close + 1);
}

// True when a result of type `a` may stand where one of type `b` is expected, and a is not b.
bool narrower(const std::string& a, const std::string& b) {
    // Only reference results can be widened, so equal results and a primitive b are never
    // narrower. For example, "[Ljava/lang/String;" against "[Ljava/lang/Object;" strips one '['
    // from each and is true, while "[I" against "[J" fails the element check.
    if (a == b || b.empty() || (b[0] != 'L' && b[0] != '['))
        return false;
    if (b == "Ljava/lang/Object;")
        return a[0] == 'L' || a[0] == '[';
    // Arrays are covariant in their reference elements, and every array is Cloneable and
    // Serializable.
    if (a[0] == '[' && b[0] == '[')
        return (b[1] == 'L' || b[1] == '[') && narrower(a.substr(1), b.substr(1));
    if (a[0] == '[')
        return b == "Ljava/lang/Cloneable;" || b == "Ljava/io/Serializable;";
    // Class types are compared by internal name, so "Ljava/lang/String;" becomes
    // "java/lang/String". A primitive a against a class b ends as false.
    if (a.size() > 2 && a[0] == 'L' && b[0] == 'L')
        return isSubtype(a.substr(1, a.size() - 2), b.substr(1, b.size() - 2));
    return false;
}

} // namespace

bool isNativeRecord(const MethodInfo& m) { return (m.accessFlags & ACC_NATIVE) != 0; }

std::size_t nativeRecordCount(const NativeClassModel& model) {
    std::size_t n = 0;
    for (const MethodInfo& m : model.methods)
        if (isNativeRecord(m))
            ++n;
    return n;
}

// For example, "get" with "()I" gives "get()I". Every map of the model is keyed this way.
std::string recordKey(const MethodInfo& m) { return m.getName() + m.getDescriptor(); }

CodeWriter textWriter(std::ostream& out, const NativeClassModel& model) { return CodeWriter(out, 0, model.indent); }

std::string packageQualifier(const NativeClassModel& model) { return proxyScope(model.naming, model.packageParts); }

std::string entryNamespace(const NativeClassModel& model) { return model.className + "_Native"; }

void assignEntryNames(NativeClassModel& model, const std::string& dottedClassText) {
    model.jniNames.clear();
    // perName counts the natives by Java name, and any name held by two or more gets the "__" plus
    // mangled-parameters suffix. For example, natives native0foo with (JI)V and (JJ)V in class a.B
    // become Java_a_B_native0foo__JI and Java_a_B_native0foo__JJ.
    std::map<std::string, int> perName;
    for (const MethodInfo& m : model.methods)
        if (isNativeRecord(m))
            ++perName[m.getName()];
    for (const MethodInfo& m : model.methods)
        if (isNativeRecord(m))
            model.jniNames[recordKey(m)] =
                jniNativeName(m.getName(), m.getDescriptor(), dottedClassText, perName[m.getName()] > 1);
    // Natives of one name and parameters: the result tells their entry points apart.
    std::map<std::string, int> perEntry;
    // These counts are taken after the first pass, so an entry name held by two keys means the
    // natives differ only in result. For example, results "I" and "Ljava/lang/String;" append "_I"
    // and "_Ljava_lang_String_2".
    for (const auto& named : model.jniNames)
        ++perEntry[named.second];
    for (const MethodInfo& m : model.methods)
        if (isNativeRecord(m) && perEntry[model.jniNames[recordKey(m)]] > 1) {
            // Mangled as JNI mangles the parameters: '/' as '_'.
            std::string result = resultOf(m.getDescriptor());
            std::replace(result.begin(), result.end(), '/', '.');
            model.jniNames[recordKey(m)] += "_" + mangleJniName(result);
        }

    // One member per name and parameters where the results are related: that of the narrowest,
    // which every wider result may take. Results that no other one is narrower than cannot
    // share a member: the class's own keeps the plain name, each other one a distinct name.
    model.servedBy.clear();
    model.distinctNames.clear();
    // Non-native records other than constructors are grouped by name and parameters; a group of
    // one needs no sharing.
    std::map<std::string, std::vector<const MethodInfo*>> perSignature;
    for (const MethodInfo& m : model.methods)
        if (!isNativeRecord(m) && m.getName() != "<init>")
            perSignature[m.getName() + parametersOf(m.getDescriptor())].push_back(&m);
    std::vector<const MethodInfo*> distinct;
    for (const auto& group : perSignature) {
        if (group.second.size() < 2)
            continue;
        auto narrowerThan = [](const MethodInfo* a, const MethodInfo* b) {
            return narrower(resultOf(a->getDescriptor()), resultOf(b->getDescriptor()));
        };
        // narrowest holds each result that no other in the group is narrower than.
        // get()Ljava/lang/Object; and get()Ljava/lang/String; leave only the String one, which
        // then serves the Object record. add(I)Z and add(I)V are unrelated, so both stay.
        std::vector<const MethodInfo*> narrowest;
        for (const MethodInfo* m : group.second)
            if (std::none_of(group.second.begin(), group.second.end(),
                             [&](const MethodInfo* other) { return other != m && narrowerThan(other, m); }))
                narrowest.push_back(m);
        // Only a cycle of super types leaves none; the first then serves all.
        if (narrowest.empty())
            narrowest.push_back(group.second.front());
        // The record found in ownKeys keeps the plain name; with none there, the first narrowest
        // in set order does.
        const MethodInfo* primary = narrowest.front();
        for (const MethodInfo* m : narrowest)
            if (model.ownKeys.count(recordKey(*m)) != 0) {
                primary = m;
                break;
            }
        for (const MethodInfo* m : group.second) {
            if (std::find(narrowest.begin(), narrowest.end(), m) != narrowest.end())
                continue;
            // A wider record goes to primary when primary's result can stand for its own,
            // otherwise to the first narrowest that can. If neither can, it stays with primary.
            const MethodInfo* server = primary;
            if (!narrowerThan(primary, m))
                for (const MethodInfo* candidate : narrowest)
                    if (narrowerThan(candidate, m)) {
                        server = candidate;
                        break;
                    }
            model.servedBy[recordKey(*m)] = recordKey(*server);
        }
        // The other narrowest records get names of their own below, such as add_void beside add.
        for (const MethodInfo* m : narrowest)
            if (m != primary)
                distinct.push_back(m);
    }

    model.cppNames.clear();
    // Plain names are claimed first, in record order, starting from the class's own names and its
    // class name. A clash appends "_" until the name is free (get, get_, get__). Each Java name is
    // named once, so overloads share one C++ name.
    std::set<std::string> taken = model.ownNames;
    taken.insert(model.className);
    for (const MethodInfo& m : model.methods) {
        if (isNativeRecord(m) || model.cppNames.count(m.getName()) != 0)
            continue;
        std::string name = substituteName(model.naming, m.getName());
        while (taken.count(name) != 0)
            name += "_";
        taken.insert(name);
        model.cppNames[m.getName()] = name;
    }
    // Distinct names are chosen only after every plain name, so on a clash they are the ones that
    // take the extra underscores.
    for (const MethodInfo* m : distinct) {
        std::string name = substituteName(model.naming, m->getName()) + "_" +
                           resultKindName(model.naming, resultOf(m->getDescriptor()));
        while (taken.count(name) != 0)
            name += "_";
        taken.insert(name);
        model.distinctNames[recordKey(*m)] = name;
    }
}

// The result is empty for a record without an entry point, such as any non-native.
std::string entryName(const NativeClassModel& model, const MethodInfo& m) {
    std::map<std::string, std::string>::const_iterator found = model.jniNames.find(recordKey(m));
    return found != model.jniNames.end() ? found->second : std::string();
}

bool hasOwnMember(const NativeClassModel& model, const MethodInfo& m) {
    // This is also true for records that belong to no group.
    return model.servedBy.count(recordKey(m)) == 0;
}

std::string memberNameOfRecord(const NativeClassModel& model, const MethodInfo& m) {
    std::string name = m.getName();
    std::string descriptor = m.getDescriptor();
    // A native "native0" + name, "(J" + parameters + result, stands for the method name, "(" +
    // parameters + result.
    if (isNativeRecord(m)) {
        // This drops the 7 characters of "native0" and the leading J parameter. native0get with
        // (J)Ljava/lang/Object; becomes get with ()Ljava/lang/Object;, which servedBy can redirect
        // to the String record and so to memberNameOf("get").
        name = name.size() > 7 ? name.substr(7) : std::string();
        descriptor = descriptor.size() > 1 ? "(" + descriptor.substr(2) : descriptor;
    }
    std::string key = name + descriptor;
    auto server = model.servedBy.find(key);
    if (server != model.servedBy.end())
        key = server->second;
    // The server's key is looked up here, so a served record also shares its server's distinct
    // name.
    auto distinct = model.distinctNames.find(key);
    return distinct != model.distinctNames.end() ? distinct->second : memberNameOf(model, name);
}

std::string resultKindName(const TypeNaming& naming, const std::string& fieldDescriptor) {
    size_t dimensions = 0;
    // The leading '[' characters count the dimensions: "[[I" gives element "I" and two "Array"
    // suffixes.
    while (dimensions < fieldDescriptor.size() && fieldDescriptor[dimensions] == '[')
        ++dimensions;
    const std::string element = fieldDescriptor.substr(dimensions);
    std::string kind;
    // A class element needs at least one character between 'L' and ';', and its '/' become '.'
    // before the simple name is taken.
    if (element.size() > 2 && element[0] == 'L') {
        std::string dottedName = element.substr(1, element.size() - 2);
        std::replace(dottedName.begin(), dottedName.end(), '/', '.');
        kind = simpleClassName(naming, dottedName);
    } else {
        kind = javaTypeName(element);
    }
    for (size_t i = 0; i < dimensions; ++i)
        kind += "Array";
    return kind;
}

std::string memberNameOf(const NativeClassModel& model, const std::string& javaName) {
    auto chosen = model.cppNames.find(javaName);
    // Names chosen by assignEntryNames come first. A name not chosen there gets at most one "_"
    // against the class's own names and the class name.
    if (chosen != model.cppNames.end())
        return chosen->second;
    std::string name = substituteName(model.naming, javaName);
    if (model.ownNames.count(name) != 0 || name == model.className)
        name += "_";
    return name;
}

std::optional<std::string> methodNamesProblem(const NativeClassModel& model) {
    for (const MethodInfo& m : model.methods) {
        // A native's entry point calls the member of the method it stands for, which is checked
        // in its place; a constructor is named after the class.
        std::optional<std::string> why;
        // The descriptor is checked for every record, natives and constructors included, and the
        // first problem in record order is the one reported.
        if (!isNativeRecord(m) && m.getName() != "<init>")
            why = memberNameProblem(m.getName());
        if (!why)
            why = descriptorNameProblem(model.naming, m.getDescriptor());
        if (why)
            return "method " + printableText(recordKey(m)) + ": " + *why;
    }
    return std::nullopt;
}

void writeNativesTable(CodeWriter& w, const NativeClassModel& model) {
    const std::string qualified = packageQualifier(model) + model.className;
    // The entry names come from jniNames, so assignEntryNames must have run. Each pointer is
    // qualified by package and entry namespace, where writeClassTail declares it.
    w.line("const JNINativeMethod ", qualified, "::methods[] = {");
    {
        CodeWriter::Indent elements(w);
        for (const MethodInfo& m : model.methods) {
            if (!isNativeRecord(m))
                continue;
            w.line("{const_cast<char*>(", cppStringLiteral(m.getName()), "), const_cast<char*>(",
                   cppStringLiteral(m.getDescriptor()), "), ");
            w.line(" reinterpret_cast<void*>(&", packageQualifier(model), entryNamespace(model), "::", entryName(model, m),
                   ")},");
        }
        if (nativeRecordCount(model) == 0)
            w.line("{0, 0, 0}");
    }
    w.line("};");
}

void writeSourceHead(std::ostream& out, const NativeClassModel& model, bool usePrecompiledHeader) {
    CodeWriter w = textWriter(out, model);
    if (usePrecompiledHeader)
        w.line("#include ", Q, "stdafx.h", Q);
    w.line("#include ", Q, defProxiesHeaderName, Q);
    w.blank();
    w.blank();
    writeNativesTable(w, model);
    w.blank();
}

// Leaves the writer where it found it: the namespaces' own lines are indented by their depth.
void writeNamespaceOpening(CodeWriter& w, const NativeClassModel& model) {
    w.line("namespace CPP_Java_Brovan{");
    // Each Indent lasts one iteration, so component k's line stands k steps in and the level drops
    // back afterwards.
    for (std::size_t k = 1; k <= model.packageParts.size(); ++k) {
        CodeWriter::Indent package(w, k);
        w.line("namespace ", substituteName(model.naming, model.packageParts[k - 1]), "{");
    }
}

void writeNamespaceClosing(CodeWriter& w, const NativeClassModel& model) {
    // This writes one line of packageParts.size() + 1 braces; two package components give "}}}".
    w.open();
    for (std::size_t k = 0; k <= model.packageParts.size(); ++k)
        w.put('}');
    w.end();
}

void writeEntryPointTail(CodeWriter& w, const NativeClassModel& model, const std::string& descriptor) {
    {
        // The function-level indent covers the handler and the default return, while the final
        // brace goes back to the margin.
        CodeWriter::Indent function(w);
        w.line("}catch(...){");
        {
            CodeWriter::Indent handler(w);
            w.line("jni_helpers::JNIEnvHelper::ThrowCaught(\"An error in the native code.\");");
        }
        w.line("}");
        // The Java exception is pending, so the virtual machine ignores the value; the function
        // still returns one on every path.
        const std::string result = jniMethodType(descriptor);
        // A void function needs no value; any other result type gets defaultReturn's statement
        // after the handler.
        if (result != "void")
            w.line(defaultReturn(descriptor));
    }
    w.line("}");
}

void writeClassHead(CodeWriter& w, const NativeClassModel& model) {
    const std::string& C = model.className;
    w.line("#pragma once");
    w.blank();
    w.line("#include ", Q, "JNIInteface.h", Q);
    w.blank();
    writeNamespaceOpening(w, model);
    // This indent is held until the function returns: the class head and "public:" stand one step
    // per package component in, and the statics one step further.
    CodeWriter::Indent inClass(w, model.packageParts.size());
    writeClassHeadForms(w, C, ": public jni_helpers::JNIInterface{");
    {
        CodeWriter::Indent members(w);
        w.line("static const JNINativeMethod methods[];");
        // Bytes of 0x80 and above do not fit a signed jbyte initialiser.
        w.line("static const unsigned char bytes[];");
        w.line("static const char* _clazzName;");
    }
    w.line("public:");
}

void writeHiddenBaseMembers(CodeWriter& w, const NativeClassModel& model, const std::set<std::string>& memberNames) {
    // memberNames are the members the class declares, and only a base name found among them gets a
    // using-declaration.
    CodeWriter::Indent inClass(w, model.packageParts.size());
    {
        CodeWriter::Indent members(w);
        for (const char* base : kPublicBaseMembers)
            if (memberNames.count(base) != 0)
                w.line("using jni_helpers::JNIInterface::", base, ";");
    }
    bool protectedSection = false;
    for (const char* base : kProtectedBaseMembers) {
        if (memberNames.count(base) == 0)
            continue;
        // The protected label is written once, before the first protected using-declaration. When
        // one was written, anything added after this function lands in the protected section.
        if (!protectedSection)
            w.line("protected:");
        protectedSection = true;
        CodeWriter::Indent members(w);
        w.line("using jni_helpers::JNIInterface::", base, ";");
    }
}

void writeClassTail(CodeWriter& w, const NativeClassModel& model) {
    {
        CodeWriter::Indent inClass(w, model.packageParts.size());
        // The class closes at its own level, and the entry namespace then opens inside the package
        // namespaces that are still open, which matches the qualification in writeNativesTable.
        w.line("};");
    }
    w.line("namespace ", entryNamespace(model), "{ extern ", Q, "C", Q, " {");
    for (const MethodInfo& m : model.methods) {
        if (!isNativeRecord(m))
            continue;
        w.open();
        w.put(jniMethodType(m.getDescriptor()));
        w.put(" JNICALL ");
        w.put(entryName(model, m));
        w.put("(JNIEnv *, jobject");
        // Each declaration is one line: the JNI result type, JNICALL, the entry name, the
        // environment and object, then one JNI type per descriptor parameter.
        for (const std::string& type : jniMethodParams(m.getDescriptor())) {
            w.put(", ");
            w.put(type);
        }
        w.put(");");
        w.end();
    }
    // "}}" closes the extern "C" block and the entry namespace before the package namespaces
    // close.
    w.line("}}");
    writeNamespaceClosing(w, model);
}

void writeRethrowHandlers(CodeWriter& w)
{
    // The JVMException is caught by value and passed as the second argument of a new one; any
    // other exception keeps only the fixed message.
    w.line("}catch(::jni_helpers::JVMException e){");
    {
        CodeWriter::Indent handler(w);
        w.line("throw ::jni_helpers::JVMException(e.getMessage(), e);");
    }
    w.line("}catch(...){");
    {
        CodeWriter::Indent handler(w);
        w.line("throw ::jni_helpers::JVMException(", Q, "System Error", Q, ");");
    }
    w.line("}");
}

void writeEntryPointOpening(CodeWriter& w)
{
    // Qualified: a file that declares no proxy has no using-directive for the runtime.
    w.line("if(!::jni_helpers::JNIEnvHelper::isInitialized())");
    {
        CodeWriter::Indent conditional(w);
        w.line("::jni_helpers::JNIEnvHelper::init(env);");
    }
    w.line("try{");
}

void writeGonePeerCheck(CodeWriter& w)
{
    // This refers to a variable named peer, which the generated code must declare before the
    // check.
    w.line("if(peer == 0)");
    CodeWriter::Indent conditional(w);
    w.line("throw ::jni_helpers::JVMException(", Q, "The C++ object is gone.", Q, ");");
}
