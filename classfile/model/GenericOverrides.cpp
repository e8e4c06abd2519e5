#include "GenericOverrides.hpp"

#include <algorithm>
#include <cstring>
#include <deque>
#include <set>
#include <vector>

#include "ClassFileConstants.hpp"
#include "ClassView.hpp"

namespace {

constexpr std::uint16_t kBridge = 0x0040;
constexpr std::uint16_t kSynthetic = 0x1000;
// Bounds for what class files say: more types than any real hierarchy, deeper type variables.
constexpr std::size_t kMaxTypes = 1024;
constexpr int kMaxBoundDepth = 16;
// Type arguments nested deeper than any real signature's are not read.
constexpr int kMaxNesting = 64;

// One class type of a signature: its erased internal name (a nested class's with '$') and the
// type arguments of its last part, each a type signature ("*", or "+"/"-" before a wildcard's).
struct ClassType {
    std::string name;
    std::vector<std::string> args;
};

struct MethodFacts {
    std::string name;
    std::string descriptor;
    std::string signature; // empty without a Signature attribute
    std::uint16_t flags = 0;
};

struct TypeFacts {
    bool isInterface = false;
    std::map<std::string, std::string> bounds;  // type variable -> its first bound
    std::vector<std::string> typeParameters;     // in order
    std::vector<ClassType> supers;               // the superclass first, then the interfaces
    std::vector<MethodFacts> methods;
};

// One Java type signature at pos, which moves past it; empty when the text is malformed.
std::string readType(const std::string& s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && s[pos] == '[')
        ++pos;
    if (pos >= s.size()) {
        pos = s.size();
        return std::string();
    }
    const char c = s[pos];
    if (c == 'L') {
        int depth = 0;
        for (++pos; pos < s.size(); ++pos) {
            if (s[pos] == '<')
                ++depth;
            else if (s[pos] == '>')
                --depth;
            else if (s[pos] == ';' && depth == 0)
                return s.substr(start, ++pos - start);
        }
        return std::string();
    }
    if (c == 'T') {
        const std::size_t semi = s.find(';', pos);
        pos = semi == std::string::npos ? s.size() : semi + 1;
        return semi == std::string::npos ? std::string() : s.substr(start, pos - start);
    }
    if (std::strchr("BCDFIJSZV", c) != nullptr && c != '\0') {
        ++pos;
        return s.substr(start, pos - start);
    }
    pos = s.size();
    return std::string();
}

bool readClassType(const std::string& sig, ClassType& out) {
    out = ClassType();
    if (sig.size() < 3 || sig[0] != 'L')
        return false;
    std::size_t pos = 1;
    while (pos < sig.size()) {
        const char c = sig[pos];
        if (c == ';')
            return pos + 1 == sig.size() && !out.name.empty();
        if (c == '.') {
            out.name += '$';
            out.args.clear();
            ++pos;
        } else if (c == '<') {
            out.args.clear();
            ++pos;
            while (pos < sig.size() && sig[pos] != '>') {
                if (sig[pos] == '*') {
                    out.args.push_back("*");
                    ++pos;
                    continue;
                }
                std::string wildcard;
                if (sig[pos] == '+' || sig[pos] == '-')
                    wildcard = sig[pos++];
                const std::string type = readType(sig, pos);
                if (type.empty())
                    return false;
                out.args.push_back(wildcard + type);
            }
            if (pos >= sig.size())
                return false;
            ++pos;
        } else {
            out.name += c;
            ++pos;
        }
    }
    return false;
}

// One type parameter of a class or method signature: its name and its bounds in order (the
// class bound, when given, first); the first is the one it erases to.
struct TypeParameter {
    std::string name;
    std::vector<std::string> bounds;
};

// "<" name ":" bounds ... ">" at pos, when there.
bool readTypeParameters(const std::string& s, std::size_t& pos, std::vector<TypeParameter>& out) {
    if (pos >= s.size() || s[pos] != '<')
        return true;
    ++pos;
    while (pos < s.size() && s[pos] != '>') {
        const std::size_t colon = s.find(':', pos);
        if (colon == std::string::npos || colon == pos)
            return false;
        TypeParameter parameter;
        parameter.name = s.substr(pos, colon - pos);
        pos = colon;
        while (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (pos < s.size() && s[pos] == ':')
                continue; // no class bound; an interface bound follows
            const std::string bound = readType(s, pos);
            if (bound.empty())
                return false;
            parameter.bounds.push_back(bound);
        }
        out.push_back(parameter);
    }
    if (pos >= s.size())
        return false;
    ++pos;
    return true;
}

// The type with a type variable that args maps (under any array dimensions) replaced; empty
// where the variable stands for a wildcard, which no parameter is.
std::string substitute(const std::string& type, const std::map<std::string, std::string>& args) {
    std::size_t dims = 0;
    while (dims < type.size() && type[dims] == '[')
        ++dims;
    if (dims >= type.size() || type[dims] != 'T' || type.back() != ';')
        return type;
    const auto found = args.find(type.substr(dims + 1, type.size() - dims - 2));
    if (found == args.end())
        return type;
    if (found->second.empty() || std::strchr("*+-", found->second[0]) != nullptr)
        return std::string();
    return type.substr(0, dims) + found->second;
}

// The erasure of a type signature as a field descriptor; a type variable erases to its first
// bound's. Empty for what cannot be told.
std::string erase(const std::string& type, const std::map<std::string, std::string>& bounds, int depth = 0) {
    std::size_t dims = 0;
    while (dims < type.size() && type[dims] == '[')
        ++dims;
    if (dims >= type.size() || depth > kMaxBoundDepth)
        return std::string();
    const std::string base = type.substr(dims);
    std::string erased;
    if (base[0] == 'L') {
        ClassType c;
        if (readClassType(base, c))
            erased = "L" + c.name + ";";
    } else if (base[0] == 'T') {
        const auto bound = bounds.find(base.substr(1, base.size() - 2));
        if (bound != bounds.end() && !bound->second.empty())
            erased = erase(bound->second, bounds, depth + 1);
    } else if (base.size() == 1) {
        erased = base;
    }
    return erased.empty() ? std::string() : type.substr(0, dims) + erased;
}

// The type signature at pos, which moves past it, appended to out with each type variable that
// vars maps replaced by its value (a type signature). False for text that is not one, and where
// a variable stands for a wildcard.
bool rewriteType(const std::string& s, std::size_t& pos, const std::map<std::string, std::string>& vars,
                 std::string& out, int nesting = 0) {
    while (pos < s.size() && s[pos] == '[')
        out += s[pos++];
    if (pos >= s.size() || nesting > kMaxNesting)
        return false;
    const char c = s[pos];
    if (c == 'T') {
        const std::size_t semi = s.find(';', pos);
        if (semi == std::string::npos)
            return false;
        const auto found = vars.find(s.substr(pos + 1, semi - pos - 1));
        if (found == vars.end()) {
            out.append(s, pos, semi + 1 - pos);
        } else {
            if (found->second.empty() || std::strchr("*+-", found->second[0]) != nullptr)
                return false;
            out += found->second;
        }
        pos = semi + 1;
        return true;
    }
    if (c == 'L') {
        for (out += s[pos++]; pos < s.size();) {
            const char d = s[pos++];
            out += d;
            if (d == ';')
                return true;
            if (d != '<')
                continue;
            while (pos < s.size() && s[pos] != '>') {
                if (s[pos] == '*') {
                    out += s[pos++];
                    continue;
                }
                if (s[pos] == '+' || s[pos] == '-')
                    out += s[pos++];
                if (!rewriteType(s, pos, vars, out, nesting + 1))
                    return false;
            }
            if (pos >= s.size())
                return false;
            out += s[pos++];
        }
        return false;
    }
    if (std::strchr("BCDFIJSZV", c) != nullptr && c != '\0') {
        out += s[pos++];
        return true;
    }
    return false;
}

// A method's type parameters (none for a descriptor or a method that is not generic), its
// parameters and its result, read from its signature or descriptor.
struct MethodShape {
    std::vector<TypeParameter> typeParameters;
    std::vector<std::string> params;
    std::string result;
};

bool readMethod(const std::string& s, MethodShape& out) {
    out = MethodShape();
    std::size_t pos = 0;
    if (!readTypeParameters(s, pos, out.typeParameters) || pos >= s.size() || s[pos] != '(')
        return false;
    ++pos;
    while (pos < s.size() && s[pos] != ')') {
        const std::string type = readType(s, pos);
        if (type.empty())
            return false;
        out.params.push_back(type);
    }
    if (pos >= s.size())
        return false;
    ++pos;
    out.result = readType(s, pos);
    return !out.result.empty();
}

TypeFacts readFacts(const ClassView& view) {
    TypeFacts facts;
    facts.isInterface = view.isInterface();
    if (!view.superName().empty())
        facts.supers.push_back(ClassType{view.superName(), {}});
    for (const std::string& name : view.interfaceNames())
        facts.supers.push_back(ClassType{name, {}});
    // A generic signature that reads whole names the supertypes with their type arguments.
    const std::string& signature = view.signature();
    if (!signature.empty()) {
        std::vector<TypeParameter> parameters;
        std::vector<ClassType> supers;
        std::size_t pos = 0;
        bool whole = readTypeParameters(signature, pos, parameters);
        while (whole && pos < signature.size()) {
            ClassType super;
            whole = readClassType(readType(signature, pos), super);
            supers.push_back(super);
        }
        if (whole) {
            facts.bounds.clear();
            facts.typeParameters.clear();
            for (const TypeParameter& p : parameters) {
                facts.typeParameters.push_back(p.name);
                facts.bounds[p.name] = p.bounds.front();
            }
            facts.supers = supers;
        }
    }
    for (const MemberView& m : view.methods()) {
        const bool instance = (m.flags & (ACC_STATIC | ACC_PRIVATE | kBridge | kSynthetic)) == 0;
        if (instance && !m.name.empty() && m.name[0] != '<' && !m.descriptor.empty())
            facts.methods.push_back(MethodFacts{m.name, m.descriptor, m.signature, m.flags});
    }
    return facts;
}

bool isReference(const std::string& type) { return !type.empty() && (type[0] == 'L' || type[0] == '['); }

// Results that a bridge may return as the method it calls returns them.
bool compatibleResults(const std::string& overridden, const std::string& overriding) {
    return overridden == overriding || (isReference(overridden) && isReference(overriding));
}

// Whether two generic methods have the same type parameters: as many, and each with the same
// bounds (in any order, as an intersection is) once both methods' variables are named alike
// and the supertype's arguments are put in for its variables in the overridden one's.
bool sameTypeParameters(const MethodShape& overriding, const MethodShape& overridden,
                        const std::map<std::string, std::string>& args) {
    if (overriding.typeParameters.size() != overridden.typeParameters.size())
        return false;
    std::map<std::string, std::string> ours, theirs;
    for (std::size_t i = 0; i < overriding.typeParameters.size(); ++i) {
        // A Java name never begins with a digit: no variable of either method is called so.
        const std::string alike = "T" + std::to_string(i) + ";";
        ours[overriding.typeParameters[i].name] = alike;
        theirs[overridden.typeParameters[i].name] = alike;
    }
    theirs.insert(args.begin(), args.end()); // the method's own variables hide the type's
    auto rewritten = [](const std::vector<std::string>& bounds, const std::map<std::string, std::string>& vars,
                        std::vector<std::string>& out) {
        for (const std::string& bound : bounds) {
            std::string text;
            std::size_t pos = 0;
            if (!rewriteType(bound, pos, vars, text) || pos != bound.size())
                return false;
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return true;
    };
    for (std::size_t i = 0; i < overriding.typeParameters.size(); ++i) {
        std::vector<std::string> a, b;
        if (!rewritten(overriding.typeParameters[i].bounds, ours, a) ||
            !rewritten(overridden.typeParameters[i].bounds, theirs, b) || a != b)
            return false;
    }
    return true;
}

// Whether `m`, which the interface `viewer` declares, overrides `overridden` of a superinterface
// that the viewer sees with the type arguments `args`, with parameters of another erasure. As
// javac decides it: a generic method overrides one with the same type parameters whose
// parameters, the arguments put in, are its own; a method that is not generic overrides one
// whose parameters, the arguments put in and the rest erased, are its own. Parameters are
// compared by their erasure (javac refuses two methods that erase alike and do not override),
// the method's own type variables erased to their bounds.
bool overridesWithOtherParameters(const MethodFacts& m, const TypeFacts& viewer, const MethodFacts& overridden,
                                  const std::map<std::string, std::string>& args) {
    if (overridden.name != m.name || overridden.descriptor == m.descriptor)
        return false;
    MethodShape erased, superErased;
    if (!readMethod(m.descriptor, erased) || !readMethod(overridden.descriptor, superErased) ||
        superErased.params.size() != erased.params.size() || superErased.params == erased.params ||
        !compatibleResults(superErased.result, erased.result))
        return false;
    MethodShape mine, theirs;
    const bool generic = !m.signature.empty() && m.signature[0] == '<';
    if ((generic && !readMethod(m.signature, mine)) ||
        !readMethod(overridden.signature.empty() ? overridden.descriptor : overridden.signature, theirs) ||
        theirs.params.size() != erased.params.size())
        return false;
    if (generic && !sameTypeParameters(mine, theirs, args))
        return false;
    // Where both are generic, the overridden method's variables are the overriding one's under
    // other names, and erase as those do.
    std::map<std::string, std::string> ownBounds = viewer.bounds;
    for (const TypeParameter& p : mine.typeParameters)
        ownBounds[p.name] = p.bounds.front();
    auto eraseOverridden = [&](std::string type) {
        std::size_t dims = 0;
        while (dims < type.size() && type[dims] == '[')
            ++dims;
        for (int depth = 0; depth <= kMaxBoundDepth && dims < type.size() && type[dims] == 'T'; ++depth) {
            const std::string name = type.substr(dims + 1, type.size() - dims - 2);
            std::size_t i = 0;
            while (i < theirs.typeParameters.size() && theirs.typeParameters[i].name != name)
                ++i;
            if (i == theirs.typeParameters.size())
                break; // a variable of the supertype: its argument
            if (generic)
                return erase(type.substr(0, dims) + "T" + mine.typeParameters[i].name + ";", ownBounds);
            type = type.substr(0, dims) + theirs.typeParameters[i].bounds.front();
            while (dims < type.size() && type[dims] == '[')
                ++dims;
        }
        return erase(substitute(type, args), viewer.bounds);
    };
    for (std::size_t i = 0; i < erased.params.size(); ++i)
        if (eraseOverridden(theirs.params[i]) != erased.params[i])
            return false;
    return true;
}

struct View {
    std::vector<std::string> args; // the supertype's type arguments in the viewer's variables
    bool erased = false;           // reached through a generic type used raw: members erased
};

// Every supertype of `viewer` as it sees them, its type arguments carried down; a type reached
// through one used raw is marked erased.
std::map<std::string, View> viewsFrom(const std::map<std::string, TypeFacts>& types, const std::string& viewer) {
    std::map<std::string, View> views;
    const auto self = types.find(viewer);
    if (self == types.end())
        return views;
    std::deque<std::pair<std::string, View>> next;
    for (const ClassType& super : self->second.supers)
        next.emplace_back(super.name, View{super.args, false});
    while (!next.empty()) {
        std::pair<std::string, View> item = next.front();
        next.pop_front();
        if (item.first == viewer || views.count(item.first) != 0)
            continue;
        const auto p = types.find(item.first);
        if (p == types.end())
            continue;
        const std::vector<std::string>& parameters = p->second.typeParameters;
        // A generic type named without its arguments (or with a wrong number) is raw.
        item.second.erased = item.second.erased || item.second.args.size() != parameters.size();
        views.emplace(item.first, item.second);
        std::map<std::string, std::string> args;
        for (std::size_t i = 0; !item.second.erased && i < parameters.size(); ++i)
            args[parameters[i]] = item.second.args[i];
        for (const ClassType& super : p->second.supers) {
            View seen;
            seen.erased = item.second.erased;
            if (!seen.erased)
                for (const std::string& arg : super.args) {
                    // Put in within type arguments too (Mapper<List<U>>), for the bounds
                    // that a generic method is compared by.
                    std::string carried;
                    std::size_t pos = 0;
                    if (!rewriteType(arg, pos, args, carried) || pos != arg.size())
                        carried = substitute(arg, args);
                    seen.args.push_back(carried);
                }
            next.emplace_back(super.name, seen);
        }
    }
    return views;
}

// The package part of an internal name ("" for the unnamed package).
std::string packageOf(const std::string& internalName) {
    const std::size_t slash = internalName.rfind('/');
    return slash == std::string::npos ? std::string() : internalName.substr(0, slash);
}

// Calls found(overridden) for every method of a supertype among views (an interface's, or a
// class's that viewerName's package may override) that m overrides with other parameters, seen
// from viewer.
template <class Found>
void eachOverridden(const std::map<std::string, TypeFacts>& types, const std::map<std::string, View>& views,
                    const MethodFacts& m, const std::string& viewerName, const TypeFacts& viewer, Found found) {
    for (const auto& seen : views) {
        const auto p = types.find(seen.first);
        if (p == types.end() || seen.second.erased)
            continue;
        const bool samePackage = packageOf(seen.first) == packageOf(viewerName);
        std::map<std::string, std::string> args;
        for (std::size_t i = 0; i < seen.second.args.size(); ++i)
            args[p->second.typeParameters[i]] = seen.second.args[i];
        for (const MethodFacts& overridden : p->second.methods)
            if ((samePackage || (overridden.flags & (ACC_PUBLIC | ACC_PROTECTED)) != 0) &&
                overridesWithOtherParameters(m, viewer, overridden, args))
                found(overridden);
    }
}

} // namespace

std::map<std::string, std::string> genericOverrides(const std::string& internalName, ClassLoadProblems& problems) {
    std::map<std::string, TypeFacts> types;
    std::deque<std::string> pending{internalName};
    while (!pending.empty() && types.size() < kMaxTypes) {
        const std::string name = pending.front();
        pending.pop_front();
        if (name.empty() || types.count(name) != 0)
            continue;
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, name, std::string(), problems);
        TypeFacts& facts = types[name];
        if (!tree)
            continue;
        facts = readFacts(ClassView(tree));
        for (const ClassType& super : facts.supers)
            pending.push_back(super.name);
    }

    std::map<std::string, std::string> overrides;
    for (const auto& viewer : types) {
        const TypeFacts& s = viewer.second;
        if (!s.isInterface || s.methods.empty())
            continue;
        const std::map<std::string, View> views = viewsFrom(types, viewer.first);
        for (const MethodFacts& m : s.methods)
            eachOverridden(types, views, m, viewer.first, s, [&](const MethodFacts& overridden) {
                overrides.emplace(overridden.name + overridden.descriptor, m.name + m.descriptor);
            });
    }
    // The class that implements or extends the type writes each method once, without type
    // parameters: that one method overrides every method of a generic supertype, an interface
    // or a class, whose erasure, the type arguments put in, is its own, also where a generic
    // redeclaration did not override it (One<String>'s T f(T) beside <R> String f(String)), or
    // where the type only inherits it (PutBase<String>'s put(T) beside its own put(String)). A
    // generic type is implemented raw, and its members erased, so nothing more is overridden
    // through it.
    const auto root = types.find(internalName);
    if (root != types.end() && root->second.typeParameters.empty()) {
        const std::map<std::string, View> views = viewsFrom(types, internalName);
        std::set<std::string> written;
        for (const auto& type : types)
            for (const MethodFacts& declared : type.second.methods) {
                if (!written.insert(declared.name + declared.descriptor).second)
                    continue;
                MethodFacts m = declared;
                m.signature.clear();
                eachOverridden(types, views, m, internalName, root->second, [&](const MethodFacts& overridden) {
                    overrides.emplace(overridden.name + overridden.descriptor, m.name + m.descriptor);
                });
            }
    }
    // An overriding method overridden again: the last one answers for all.
    for (auto& o : overrides)
        for (int step = 0; step < 64; ++step) {
            const auto further = overrides.find(o.second);
            if (further == overrides.end() || further->second == o.first)
                break;
            o.second = further->second;
        }
    return overrides;
}
