// Wrappers over the JNI function table: each takes the calling thread's environment and
// passes its arguments on; the calls that can raise Java exceptions convert them.
#include "Internal.h"

namespace jni_helpers {

using detail::acquire;
using detail::check;

// A wrapper that only forwards.
#define FORWARD(Result, Name, Params, Args) \
    Result JNIEnvHelper::Name Params { return acquire()->Name Args; }
// A wrapper that converts a pending Java exception after the call.
#define CHECKED(Result, Name, Params, Args) \
    Result JNIEnvHelper::Name Params {      \
        JNIEnv* env = acquire();            \
        Result r = env->Name Args;          \
        check(env);                         \
        return r;                           \
    }
// The same for a call answering an object, which is remembered as answered with nothing pending:
// a holder made for it next skips its own check (generated code wraps what it gets at once).
#define CHECKED_OBJECT(Result, Name, Params, Args) \
    Result JNIEnvHelper::Name Params {             \
        JNIEnv* env = acquire();                   \
        Result r = env->Name Args;                 \
        check(env);                                \
        detail::noteChecked(r);                    \
        return r;                                  \
    }
// The form for calls with no result. The JNI call runs and check converts anything it left
// pending. Nothing is noted, because no object comes back.
#define CHECKED_VOID(Name, Params, Args) \
    void JNIEnvHelper::Name Params {     \
        JNIEnv* env = acquire();         \
        env->Name Args;                  \
        check(env);                      \
    }

namespace _proxyrt {

// Raises a Java NullPointerException and turns it into a C++ exception. Every path leaves by a
// throw, either from check or from the last statement.
void throwNullObject(JNIEnv* env) {
    // An exception that is already pending is converted first, so the new one is never raised on
    // top of it.
    detail::check(env);
    // If the class lookup fails, no NullPointerException is raised, and the lookup's own error is
    // what the next check finds.
    if (jclass npe = env->FindClass("java/lang/NullPointerException")) {
        // A null message makes ThrowNew build the exception with no detail message.
        env->ThrowNew(npe, nullptr);
        // The class reference is local and is needed only for ThrowNew, so it is released at once.
        // The pending exception does not depend on it.
        env->DeleteLocalRef(npe);
    }
    // Converts the exception just raised, or the lookup error if the class was not found.
    detail::check(env);
    // Reached only if check returned, which happens when neither the throw nor the lookup left
    // anything pending.
    throw JVMException(CSmartString("java.lang.NullPointerException"));
}

// Behaves like throwNullObject, but whatever that throws is caught and handed to rethrowFrom with
// member. The call sits inside the catch handler, so the caught exception is still the current one
// there.
void throwNullObjectFrom(JNIEnv* env, const char* member) {
    try {
        throwNullObject(env);
    } catch (...) {
        rethrowFrom(member);
    }
}

} // namespace _proxyrt

// A version query cannot raise a Java exception, so this forwards with no check.
jint JNIEnvHelper::GetVersion() { return acquire()->GetVersion(); }

// Unchecked. On failure the null result comes back with the JVM's error still pending, for the
// caller to test. The by-value name lives for the whole call, so the pointer cast from it stays
// valid until the JNI call returns.
jclass JNIEnvHelper::DefineClass(CSmartString name, jobject loader, const jbyte* buf, jsize len) {
    return acquire()->DefineClass(static_cast<const char*>(name), loader, buf, len);
}

// Also unchecked. ThrowNew(msg, className) below relies on a failed lookup returning null with its
// error left pending.
jclass JNIEnvHelper::FindClass(CSmartString name) {
    return acquire()->FindClass(static_cast<const char*>(name));
}

// Method and field ids are checked but not noted, since they are not references. The wrappers that
// answer a reflected object or a superclass are noted as well. A null superclass with nothing
// pending is an ordinary answer that passes straight through.
CHECKED(jmethodID, FromReflectedMethod, (jobject method), (method))
CHECKED(jfieldID, FromReflectedField, (jobject field), (field))
CHECKED_OBJECT(jobject, ToReflectedMethod, (jclass cls, jmethodID id, jboolean isStatic), (cls, id, isStatic))
CHECKED_OBJECT(jclass, GetSuperclass, (jclass sub), (sub))
CHECKED(jboolean, IsAssignableFrom, (jclass sub, jclass sup), (sub, sup))
CHECKED_OBJECT(jobject, ToReflectedField, (jclass cls, jfieldID id, jboolean isStatic), (cls, id, isStatic))
FORWARD(jint, Throw, (jthrowable obj), (obj))

jint JNIEnvHelper::ThrowNew(jclass clazz, CSmartString msg) {
    // Left unchecked so that the exception it raises stays pending. A check after it would convert
    // that exception straight away.
    return acquire()->ThrowNew(clazz, static_cast<const char*>(msg));
}

// The message comes first and the class name second, the reverse of the other overload's order.
// For example, ThrowNew("bad state", "java/lang/IllegalStateException") looks the class up through
// the unchecked FindClass, raises it with that message and returns the JNI status.
jint JNIEnvHelper::ThrowNew(CSmartString msg, CSmartString className) {
    jclass cls = FindClass(className);
    // Without the class its lookup error is what stays pending.
    if (!cls) return JNI_ERR;
    // Delegates to the jclass overload. Its status, JNI_OK on success, is kept so it can be
    // returned after the class reference is released.
    const jint r = ThrowNew(cls, msg);
    // JNI allows releasing local references while an exception is pending, so the exception just
    // raised survives this.
    DeleteLocalRef(cls);
    return r;
}

// The calls from here to FatalError inspect, print or clear the pending exception, or end the
// process. None of them runs check, which would convert the very exception they act on.
FORWARD(jthrowable, ExceptionOccurred, (), ())
void JNIEnvHelper::ExceptionDescribe() { acquire()->ExceptionDescribe(); }
void JNIEnvHelper::ExceptionClear() { acquire()->ExceptionClear(); }
void JNIEnvHelper::FatalError(CSmartString msg) { acquire()->FatalError(static_cast<const char*>(msg)); }
// Frame and reference calls forward with no check. PushLocalFrame reports failure through a
// negative status with the error left pending.
FORWARD(jint, PushLocalFrame, (jint capacity), (capacity))
FORWARD(jobject, PopLocalFrame, (jobject result), (result))
FORWARD(jobject, NewGlobalRef, (jobject lobj), (lobj))

void JNIEnvHelper::DeleteGlobalRef(jobject gref) {
    // If acquiring the environment throws EnvironmentNotInitializedException, releasing the global
    // reference quietly does nothing. Only that exception is swallowed; any other one still leaves
    // the method.
    try {
        acquire()->DeleteGlobalRef(gref);
    } catch (const EnvironmentNotInitializedException&) {
        // No virtual machine to return the reference to.
    }
}

// Unlike DeleteGlobalRef, a failure to acquire the environment here propagates to the caller.
void JNIEnvHelper::DeleteLocalRef(jobject obj) { acquire()->DeleteLocalRef(obj); }
// Identity, reference and allocation calls pass through unchecked. AllocObject therefore returns a
// failed allocation as null with the error pending, and its result is not noted.
FORWARD(jboolean, IsSameObject, (jobject a, jobject b), (a, b))
FORWARD(jobject, NewLocalRef, (jobject ref), (ref))
FORWARD(jint, EnsureLocalCapacity, (jint capacity), (capacity))
FORWARD(jobject, AllocObject, (jclass clazz), (clazz))

jobject JNIEnvHelper::NewObject(jclass clazz, jmethodID methodID, ...) {
    // Each variadic wrapper follows one shape: start the argument list, hand it to the V wrapper,
    // then end it on both the normal and the exception path. The V wrapper's check can throw, and
    // va_start must be paired with va_end before the function is left. Checking and noting happen
    // inside the V wrapper, not here.
    va_list args;
    va_start(args, methodID);
    try {
        // NewObjectV is checked and noted, so the object returned here has already been through
        // both steps.
        jobject r = NewObjectV(clazz, methodID, args);
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        // Rethrows the same exception object once the list has been ended.
        throw;
    }
}
// NewObjectV and NewObjectA check and note their result; AllocObject above does neither.
CHECKED_OBJECT(jobject, NewObjectV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED_OBJECT(jobject, NewObjectA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
FORWARD(jclass, GetObjectClass, (jobject obj), (obj))

jboolean JNIEnvHelper::IsInstanceOf(const JObject_t& obj, jclass clazz) {
    // The conversion yields the held reference. When it is null, the reference from unheld() is
    // used instead.
    jobject ref = static_cast<jobject>(obj);
    if (!ref) ref = obj.unheld();
    JNIEnv* env = acquire();
    // Unchecked. JNI answers true for a null reference, so a null from both sources tests as an
    // instance of any class.
    return env->IsInstanceOf(ref, clazz);
}

// Checked, unlike GetFieldID and the static lookups below. A missing method makes JNI return null
// with NoSuchMethodError pending, which check converts here. The id is not noted, since it is not
// a reference.
jmethodID JNIEnvHelper::GetMethodID(jclass clazz, CSmartString name, CSmartString sig) {
    JNIEnv* env = acquire();
    jmethodID r = env->GetMethodID(clazz, static_cast<const char*>(name), static_cast<const char*>(sig));
    check(env);
    return r;
}
// Goes through CallObjectMethodV, which checks and notes the result before it comes back here. The
// static_cast leaves a jobject unchanged.
jobject JNIEnvHelper::CallObjectMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jobject r = static_cast<jobject>(CallObjectMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
// The V and A forms share the CHECKED_OBJECT shape. An exception thrown by the Java method is
// converted by check, and a returned reference is noted.
CHECKED_OBJECT(jobject, CallObjectMethodV, (jobject obj, jmethodID methodID, va_list args), (obj, methodID, args))
CHECKED_OBJECT(jobject, CallObjectMethodA, (jobject obj, jmethodID methodID, const jvalue* args), (obj, methodID, args))
jobject JNIEnvHelper::CallNonvirtualObjectMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jobject r = static_cast<jobject>(CallNonvirtualObjectMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED_OBJECT(jobject, CallNonvirtualObjectMethodV, (jobject obj, jclass clazz, jmethodID methodID, va_list args), (obj, clazz, methodID, args))
CHECKED_OBJECT(jobject, CallNonvirtualObjectMethodA, (jobject obj, jclass clazz, jmethodID methodID, const jvalue* args), (obj, clazz, methodID, args))
jobject JNIEnvHelper::CallStaticObjectMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jobject r = static_cast<jobject>(CallStaticObjectMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED_OBJECT(jobject, CallStaticObjectMethodV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED_OBJECT(jobject, CallStaticObjectMethodA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
jboolean JNIEnvHelper::CallBooleanMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jboolean r = static_cast<jboolean>(CallBooleanMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
// If the Java method throws, check converts the exception, and the value JNI returned alongside it
// never reaches the caller.
CHECKED(jboolean, CallBooleanMethodV, (jobject obj, jmethodID methodID, va_list args), (obj, methodID, args))
CHECKED(jboolean, CallBooleanMethodA, (jobject obj, jmethodID methodID, const jvalue* args), (obj, methodID, args))
jboolean JNIEnvHelper::CallNonvirtualBooleanMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jboolean r = static_cast<jboolean>(CallNonvirtualBooleanMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jboolean, CallNonvirtualBooleanMethodV, (jobject obj, jclass clazz, jmethodID methodID, va_list args), (obj, clazz, methodID, args))
CHECKED(jboolean, CallNonvirtualBooleanMethodA, (jobject obj, jclass clazz, jmethodID methodID, const jvalue* args), (obj, clazz, methodID, args))
jboolean JNIEnvHelper::CallStaticBooleanMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jboolean r = static_cast<jboolean>(CallStaticBooleanMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jboolean, CallStaticBooleanMethodV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED(jboolean, CallStaticBooleanMethodA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
jbyte JNIEnvHelper::CallByteMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jbyte r = static_cast<jbyte>(CallByteMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jbyte, CallByteMethodV, (jobject obj, jmethodID methodID, va_list args), (obj, methodID, args))
CHECKED(jbyte, CallByteMethodA, (jobject obj, jmethodID methodID, const jvalue* args), (obj, methodID, args))
jbyte JNIEnvHelper::CallNonvirtualByteMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        // The nonvirtual variants pass clazz through unchanged to the matching V wrapper; no
        // wrapper here checks that the object is an instance of it.
        jbyte r = static_cast<jbyte>(CallNonvirtualByteMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jbyte, CallNonvirtualByteMethodV, (jobject obj, jclass clazz, jmethodID methodID, va_list args), (obj, clazz, methodID, args))
CHECKED(jbyte, CallNonvirtualByteMethodA, (jobject obj, jclass clazz, jmethodID methodID, const jvalue* args), (obj, clazz, methodID, args))
jbyte JNIEnvHelper::CallStaticByteMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jbyte r = static_cast<jbyte>(CallStaticByteMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jbyte, CallStaticByteMethodV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED(jbyte, CallStaticByteMethodA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
jchar JNIEnvHelper::CallCharMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jchar r = static_cast<jchar>(CallCharMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jchar, CallCharMethodV, (jobject obj, jmethodID methodID, va_list args), (obj, methodID, args))
CHECKED(jchar, CallCharMethodA, (jobject obj, jmethodID methodID, const jvalue* args), (obj, methodID, args))
jchar JNIEnvHelper::CallNonvirtualCharMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jchar r = static_cast<jchar>(CallNonvirtualCharMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jchar, CallNonvirtualCharMethodV, (jobject obj, jclass clazz, jmethodID methodID, va_list args), (obj, clazz, methodID, args))
CHECKED(jchar, CallNonvirtualCharMethodA, (jobject obj, jclass clazz, jmethodID methodID, const jvalue* args), (obj, clazz, methodID, args))
jchar JNIEnvHelper::CallStaticCharMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jchar r = static_cast<jchar>(CallStaticCharMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jchar, CallStaticCharMethodV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED(jchar, CallStaticCharMethodA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
jshort JNIEnvHelper::CallShortMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jshort r = static_cast<jshort>(CallShortMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jshort, CallShortMethodV, (jobject obj, jmethodID methodID, va_list args), (obj, methodID, args))
CHECKED(jshort, CallShortMethodA, (jobject obj, jmethodID methodID, const jvalue* args), (obj, methodID, args))
jshort JNIEnvHelper::CallNonvirtualShortMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jshort r = static_cast<jshort>(CallNonvirtualShortMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jshort, CallNonvirtualShortMethodV, (jobject obj, jclass clazz, jmethodID methodID, va_list args), (obj, clazz, methodID, args))
CHECKED(jshort, CallNonvirtualShortMethodA, (jobject obj, jclass clazz, jmethodID methodID, const jvalue* args), (obj, clazz, methodID, args))
jshort JNIEnvHelper::CallStaticShortMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jshort r = static_cast<jshort>(CallStaticShortMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jshort, CallStaticShortMethodV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED(jshort, CallStaticShortMethodA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
jint JNIEnvHelper::CallIntMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jint r = static_cast<jint>(CallIntMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jint, CallIntMethodV, (jobject obj, jmethodID methodID, va_list args), (obj, methodID, args))
CHECKED(jint, CallIntMethodA, (jobject obj, jmethodID methodID, const jvalue* args), (obj, methodID, args))
jint JNIEnvHelper::CallNonvirtualIntMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jint r = static_cast<jint>(CallNonvirtualIntMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jint, CallNonvirtualIntMethodV, (jobject obj, jclass clazz, jmethodID methodID, va_list args), (obj, clazz, methodID, args))
CHECKED(jint, CallNonvirtualIntMethodA, (jobject obj, jclass clazz, jmethodID methodID, const jvalue* args), (obj, clazz, methodID, args))
jint JNIEnvHelper::CallStaticIntMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jint r = static_cast<jint>(CallStaticIntMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jint, CallStaticIntMethodV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED(jint, CallStaticIntMethodA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
jlong JNIEnvHelper::CallLongMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jlong r = static_cast<jlong>(CallLongMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jlong, CallLongMethodV, (jobject obj, jmethodID methodID, va_list args), (obj, methodID, args))
CHECKED(jlong, CallLongMethodA, (jobject obj, jmethodID methodID, const jvalue* args), (obj, methodID, args))
jlong JNIEnvHelper::CallNonvirtualLongMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jlong r = static_cast<jlong>(CallNonvirtualLongMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jlong, CallNonvirtualLongMethodV, (jobject obj, jclass clazz, jmethodID methodID, va_list args), (obj, clazz, methodID, args))
CHECKED(jlong, CallNonvirtualLongMethodA, (jobject obj, jclass clazz, jmethodID methodID, const jvalue* args), (obj, clazz, methodID, args))
jlong JNIEnvHelper::CallStaticLongMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jlong r = static_cast<jlong>(CallStaticLongMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jlong, CallStaticLongMethodV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED(jlong, CallStaticLongMethodA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
jfloat JNIEnvHelper::CallFloatMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jfloat r = static_cast<jfloat>(CallFloatMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jfloat, CallFloatMethodV, (jobject obj, jmethodID methodID, va_list args), (obj, methodID, args))
CHECKED(jfloat, CallFloatMethodA, (jobject obj, jmethodID methodID, const jvalue* args), (obj, methodID, args))
jfloat JNIEnvHelper::CallNonvirtualFloatMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jfloat r = static_cast<jfloat>(CallNonvirtualFloatMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jfloat, CallNonvirtualFloatMethodV, (jobject obj, jclass clazz, jmethodID methodID, va_list args), (obj, clazz, methodID, args))
CHECKED(jfloat, CallNonvirtualFloatMethodA, (jobject obj, jclass clazz, jmethodID methodID, const jvalue* args), (obj, clazz, methodID, args))
jfloat JNIEnvHelper::CallStaticFloatMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jfloat r = static_cast<jfloat>(CallStaticFloatMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jfloat, CallStaticFloatMethodV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED(jfloat, CallStaticFloatMethodA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
jdouble JNIEnvHelper::CallDoubleMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jdouble r = static_cast<jdouble>(CallDoubleMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jdouble, CallDoubleMethodV, (jobject obj, jmethodID methodID, va_list args), (obj, methodID, args))
CHECKED(jdouble, CallDoubleMethodA, (jobject obj, jmethodID methodID, const jvalue* args), (obj, methodID, args))
jdouble JNIEnvHelper::CallNonvirtualDoubleMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jdouble r = static_cast<jdouble>(CallNonvirtualDoubleMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jdouble, CallNonvirtualDoubleMethodV, (jobject obj, jclass clazz, jmethodID methodID, va_list args), (obj, clazz, methodID, args))
CHECKED(jdouble, CallNonvirtualDoubleMethodA, (jobject obj, jclass clazz, jmethodID methodID, const jvalue* args), (obj, clazz, methodID, args))
jdouble JNIEnvHelper::CallStaticDoubleMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jdouble r = static_cast<jdouble>(CallStaticDoubleMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
CHECKED(jdouble, CallStaticDoubleMethodV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED(jdouble, CallStaticDoubleMethodA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
void JNIEnvHelper::CallVoidMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        CallVoidMethodV(obj, methodID, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}
// CHECKED_VOID only converts exceptions; there is no result to note.
CHECKED_VOID(CallVoidMethodV, (jobject obj, jmethodID methodID, va_list args), (obj, methodID, args))
CHECKED_VOID(CallVoidMethodA, (jobject obj, jmethodID methodID, const jvalue* args), (obj, methodID, args))
void JNIEnvHelper::CallNonvirtualVoidMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        CallNonvirtualVoidMethodV(obj, clazz, methodID, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}
CHECKED_VOID(CallNonvirtualVoidMethodV, (jobject obj, jclass clazz, jmethodID methodID, va_list args), (obj, clazz, methodID, args))
CHECKED_VOID(CallNonvirtualVoidMethodA, (jobject obj, jclass clazz, jmethodID methodID, const jvalue* args), (obj, clazz, methodID, args))
void JNIEnvHelper::CallStaticVoidMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        CallStaticVoidMethodV(clazz, methodID, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}
CHECKED_VOID(CallStaticVoidMethodV, (jclass clazz, jmethodID methodID, va_list args), (clazz, methodID, args))
CHECKED_VOID(CallStaticVoidMethodA, (jclass clazz, jmethodID methodID, const jvalue* args), (clazz, methodID, args))
jclass JNIEnvHelper::CallClassMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jclass r = static_cast<jclass>(CallObjectMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
// The same shape, narrowing to jstring. A method that answers an object of another class still
// comes back typed as jstring.
jstring JNIEnvHelper::CallStringMethod(jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jstring r = static_cast<jstring>(CallObjectMethodV(obj, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
// The nonvirtual form, routed through CallNonvirtualObjectMethodV so that the result is checked
// and noted before it is narrowed.
jclass JNIEnvHelper::CallNonvirtualClassMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jclass r = static_cast<jclass>(CallNonvirtualObjectMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
jstring JNIEnvHelper::CallNonvirtualStringMethod(jobject obj, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jstring r = static_cast<jstring>(CallNonvirtualObjectMethodV(obj, clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
// The static form, routed through CallStaticObjectMethodV with the same narrowing.
jclass JNIEnvHelper::CallStaticClassMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jclass r = static_cast<jclass>(CallStaticObjectMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}
jstring JNIEnvHelper::CallStaticStringMethod(jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    try {
        jstring r = static_cast<jstring>(CallStaticObjectMethodV(clazz, methodID, args));
        va_end(args);
        return r;
    } catch (...) {
        va_end(args);
        throw;
    }
}

// GetFieldID and both static lookups forward unchecked. A missing member comes back as null with
// the JVM's error still pending, which the caller must test for, unlike with GetMethodID.
jfieldID JNIEnvHelper::GetFieldID(jclass clazz, CSmartString name, CSmartString sig) {
    return acquire()->GetFieldID(clazz, static_cast<const char*>(name), static_cast<const char*>(sig));
}
jmethodID JNIEnvHelper::GetStaticMethodID(jclass clazz, CSmartString name, CSmartString sig) {
    return acquire()->GetStaticMethodID(clazz, static_cast<const char*>(name), static_cast<const char*>(sig));
}
jfieldID JNIEnvHelper::GetStaticFieldID(jclass clazz, CSmartString name, CSmartString sig) {
    return acquire()->GetStaticFieldID(clazz, static_cast<const char*>(name), static_cast<const char*>(sig));
}
// The field accessors are inline in the header. Programs built before that still call them here:
// taking their addresses makes the library keep one exported copy of each.
#define FIELD_FAMILY(Kind)                                                                      \
    reinterpret_cast<void (*)()>(&JNIEnvHelper::Get##Kind##Field),                              \
        reinterpret_cast<void (*)()>(&JNIEnvHelper::Set##Kind##Field),                          \
        reinterpret_cast<void (*)()>(&JNIEnvHelper::GetStatic##Kind##Field),                    \
        reinterpret_cast<void (*)()>(&JNIEnvHelper::SetStatic##Kind##Field)
// Nine kinds times four accessors gives thirty-six entries. Each accessor has its own signature,
// so each is cast to one shared function-pointer type only to fit the array, and the entries are
// never called. The gnu::used attribute keeps the otherwise unreferenced array, and with it the
// addresses, in the object.
[[gnu::used]] static void (*const fieldAccessors[])() = {FIELD_FAMILY(Object), FIELD_FAMILY(Boolean), FIELD_FAMILY(Byte),
                                                           FIELD_FAMILY(Char),   FIELD_FAMILY(Short),   FIELD_FAMILY(Int),
                                                           FIELD_FAMILY(Long),   FIELD_FAMILY(Float),   FIELD_FAMILY(Double)};
#undef FIELD_FAMILY

// The text's 16-bit view is passed as jchar, an unsigned 16-bit type, with length() as the count.
// JNI copies exactly that many units, so no terminator is read.
jstring JNIEnvHelper::NewString(CSmartString text) {
    return acquire()->NewString(static_cast<const jchar*>(static_cast<const unsigned short*>(text)),
                                static_cast<jsize>(text.length()));
}
// A null string answers 0 without calling acquire, so it needs no environment. GetStringChars
// answers nullptr in the same way and ReleaseStringChars skips null, so a Get and Release pair on
// null does nothing.
jsize JNIEnvHelper::GetStringLength(jstring str) { return str ? acquire()->GetStringLength(str) : 0; }
const jchar* JNIEnvHelper::GetStringChars(jstring str, jboolean* isCopy) {
    return str ? acquire()->GetStringChars(str, isCopy) : nullptr;
}
void JNIEnvHelper::ReleaseStringChars(jstring str, const jchar* chars) {
    if (str) acquire()->ReleaseStringChars(str, chars);
}
// Passed through unchecked. A failure comes back as null with the error still pending.
FORWARD(jstring, NewStringUTF, (const char* utf), (utf))
jsize JNIEnvHelper::GetStringUTFLength(jstring str) { return str ? acquire()->GetStringUTFLength(str) : 0; }
// The UTF variants keep the same null rules as the UTF-16 ones above, again without acquiring an
// environment for null.
const char* JNIEnvHelper::GetStringUTFChars(jstring str, jboolean* isCopy) {
    return str ? acquire()->GetStringUTFChars(str, isCopy) : nullptr;
}
void JNIEnvHelper::ReleaseStringUTFChars(jstring str, const char* chars) {
    if (str) acquire()->ReleaseStringUTFChars(str, chars);
}

// Array length and element access forward unchecked. An index outside 0 to length minus 1 gives
// null back with ArrayIndexOutOfBoundsException pending instead of throwing here.
FORWARD(jsize, GetArrayLength, (jarray array), (array))
CHECKED_OBJECT(jobjectArray, NewObjectArray, (jsize len, jclass clazz, jobject init), (len, clazz, init))
FORWARD(jobject, GetObjectArrayElement, (jobjectArray array, jsize index), (array, index))
void JNIEnvHelper::SetObjectArrayElement(jobjectArray array, jsize index, jobject val) {
    // Also unchecked. Storing an object of the wrong element type leaves ArrayStoreException
    // pending for the caller.
    acquire()->SetObjectArrayElement(array, index, val);
}
// Each primitive kind has the same six wrappers. Only New*Array is checked and noted; the element
// and region calls forward, so their errors stay pending for the caller.
CHECKED_OBJECT(jbooleanArray, NewBooleanArray, (jsize len), (len))
FORWARD(jboolean*, GetBooleanArrayElements, (jbooleanArray array, jboolean* isCopy), (array, isCopy))
void JNIEnvHelper::ReleaseBooleanArrayElements(jbooleanArray array, jboolean* elems, jint mode) { acquire()->ReleaseBooleanArrayElements(array, elems, mode); }
// A region reaching past the array leaves ArrayIndexOutOfBoundsException pending, and nothing
// converts it here.
void JNIEnvHelper::GetBooleanArrayRegion(jbooleanArray array, jsize start, jsize len, jboolean* buf) { acquire()->GetBooleanArrayRegion(array, start, len, buf); }
void JNIEnvHelper::SetBooleanArrayRegion(jbooleanArray array, jsize start, jsize len, const jboolean* buf) { acquire()->SetBooleanArrayRegion(array, start, len, buf); }
// For example, NewByteArray(16) creates a 16-element array, runs check, then notes the reference,
// so a holder built from it next skips its own check.
CHECKED_OBJECT(jbyteArray, NewByteArray, (jsize len), (len))
FORWARD(jbyte*, GetByteArrayElements, (jbyteArray array, jboolean* isCopy), (array, isCopy))
void JNIEnvHelper::ReleaseByteArrayElements(jbyteArray array, jbyte* elems, jint mode) { acquire()->ReleaseByteArrayElements(array, elems, mode); }
// Start and len count elements, so GetByteArrayRegion(a, 4, 8, buf) fills buf[0..7] from a[4..11].
void JNIEnvHelper::GetByteArrayRegion(jbyteArray array, jsize start, jsize len, jbyte* buf) { acquire()->GetByteArrayRegion(array, start, len, buf); }
void JNIEnvHelper::SetByteArrayRegion(jbyteArray array, jsize start, jsize len, const jbyte* buf) { acquire()->SetByteArrayRegion(array, start, len, buf); }
CHECKED_OBJECT(jcharArray, NewCharArray, (jsize len), (len))
FORWARD(jchar*, GetCharArrayElements, (jcharArray array, jboolean* isCopy), (array, isCopy))
void JNIEnvHelper::ReleaseCharArrayElements(jcharArray array, jchar* elems, jint mode) { acquire()->ReleaseCharArrayElements(array, elems, mode); }
void JNIEnvHelper::GetCharArrayRegion(jcharArray array, jsize start, jsize len, jchar* buf) { acquire()->GetCharArrayRegion(array, start, len, buf); }
void JNIEnvHelper::SetCharArrayRegion(jcharArray array, jsize start, jsize len, const jchar* buf) { acquire()->SetCharArrayRegion(array, start, len, buf); }
// Each Release*ArrayElements wrapper passes mode unchanged. With 0 the elements are copied back
// and freed, with JNI_COMMIT they are copied back only, and with JNI_ABORT they are freed without
// copying.
CHECKED_OBJECT(jshortArray, NewShortArray, (jsize len), (len))
FORWARD(jshort*, GetShortArrayElements, (jshortArray array, jboolean* isCopy), (array, isCopy))
void JNIEnvHelper::ReleaseShortArrayElements(jshortArray array, jshort* elems, jint mode) { acquire()->ReleaseShortArrayElements(array, elems, mode); }
void JNIEnvHelper::GetShortArrayRegion(jshortArray array, jsize start, jsize len, jshort* buf) { acquire()->GetShortArrayRegion(array, start, len, buf); }
void JNIEnvHelper::SetShortArrayRegion(jshortArray array, jsize start, jsize len, const jshort* buf) { acquire()->SetShortArrayRegion(array, start, len, buf); }
CHECKED_OBJECT(jintArray, NewIntArray, (jsize len), (len))
FORWARD(jint*, GetIntArrayElements, (jintArray array, jboolean* isCopy), (array, isCopy))
void JNIEnvHelper::ReleaseIntArrayElements(jintArray array, jint* elems, jint mode) { acquire()->ReleaseIntArrayElements(array, elems, mode); }
void JNIEnvHelper::GetIntArrayRegion(jintArray array, jsize start, jsize len, jint* buf) { acquire()->GetIntArrayRegion(array, start, len, buf); }
void JNIEnvHelper::SetIntArrayRegion(jintArray array, jsize start, jsize len, const jint* buf) { acquire()->SetIntArrayRegion(array, start, len, buf); }
CHECKED_OBJECT(jlongArray, NewLongArray, (jsize len), (len))
FORWARD(jlong*, GetLongArrayElements, (jlongArray array, jboolean* isCopy), (array, isCopy))
void JNIEnvHelper::ReleaseLongArrayElements(jlongArray array, jlong* elems, jint mode) { acquire()->ReleaseLongArrayElements(array, elems, mode); }
void JNIEnvHelper::GetLongArrayRegion(jlongArray array, jsize start, jsize len, jlong* buf) { acquire()->GetLongArrayRegion(array, start, len, buf); }
void JNIEnvHelper::SetLongArrayRegion(jlongArray array, jsize start, jsize len, const jlong* buf) { acquire()->SetLongArrayRegion(array, start, len, buf); }
CHECKED_OBJECT(jfloatArray, NewFloatArray, (jsize len), (len))
FORWARD(jfloat*, GetFloatArrayElements, (jfloatArray array, jboolean* isCopy), (array, isCopy))
void JNIEnvHelper::ReleaseFloatArrayElements(jfloatArray array, jfloat* elems, jint mode) { acquire()->ReleaseFloatArrayElements(array, elems, mode); }
void JNIEnvHelper::GetFloatArrayRegion(jfloatArray array, jsize start, jsize len, jfloat* buf) { acquire()->GetFloatArrayRegion(array, start, len, buf); }
void JNIEnvHelper::SetFloatArrayRegion(jfloatArray array, jsize start, jsize len, const jfloat* buf) { acquire()->SetFloatArrayRegion(array, start, len, buf); }
CHECKED_OBJECT(jdoubleArray, NewDoubleArray, (jsize len), (len))
FORWARD(jdouble*, GetDoubleArrayElements, (jdoubleArray array, jboolean* isCopy), (array, isCopy))
void JNIEnvHelper::ReleaseDoubleArrayElements(jdoubleArray array, jdouble* elems, jint mode) { acquire()->ReleaseDoubleArrayElements(array, elems, mode); }
void JNIEnvHelper::GetDoubleArrayRegion(jdoubleArray array, jsize start, jsize len, jdouble* buf) { acquire()->GetDoubleArrayRegion(array, start, len, buf); }
// The Double region calls close the primitive kinds with the same unchecked forwarding.
void JNIEnvHelper::SetDoubleArrayRegion(jdoubleArray array, jsize start, jsize len, const jdouble* buf) { acquire()->SetDoubleArrayRegion(array, start, len, buf); }

// Native registration returns the JNI status unchecked. A negative status comes with an error left
// pending, such as NoSuchMethodError for a name not declared native.
FORWARD(jint, RegisterNatives, (jclass clazz, const JNINativeMethod* methods, jint n), (clazz, methods, n))
FORWARD(jint, UnregisterNatives, (jclass clazz), (clazz))
FORWARD(jint, MonitorEnter, (jobject obj), (obj))
FORWARD(jint, MonitorExit, (jobject obj), (obj))
FORWARD(jint, GetJavaVM, (JavaVM** vm), (vm))
void JNIEnvHelper::GetStringRegion(jstring str, jsize start, jsize len, jchar* buf) {
    // Unlike GetStringLength, the string region copies do not test for null and pass str straight
    // on.
    acquire()->GetStringRegion(str, start, len, buf);
}
void JNIEnvHelper::GetStringUTFRegion(jstring str, jsize start, jsize len, char* buf) {
    // Start and len count UTF-16 units of the string, while buf receives modified UTF-8, which can
    // take more bytes than len.
    acquire()->GetStringUTFRegion(str, start, len, buf);
}
// Between the Get and Release of a critical region, JNI forbids most other JNI calls. These
// wrappers add no check and no note, and each Get must be paired with its Release using the same
// pointer.
FORWARD(void*, GetPrimitiveArrayCritical, (jarray array, jboolean* isCopy), (array, isCopy))
void JNIEnvHelper::ReleasePrimitiveArrayCritical(jarray array, void* carray, jint mode) {
    acquire()->ReleasePrimitiveArrayCritical(array, carray, mode);
}
FORWARD(const jchar*, GetStringCritical, (jstring s, jboolean* isCopy), (s, isCopy))
void JNIEnvHelper::ReleaseStringCritical(jstring s, const jchar* chars) { acquire()->ReleaseStringCritical(s, chars); }
// Weak global references are forwarded. Unlike DeleteGlobalRef, DeleteWeakGlobalRef has no guard
// against a failed acquire.
FORWARD(jweak, NewWeakGlobalRef, (jobject obj), (obj))
void JNIEnvHelper::DeleteWeakGlobalRef(jweak ref) { acquire()->DeleteWeakGlobalRef(ref); }
// ExceptionCheck only reports whether an exception is pending, so it runs without check, which
// would convert the exception instead of answering.
FORWARD(jboolean, ExceptionCheck, (), ())

} // namespace jni_helpers
