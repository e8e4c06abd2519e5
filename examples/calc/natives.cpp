// The C++ bodies of NativeMath's native methods, filled in where the generated skeleton asks.
#include "defproxies.h"

#include <cctype>
#include <string>

using CPP_Java_Brovan::com::example::calc::NativeMathJNIProxy;

// Multiplies in jint, so square(6) returns 36.
jint NativeMathJNIProxy::square(jint p0) { return p0 * p0; }

jint NativeMathJNIProxy::plus_one(jint p0) { return p0 + 1; }

::jni_helpers::JStringHelper NativeMathJNIProxy::shout(::jni_helpers::JStringHelper p0)
{
    // Copies the Java string's characters, upper-cases each and appends "!", so "hi" comes back as
    // "HI!".
    std::string s = static_cast<const char*>(p0.getString());
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ::jni_helpers::JStringHelper((s + "!").c_str());
}

CPP_Java_Brovan::JDoubleArray1D NativeMathJNIProxy::scale(CPP_Java_Brovan::JDoubleArray1D p0, jdouble p1)
{
    // Copies the array into a vector, scales every element and builds a new Java array from it, so
    // {1.5, 2} scaled by 2 gives {3, 4}.
    std::vector<jdouble> values = ::jni_helpers::JDoubleArray(p0).getValues();
    for (jdouble& v : values)
        v *= p1;
    return CPP_Java_Brovan::JDoubleArray1D(::jni_helpers::JDoubleArray(values));
}
