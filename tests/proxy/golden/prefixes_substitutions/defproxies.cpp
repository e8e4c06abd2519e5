/*
 * Defines the JObject_t-converting constructor and jobject assignment of the Class and Object
 * wrappers; this macro stops the header from also including the proxy headers.
 */
#define NUVIX_DEFPROXIES_DECLARATIONS_ONLY
#include "defproxies.h"
#undef NUVIX_DEFPROXIES_DECLARATIONS_ONLY

using namespace ::jni_helpers;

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
