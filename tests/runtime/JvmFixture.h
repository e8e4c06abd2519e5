// Helpers shared by the tests that run with a virtual machine.
#pragma once
#include <string>

#include "JNIHelpers.h"

namespace rt {

inline std::string narrow(const jni_helpers::CSmartString& s) { return static_cast<const char*>(s); }

// A class by name as a global reference held for the test.
inline JObject_t findClass(const char* name) {
    jclass local = jni_helpers::JNIEnvHelper::FindClass(name);
    JObject_t held(local);
    jni_helpers::JNIEnvHelper::DeleteLocalRef(local);
    return held;
}

inline jclass asClass(const JObject_t& o) { return static_cast<jclass>(static_cast<jobject>(o)); }

// The text of a Java string result; deletes the local reference.
inline std::string text(jobject s) {
    jni_helpers::JStringHelper h(s);
    jni_helpers::JNIEnvHelper::DeleteLocalRef(s);
    return narrow(h.getString());
}

} // namespace rt
