#include "Internal.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "win32/system.h"

namespace jni_helpers {
namespace detail {

void* loadedJvmLibrary = nullptr;
std::atomic<bool> vmDestroyed{false};

namespace {

// Detaches, when its thread ends, a thread that this library attached: the virtual machine
// counts an attached thread as running, and unloading would otherwise wait for it for ever.
// A key's destructor runs after every thread_local destructor of the thread, so a late one
// that attached the thread again (an object that deletes its global reference) is detached too.
pthread_key_t attachedKey;
std::once_flag attachedKeyMade;

void detachEndingThread(void*) {
    // The main thread ends with the process; the virtual machine goes with it.
    if (static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid()) return;
    if (JVM::javaVM && !vmDestroyed.load()) JVM::javaVM->DetachCurrentThread();
    t_state.env = nullptr;
}

void markAttached(bool attached) {
    std::call_once(attachedKeyMade, [] { ::pthread_key_create(&attachedKey, detachEndingThread); });
    // Also after deinit: an emptied slot leaves the thread attached all the same.
    ::pthread_setspecific(attachedKey, attached ? reinterpret_cast<void*>(1) : nullptr);
}

} // namespace

void raisePending() {
    JNIEnv* env = acquire();
    if (env->ExceptionCheck() != JNI_TRUE) return;
    throwPending(env, 0, nullptr);
}

void reportError(const char* caption, const CSmartString& text) {
    std::fprintf(stderr, "%s: %s\n", caption, static_cast<const char*>(text));
    std::fflush(stderr);
}

} // namespace detail

namespace _proxyrt {

__thread ThreadState t_state = {nullptr, 0, nullptr, 0, false, false, nullptr};

JNIEnv* acquireSlow() {
    if (!t_state.env) JVM::attachCurrentThread();
    if (!t_state.env) throw EnvironmentNotInitializedException();
    return t_state.env;
}

JNIEnv* acquireSlowFrom(const char* member) {
    try {
        return acquireSlow();
    } catch (...) {
        rethrowFrom(member);
    }
}

} // namespace _proxyrt

using detail::t_state;

void JNIEnvHelper::init(JNIEnv* env) {
    if (!t_state.env) t_state.env = env;
}

void JNIEnvHelper::deinit() {
    t_state.env = nullptr;
    t_state.checkedResult = nullptr;
}

bool JNIEnvHelper::isInitialized() { return t_state.env != nullptr; }

JNIEnv* JNIEnvHelper::getEnv() { return detail::acquire(); }

namespace {

// The local references that one piece of work makes, deleted when it leaves on any path.
struct LocalRefs {
    explicit LocalRefs(JNIEnv* e) : env(e) {}
    ~LocalRefs() {
        for (auto it = refs.rbegin(); it != refs.rend(); ++it) env->DeleteLocalRef(*it);
    }
    template <class T> T keep(T ref) {
        if (ref) refs.push_back(ref);
        return ref;
    }
    JNIEnv* env;
    std::vector<jobject> refs;
};

// After a call that may raise: clears what it raised and tells whether it did. The conversion
// of an exception uses this instead of the converting wrappers, so it never converts from
// within itself (which, on a stack that overflowed, recursed until the process crashed).
bool raised(JNIEnv* env) {
    if (env->ExceptionCheck() != JNI_TRUE) return false;
    env->ExceptionClear();
    return true;
}

// Every unit of a Java string (an empty text for null).
CSmartString textOf(JNIEnv* env, jstring s) {
    CSmartString text;
    if (!s) return text;
    const jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringCritical(s, nullptr);
    // An empty string is left empty: the counted constructor treats a count of 0 as "up to
    // the terminator", and a Java string's characters have none.
    if (chars) {
        if (n > 0) text = CSmartString(chars, static_cast<unsigned long>(n));
        env->ReleaseStringCritical(s, chars);
    }
    return text;
}

// The stack trace as printStackTrace writes it; false when it cannot be had.
bool stackTraceOf(JNIEnv* env, jthrowable throwable, CSmartString& text) {
    LocalRefs refs(env);
    jclass throwableClass = refs.keep(env->GetObjectClass(throwable));
    jclass writerClass = refs.keep(env->FindClass("java/io/StringWriter"));
    if (raised(env) || !writerClass) return false;
    jclass printClass = refs.keep(env->FindClass("java/io/PrintWriter"));
    if (raised(env) || !printClass || !throwableClass) return false;
    jmethodID writerInit = env->GetMethodID(writerClass, "<init>", "()V");
    if (raised(env) || !writerInit) return false;
    jmethodID printInit = env->GetMethodID(printClass, "<init>", "(Ljava/io/Writer;)V");
    if (raised(env) || !printInit) return false;
    jmethodID printStackTrace = env->GetMethodID(throwableClass, "printStackTrace", "(Ljava/io/PrintWriter;)V");
    if (raised(env) || !printStackTrace) return false;
    jmethodID toString = env->GetMethodID(writerClass, "toString", "()Ljava/lang/String;");
    if (raised(env) || !toString) return false;
    jobject writer = refs.keep(env->NewObject(writerClass, writerInit));
    if (raised(env) || !writer) return false;
    jobject printer = refs.keep(env->NewObject(printClass, printInit, writer));
    if (raised(env) || !printer) return false;
    env->CallVoidMethod(throwable, printStackTrace, printer);
    if (raised(env)) return false;
    jstring trace = refs.keep(static_cast<jstring>(env->CallObjectMethod(writer, toString)));
    if (raised(env) || !trace) return false;
    text = textOf(env, trace);
    return true;
}

// "class: message" as Throwable.toString writes it, from the class's name and the message
// (the class alone when the message cannot be had); false when not even the name can be had.
bool nameAndMessageOf(JNIEnv* env, jthrowable throwable, CSmartString& text) {
    LocalRefs refs(env);
    jclass cls = refs.keep(env->GetObjectClass(throwable));
    jclass classClass = refs.keep(env->FindClass("java/lang/Class"));
    if (raised(env) || !cls || !classClass) return false;
    jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    if (raised(env) || !getName) return false;
    jstring name = refs.keep(static_cast<jstring>(env->CallObjectMethod(cls, getName)));
    if (raised(env) || !name) return false;
    text = textOf(env, name);
    jclass throwableClass = refs.keep(env->FindClass("java/lang/Throwable"));
    if (raised(env) || !throwableClass) return true;
    jmethodID getMessage = env->GetMethodID(throwableClass, "getMessage", "()Ljava/lang/String;");
    if (raised(env) || !getMessage) return true;
    jstring message = refs.keep(static_cast<jstring>(env->CallObjectMethod(throwable, getMessage)));
    if (raised(env) || !message) return true;
    text += CSmartString(": ");
    text += textOf(env, message);
    return true;
}

// The class and message of the throwable and, when it has causes, of the last of them: where
// the trace cannot be printed (the stack ran out), what started it is still told. The causes
// are followed one call at a time, never recursively.
bool classAndMessageOf(JNIEnv* env, jthrowable throwable, CSmartString& text) {
    if (!nameAndMessageOf(env, throwable, text)) return false;
    LocalRefs refs(env);
    jclass throwableClass = refs.keep(env->FindClass("java/lang/Throwable"));
    if (raised(env) || !throwableClass) return true;
    jmethodID getCause = env->GetMethodID(throwableClass, "getCause", "()Ljava/lang/Throwable;");
    if (raised(env) || !getCause) return true;
    jthrowable root = nullptr;
    jthrowable current = throwable;
    // A chain longer than this is taken to loop.
    for (int step = 0; step < 100000; ++step) {
        jthrowable next = static_cast<jthrowable>(env->CallObjectMethod(current, getCause));
        if (raised(env) || !next) break;
        if (env->IsSameObject(next, current)) {
            env->DeleteLocalRef(next);
            break;
        }
        if (root) env->DeleteLocalRef(root);
        root = next;
        current = next;
    }
    if (!root) return true;
    CSmartString rootText;
    if (nameAndMessageOf(env, root, rootText)) {
        text += CSmartString(" (caused by ");
        text += rootText;
        text += CSmartString(")");
    }
    env->DeleteLocalRef(root);
    return true;
}

} // namespace

namespace {

// The text that ends the message of a converted exception: the stack trace, else the class and
// message, else a line that says neither could be had.
CSmartString traceOf(JNIEnv* env, jthrowable throwable) {
    CSmartString text;
    if (!stackTraceOf(env, throwable, text) && !classAndMessageOf(env, throwable, text))
        text = CSmartString("java.lang.Throwable (no stack trace available)");
    return text;
}

} // namespace

// The pending Java exception as a JVMException: what comes before the trace, and the Java
// exception, whose trace is made when the message is first asked for (most handlers never do).
JVMException JVMException::fromPending(JNIEnv* env, int line, const char* file, const char* member) {
    jthrowable throwable = env->ExceptionOccurred();
    env->ExceptionClear();
    JVMException e{CSmartString()};
    if (member) {
        e.m_message = CSmartString(member);
        e.m_message += CSmartString(":\n");
    }
    if (line != 0) {
        e.m_message += CSmartString(file ? file : "");
        e.m_message += CSmartString(":");
        e.m_message += CSmartString(std::to_string(line).c_str());
        e.m_message += CSmartString("\n");
    }
    // The Java exception stays with the C++ one, so that its trace can be made later and a
    // native entry point can give it to Java again as the cause of what it throws.
    try {
        JObject_t held(throwable);
        if (!held.isNullObject()) e.m_throwable = new JObject_t(held);
    } catch (...) {
        // Without a reference the message still says what happened.
    }
    if (e.m_throwable)
        e.m_traceDue = true;
    else
        e.m_message += traceOf(env, throwable);
    env->DeleteLocalRef(throwable);
    return e;
}

namespace _proxyrt {

void throwPending(JNIEnv* env, int line, const char* file) {
    // Made in place, with nothing of this frame to destroy: unwinding starts with no cleanup.
    throw JVMException::fromPending(env, line, file);
}

void throwFrom(JNIEnv* env, const char* member) {
    throw JVMException::fromPending(env, 0, nullptr, member);
}

} // namespace _proxyrt

void JNIEnvHelper::exceptionCheck(int line, CSmartString file) {
    JNIEnv* env = detail::acquire();
    if (env->ExceptionCheck() != JNI_TRUE) return;
    detail::throwPending(env, line, file);
}

void BaseException::completeMessage() const {
    // Only a JVMException is ever due a trace, and copies that are not one take the whole text.
    const auto& self = static_cast<const JVMException&>(*this);
    m_traceDue = false;
    CSmartString trace;
    try {
        jthrowable throwable = self.getThrowable();
        if (!throwable || detail::vmDestroyed.load()) throw 0;
        JNIEnv* env = detail::acquire();
        // Asked for with a Java exception pending (a handler that called Java meanwhile): it is
        // put aside while the trace is printed, and pending again afterwards.
        jthrowable pending = nullptr;
        if (env->ExceptionCheck() == JNI_TRUE) {
            pending = env->ExceptionOccurred();
            env->ExceptionClear();
        }
        trace = traceOf(env, throwable);
        if (pending) {
            env->Throw(pending);
            env->DeleteLocalRef(pending);
        }
    } catch (...) {
        // No virtual machine to ask any more (or no memory for the text).
        trace = CSmartString("java.lang.Throwable (no stack trace available)");
    }
    m_message += trace;
}

void JNIEnvHelper::exceptionCheck(int line, const char* file) {
    JNIEnv* env = detail::acquire();
    if (env->ExceptionCheck() != JNI_TRUE) return;
    detail::throwPending(env, line, file);
}

namespace {
// A new handle on the same Java exception, or null; a failure leaves the copy without it.
JObject_t* copyThrowable(const JObject_t* from) {
    if (!from) return nullptr;
    try {
        return new JObject_t(*from);
    } catch (...) {
        return nullptr;
    }
}
} // namespace

JVMException::JVMException(const CSmartString& message, const JVMException& cause)
    : BaseException(message), m_throwable(copyThrowable(cause.m_throwable)) {}

JVMException::JVMException(const JVMException& other)
    : BaseException(other, KeepTraceDue()), m_throwable(copyThrowable(other.m_throwable)) {
    // A copy that could not keep the Java exception makes its text now.
    if (m_traceDue && !m_throwable) {
        m_traceDue = false;
        m_message = other.getMessage();
    }
}

JVMException& JVMException::operator=(const JVMException& other) {
    if (this == &other) return *this;
    JObject_t* held = copyThrowable(other.m_throwable);
    if (other.m_traceDue && !held) {
        m_message = other.getMessage();
        m_traceDue = false;
    } else {
        m_message = other.m_message;
        m_traceDue = other.m_traceDue;
    }
    delete m_throwable;
    m_throwable = held;
    return *this;
}

JVMException::~JVMException() { delete m_throwable; }

jthrowable JVMException::getThrowable() const {
    return m_throwable ? static_cast<jthrowable>(static_cast<jobject>(*m_throwable)) : nullptr;
}

jint JNIEnvHelper::ThrowNewWithCause(CSmartString msg) {
    try {
        JNIEnv* env = detail::acquire();
        LocalRefs refs(env);
        // A Java exception still pending is the cause; otherwise what the C++ exception carries.
        jthrowable cause = nullptr;
        if (env->ExceptionCheck() == JNI_TRUE) {
            cause = refs.keep(env->ExceptionOccurred());
            env->ExceptionClear();
        }
        CSmartString text;
        if (std::current_exception()) {
            try {
                throw;
            } catch (const JVMException& e) {
                if (!cause) cause = e.getThrowable();
                text = e.getMessage();
            } catch (const BaseException& e) {
                text = e.getMessage();
            } catch (const std::exception& e) {
                text = CSmartString(e.what());
            } catch (...) {
            }
        }
        jclass runtimeClass = refs.keep(env->FindClass("java/lang/RuntimeException"));
        if (raised(env) || !runtimeClass) return JNI_ERR;
        jmethodID withCause = env->GetMethodID(runtimeClass, "<init>", "(Ljava/lang/String;Ljava/lang/Throwable;)V");
        if (raised(env) || !withCause) return JNI_ERR;
        // A cause that would only repeat the message says nothing more.
        if (!cause && !!text && !(text == msg)) {
            jstring causeText = refs.keep(env->NewString(static_cast<const jchar*>(text), static_cast<jsize>(text.length())));
            if (!raised(env) && causeText)
                cause = refs.keep(static_cast<jthrowable>(env->NewObject(runtimeClass, withCause, causeText, nullptr)));
            if (raised(env)) cause = nullptr;
        }
        jstring message = refs.keep(env->NewString(static_cast<const jchar*>(msg), static_cast<jsize>(msg.length())));
        jthrowable error = nullptr;
        if (!raised(env) && message)
            error = refs.keep(static_cast<jthrowable>(env->NewObject(runtimeClass, withCause, message, cause)));
        if (raised(env) || !error) return env->ThrowNew(runtimeClass, static_cast<const char*>(msg));
        return env->Throw(error);
    } catch (...) {
        // Called from a catch handler: nothing may leave it.
        return JNI_ERR;
    }
}

jint JNIEnvHelper::ThrowCaught(CSmartString msg) {
    jthrowable held = nullptr;
    if (std::current_exception()) {
        try {
            throw;
        } catch (const JVMException& e) {
            held = e.getThrowable();
        } catch (...) {
        }
    }
    if (held != nullptr) {
        try {
            JNIEnv* env = detail::acquire();
            // JNI takes no throw while another exception is pending: what the C++ code threw wins.
            if (env->ExceptionCheck() == JNI_TRUE)
                env->ExceptionClear();
            // The exception being handled, which holds the reference, lives until the handler ends.
            if (env->Throw(held) == JNI_OK)
                return JNI_OK;
        } catch (...) {
            // Called from a catch handler: nothing may leave it. The wrapping below still tells.
        }
    }
    return ThrowNewWithCause(msg);
}

long JVM::attachCurrentThread() {
    if (!javaVM) {
        void* lib = detail::loadedJvmLibrary;
        if (!lib) lib = win32::GetModuleHandleA("libjvm.so");
        if (!lib) return -1;
        using GetCreated = jint(JNICALL*)(JavaVM**, jsize, jsize*);
        auto getCreated = reinterpret_cast<GetCreated>(
            win32::GetProcAddress(static_cast<win32::HMODULE>(lib), "JNI_GetCreatedJavaVMs"));
        if (!getCreated) return -1;
        JavaVM* vm = nullptr;
        jsize count = 0;
        if (getCreated(&vm, 1, &count) != JNI_OK || count < 1 || !vm) return -1;
        javaVM = vm;
    }
    if (detail::vmDestroyed.load()) return -1;
    JNIEnv* env = nullptr;
    const jint rc = javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    if (rc == JNI_OK && env && !t_state.env) {
        JNIEnvHelper::init(env);
        detail::markAttached(true);
    }
    return rc;
}

long JVM::detachCurrentThread() {
    JNIEnvHelper::deinit();
    detail::markAttached(false);
    if (!javaVM || detail::vmDestroyed.load()) return -1;
    return javaVM->DetachCurrentThread();
}

} // namespace jni_helpers
