// The wizard's member descriptions, in the words of the type mapping.
#include "MemberDescriptions.hpp"

#include <antlr/ANTLRException.hpp>

#include "StringUtil.hpp"
#include "TypeMapping.hpp"

namespace {

// The access word comes first, and the method-only modifier words are appended to the same string
// in place.
std::string methodModifiers(std::uint16_t flags)
{
    std::string s = accessWord(flags);
    appendMethodModifierWords(s, flags);
    return s;
}

// Constructors and fields use this form. Besides the access word, only static and final are shown,
// in that order, so flags holding both give "static final ".
std::string otherModifiers(std::uint16_t flags)
{
    std::string s = accessWord(flags);
    if (flags & ACC_STATIC)
        s += "static ";
    if (flags & ACC_FINAL)
        s += "final ";
    return s;
}

// Parameters are named by position. Two parameters give "<first type> p0, <second type> p1", and a
// descriptor with none gives an empty string.
std::string describedParameters(const std::string& descriptor)
{
    std::vector<std::string> types = jmethodParams(descriptor);
    std::string out;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i != 0)
            out += ", ";
        out += types[i] + " p" + std::to_string(i);
    }
    return out;
}

// A member whose descriptor cannot be read (a damaged class file) is listed by its name and
// descriptor as they stand; generating its class fails and says why.
std::string undescribedMember(const std::string& modifiers, const std::string& name, const std::string& descriptor)
{
    return modifiers + name + " " + printableText(descriptor) + ";";
}

// Methods and natives share this. The whole text is built before anything is inserted, so a parse
// failure falls back to the raw name and descriptor. Only the result type has '$' turned into '.'.
void describeMethodSet(const ClassModel::MethodSet& set, std::map<std::string, MethodInfo>& out)
{
    out.clear();
    for (const MethodInfo& m : set) {
        std::string text;
        try {
            text = methodModifiers(m.accessFlags) + replaceChar(jmethodType(m.getDescriptor()), '$', '.') + " " +
                   m.getName() + "(" + describedParameters(m.getDescriptor()) + ");";
        } catch (const antlr::ANTLRException&) {
            text = undescribedMember(methodModifiers(m.accessFlags), m.getName(), m.getDescriptor());
        }
        out[text] = m;
    }
}

} // namespace

void describeMethods(const ClassModel& model, std::map<std::string, MethodInfo>& out)
{
    describeMethodSet(model.methods(), out);
}

void describeNativeMethods(const ClassModel& model, std::map<std::string, MethodInfo>& out)
{
    describeMethodSet(model.nativeMethods(), out);
}

// Constructors are named after the model's class and have no result type, so they take the
// field-style modifiers rather than the method ones.
void describeConstructors(const ClassModel& model, std::map<std::string, MethodInfo>& out)
{
    out.clear();
    for (const MethodInfo& m : model.constructors()) {
        try {
            out[otherModifiers(m.accessFlags) + model.name() + "(" + describedParameters(m.getDescriptor()) + ");"] =
                m;
        } catch (const antlr::ANTLRException&) {
            out[undescribedMember(otherModifiers(m.accessFlags), model.name(), m.getDescriptor())] = m;
        }
    }
}

void describeFields(const ClassModel& model, std::map<std::string, FieldInfo>& out)
{
    out.clear();
    for (const FieldInfo& f : model.fields()) {
        if (ClassModel::isConstantField(f) || f.getName().find('$') != std::string::npos)
            continue;
        // A nested class type such as Outer$Inner is shown with a dot. Names holding '$' were
        // already skipped above.
        out[otherModifiers(f.accessFlags) + replaceChar(javaTypeName(f.getDescriptor()), '$', '.') + " " +
            f.getName() + ";"] = f;
    }
}

void describeConstants(const ClassModel& model, std::map<std::string, FieldInfo>& out)
{
    out.clear();
    for (const FieldInfo& f : model.fields()) {
        if (!model.isUsableConstantField(f))
            continue;
        // Constants keep their type name exactly as javaTypeName gives it, without the '$'
        // replacement that the fields list applies.
        out[otherModifiers(f.accessFlags) + javaTypeName(f.getDescriptor()) + " " + f.getName() + ";"] = f;
    }
}
