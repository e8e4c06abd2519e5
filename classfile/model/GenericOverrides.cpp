#include "GenericOverrides.hpp"

#include <cstring>
#include <deque>
#include <vector>

#include "ClassFileAST.hpp"
#include "ClassFileConstants.hpp"
#include "ClassFileTokenTypes.hpp"

namespace {

typedef ClassFileTokenTypes T;

constexpr std::uint16_t kBridge = 0x0040;
constexpr std::uint16_t kSynthetic = 0x1000;
// Bounds for what class files say: more types than any real hierarchy, deeper type variables.
constexpr std::size_t kMaxTypes = 1024;
constexpr int kMaxBoundDepth = 16;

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

// "<" name ":" bounds ... ">" at pos, when there; each parameter's name and first bound.
bool readTypeParameters(const std::string& s, std::size_t& pos, TypeFacts* facts) {
    if (pos >= s.size() || s[pos] != '<')
        return true;
    ++pos;
    while (pos < s.size() && s[pos] != '>') {
        const std::size_t colon = s.find(':', pos);
        if (colon == std::string::npos || colon == pos)
            return false;
        const std::string name = s.substr(pos, colon - pos);
        pos = colon;
        std::string first;
        while (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (pos < s.size() && s[pos] == ':')
                continue; // no class bound; an interface bound follows
            const std::string bound = readType(s, pos);
            if (bound.empty())
                return false;
            if (first.empty())
                first = bound;
        }
        if (facts != nullptr) {
            facts->typeParameters.push_back(name);
            facts->bounds[name] = first;
        }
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
    if (type.empty() || depth > kMaxBoundDepth)
        return std::string();
    if (type[0] == '[') {
        const std::string element = erase(type.substr(1), bounds, depth);
        return element.empty() ? std::string() : "[" + element;
    }
    if (type[0] == 'L') {
        ClassType c;
        return readClassType(type, c) ? "L" + c.name + ";" : std::string();
    }
    if (type[0] == 'T') {
        const auto bound = bounds.find(type.substr(1, type.size() - 2));
        if (bound == bounds.end() || bound->second.empty())
            return std::string();
        return erase(bound->second, bounds, depth + 1);
    }
    return type.size() == 1 ? type : std::string();
}

// The parameters of a method signature or descriptor without type parameters of its own, and
// its result; false for one that has them or cannot be read.
bool readMethod(const std::string& s, std::vector<std::string>& params, std::string& result) {
    params.clear();
    if (s.empty() || s[0] != '(')
        return false;
    std::size_t pos = 1;
    while (pos < s.size() && s[pos] != ')') {
        const std::string type = readType(s, pos);
        if (type.empty())
            return false;
        params.push_back(type);
    }
    if (pos >= s.size())
        return false;
    ++pos;
    result = readType(s, pos);
    return !result.empty();
}

// A constant-pool reader over a parsed tree: entry i is the pool node's child i - 1.
class Pool {
public:
    explicit Pool(const antlr::RefAST& poolNode) {
        for (antlr::RefAST e = poolNode ? poolNode->getFirstChild() : antlr::nullAST; e; e = e->getNextSibling())
            entries.push_back(e);
    }
    std::string utf8(unsigned index) const {
        if (index == 0 || index > entries.size())
            return std::string();
        const StringAST* s = dynamic_cast<const StringAST*>(entries[index - 1].get());
        return s != nullptr && s->getType() == T::CONSTANT_UTF8 ? s->getValue() : std::string();
    }
    std::string className(const antlr::RefAST& info) const {
        const ShortAST* index = dynamic_cast<const ShortAST*>(info.get());
        if (index == nullptr || index->getValue() == 0 || index->getValue() > entries.size())
            return std::string();
        const ShortAST* cls = dynamic_cast<const ShortAST*>(entries[index->getValue() - 1u].get());
        return cls != nullptr && cls->getType() == T::CONSTANT_CLASS ? utf8(cls->getValue()) : std::string();
    }

private:
    std::vector<antlr::RefAST> entries;
};

unsigned shortOf(const antlr::RefAST& node) {
    const ShortAST* s = dynamic_cast<const ShortAST*>(node.get());
    return s != nullptr ? s->getValue() : 0u;
}

// The text of the Signature attribute among the children of an attribute list; empty when none.
std::string signatureIn(const antlr::RefAST& attributes, const Pool& pool) {
    for (antlr::RefAST length = attributes ? attributes->getFirstChild() : antlr::nullAST; length;
         length = length->getNextSibling()) {
        const antlr::RefAST attribute = length->getFirstChild();
        if (attribute && attribute->getType() == T::ATTR_SIGNATURE)
            return pool.utf8(shortOf(attribute->getFirstChild()));
    }
    return std::string();
}

TypeFacts readFacts(const antlr::RefAST& tree) {
    TypeFacts facts;
    antlr::RefAST poolNode, header, methods, attributes;
    for (antlr::RefAST top = tree; top; top = top->getNextSibling()) {
        switch (top->getType()) {
        case T::CONSTANT_POOL: poolNode = top; break;
        case T::THIS_CLASS: case T::THIS_INTERFACE: header = top; break;
        case T::METHODS: methods = top; break;
        case T::ATTRIBUTES: attributes = top; break;
        default: break;
        }
    }
    const Pool pool(poolNode);
    if (header) {
        facts.isInterface = header->getType() == T::THIS_INTERFACE;
        for (antlr::RefAST part = header->getFirstChild(); part; part = part->getNextSibling())
            if (part->getType() == T::EXTENDS || part->getType() == T::IMPLEMENTS)
                for (antlr::RefAST info = part->getFirstChild(); info; info = info->getNextSibling()) {
                    ClassType raw;
                    raw.name = pool.className(info);
                    if (!raw.name.empty())
                        facts.supers.push_back(raw);
                }
    }
    // A generic signature that reads whole names the supertypes with their type arguments.
    const std::string signature = signatureIn(attributes, pool);
    if (!signature.empty()) {
        TypeFacts generic;
        std::size_t pos = 0;
        bool whole = readTypeParameters(signature, pos, &generic);
        while (whole && pos < signature.size()) {
            ClassType super;
            whole = readClassType(readType(signature, pos), super);
            generic.supers.push_back(super);
        }
        if (whole) {
            facts.bounds = generic.bounds;
            facts.typeParameters = generic.typeParameters;
            facts.supers = generic.supers;
        }
    }
    for (antlr::RefAST m = methods ? methods->getFirstChild() : antlr::nullAST; m; m = m->getNextSibling()) {
        if (m->getType() != T::METHOD_INFO)
            continue;
        MethodFacts method;
        for (antlr::RefAST part = m->getFirstChild(); part; part = part->getNextSibling()) {
            switch (part->getType()) {
            case T::ACCESS_FLAGS: method.flags = static_cast<std::uint16_t>(shortOf(part)); break;
            case T::NAME: method.name = pool.utf8(shortOf(part)); break;
            case T::SIGNATURE: method.descriptor = pool.utf8(shortOf(part)); break;
            case T::METHOD_ATTRIBUTES: method.signature = signatureIn(part, pool); break;
            default: break;
            }
        }
        const bool instance = (method.flags & (ACC_STATIC | ACC_PRIVATE | kBridge | kSynthetic)) == 0;
        if (instance && !method.name.empty() && method.name[0] != '<' && !method.descriptor.empty())
            facts.methods.push_back(method);
    }
    return facts;
}

bool isReference(const std::string& type) { return !type.empty() && (type[0] == 'L' || type[0] == '['); }

// Results that a bridge may return as the method it calls returns them.
bool compatibleResults(const std::string& overridden, const std::string& overriding) {
    return overridden == overriding || (isReference(overridden) && isReference(overriding));
}

struct View {
    std::vector<std::string> args; // the supertype's type arguments in the viewer's variables
    bool erased = false;           // reached through a generic type used raw: members erased
};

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
        facts = readFacts(tree);
        for (const ClassType& super : facts.supers)
            pending.push_back(super.name);
    }

    std::map<std::string, std::string> overrides;
    for (const auto& viewer : types) {
        const TypeFacts& s = viewer.second;
        if (!s.isInterface || s.methods.empty())
            continue;
        // Every supertype as this interface sees it, its type arguments carried down.
        std::map<std::string, View> views;
        std::deque<std::pair<std::string, View>> next;
        for (const ClassType& super : s.supers)
            next.emplace_back(super.name, View{super.args, false});
        while (!next.empty()) {
            std::pair<std::string, View> item = next.front();
            next.pop_front();
            if (item.first == viewer.first || views.count(item.first) != 0)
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
                    for (const std::string& arg : super.args)
                        seen.args.push_back(substitute(arg, args));
                next.emplace_back(super.name, seen);
            }
        }
        for (const MethodFacts& m : s.methods) {
            std::vector<std::string> params;
            std::string result;
            if (!readMethod(m.descriptor, params, result))
                continue;
            for (const auto& seen : views) {
                const auto p = types.find(seen.first);
                if (p == types.end() || !p->second.isInterface || seen.second.erased)
                    continue;
                std::map<std::string, std::string> args;
                for (std::size_t i = 0; i < seen.second.args.size(); ++i)
                    args[p->second.typeParameters[i]] = seen.second.args[i];
                for (const MethodFacts& overridden : p->second.methods) {
                    if (overridden.name != m.name || overridden.descriptor == m.descriptor)
                        continue;
                    std::vector<std::string> superParams, declaredParams;
                    std::string superResult, declaredResult;
                    if (!readMethod(overridden.descriptor, superParams, superResult) ||
                        superParams.size() != params.size() || superParams == params ||
                        !compatibleResults(superResult, result))
                        continue;
                    // A generic method (its signature begins with "<") is left alone.
                    const std::string& generic = overridden.signature.empty() ? overridden.descriptor : overridden.signature;
                    if (!readMethod(generic, declaredParams, declaredResult) || declaredParams.size() != params.size())
                        continue;
                    bool same = true;
                    for (std::size_t i = 0; same && i < params.size(); ++i)
                        same = erase(substitute(declaredParams[i], args), s.bounds) == params[i];
                    if (same)
                        overrides.emplace(overridden.name + overridden.descriptor, m.name + m.descriptor);
                }
            }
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
