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

// A weak reference to what a reference names, to tell later whether the object is still held.
inline jweak watch(jobject ref) { return jni_helpers::JNIEnvHelper::NewWeakGlobalRef(ref); }

// True once the object that a weak reference watches was collected, which shows that no strong
// reference to it is left (a deleted reference itself may not be passed to JNI any more).
// Deletes the weak reference. Asks for a collection several times: System.gc() is a request.
inline bool collected(jweak weak) {
    using H = jni_helpers::JNIEnvHelper;
    jclass system = H::FindClass("java/lang/System");
    jmethodID gc = H::GetStaticMethodID(system, "gc", "()V");
    for (int i = 0; i < 20 && !H::IsSameObject(weak, nullptr); ++i) H::CallStaticVoidMethod(system, gc);
    H::DeleteLocalRef(system);
    const bool gone = H::IsSameObject(weak, nullptr);
    H::DeleteWeakGlobalRef(weak);
    return gone;
}

// A new rtfix.Fixture held by nothing but the JObject_t answered.
inline JObject_t freshFixture() {
    using H = jni_helpers::JNIEnvHelper;
    jclass cls = H::FindClass("rtfix/Fixture");
    jobject local = H::NewObject(cls, H::GetMethodID(cls, "<init>", "()V"));
    JObject_t held(local);
    H::DeleteLocalRef(local);
    H::DeleteLocalRef(cls);
    return held;
}

} // namespace rt
