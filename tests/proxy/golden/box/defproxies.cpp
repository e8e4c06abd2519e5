/*
 * Supplies the out-of-line constructors and jobject assignment operators for the wrapper classes
 * declared in defproxies.h, none of which adds fields to JObject_t. Each wrapper is built from an
 * existing JObject_t by copying the base. Assigning a raw jobject hands it to the inherited Assign
 * and returns the wrapper. Defining NUVIX_DEFPROXIES_DECLARATIONS_ONLY around the include stops
 * the header from pulling in p_BoxJNIProxy.h, so only the class declarations are read here.
 */
#include "stdafx.h"
#define NUVIX_DEFPROXIES_DECLARATIONS_ONLY
#include "defproxies.h"
#undef NUVIX_DEFPROXIES_DECLARATIONS_ONLY

using namespace ::jni_helpers;

// Copies the JObject_t base as is; the constructor body itself does no check that the object has
// the wrapper's Java type.
CPP_Java_Brovan::JByteArray1D::JByteArray1D(const JObject_t& o):JObject_t(o){}
CPP_Java_Brovan::JByteArray1D& CPP_Java_Brovan::JByteArray1D::operator = (const jobject o) {
    // Assign on the base does the work, so the wrapper never touches the held reference itself;
    // every class below repeats this pattern.
    Assign(o);
    return *this;
}

CPP_Java_Brovan::JIntArray1D::JIntArray1D(const JObject_t& o):JObject_t(o){}
CPP_Java_Brovan::JIntArray1D& CPP_Java_Brovan::JIntArray1D::operator = (const jobject o) {
    Assign(o);
    return *this;
}

CPP_Java_Brovan::JIntArray2D::JIntArray2D(const JObject_t& o):JObject_t(o){}
CPP_Java_Brovan::JIntArray2D& CPP_Java_Brovan::JIntArray2D::operator = (const jobject o) {
    Assign(o);
    return *this;
}

CPP_Java_Brovan::java::lang::Class::Class(const JObject_t& o):JObject_t(o){}
CPP_Java_Brovan::java::lang::Class& CPP_Java_Brovan::java::lang::Class::operator = (const jobject o) {
    Assign(o);
    return *this;
}

CPP_Java_Brovan::java::lang::Object::Object(const JObject_t& o):JObject_t(o){}
CPP_Java_Brovan::java::lang::Object& CPP_Java_Brovan::java::lang::Object::operator = (const jobject o) {
    Assign(o);
    return *this;
}

CPP_Java_Brovan::java::lang::ObjectArray1D::ObjectArray1D(const JObject_t& o):JObject_t(o){}
CPP_Java_Brovan::java::lang::ObjectArray1D& CPP_Java_Brovan::java::lang::ObjectArray1D::operator = (const jobject o) {
    Assign(o);
    return *this;
}

CPP_Java_Brovan::java::lang::StringArray1D::StringArray1D(const JObject_t& o):JObject_t(o){}
CPP_Java_Brovan::java::lang::StringArray1D& CPP_Java_Brovan::java::lang::StringArray1D::operator = (const jobject o) {
    Assign(o);
    return *this;
}

CPP_Java_Brovan::java::lang::StringArray2D::StringArray2D(const JObject_t& o):JObject_t(o){}
CPP_Java_Brovan::java::lang::StringArray2D& CPP_Java_Brovan::java::lang::StringArray2D::operator = (const jobject o) {
    Assign(o);
    return *this;
}

CPP_Java_Brovan::java::util::List::List(const JObject_t& o):JObject_t(o){}
CPP_Java_Brovan::java::util::List& CPP_Java_Brovan::java::util::List::operator = (const jobject o) {
    Assign(o);
    return *this;
}

// Box is the type returned by BoxJNIProxy::make, and it carries only these same two members.
CPP_Java_Brovan::p::Box::Box(const JObject_t& o):JObject_t(o){}
CPP_Java_Brovan::p::Box& CPP_Java_Brovan::p::Box::operator = (const jobject o) {
    Assign(o);
    return *this;
}
