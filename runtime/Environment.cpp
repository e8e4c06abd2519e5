#include "Internal.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "win32/system.h"

namespace jni_helpers {
namespace detail {

thread_local JNIEnv* t_env = nullptr;
void* loadedJvmLibrary = nullptr;
std::atomic<bool> vmDestroyed{false};

namespace {

// Detaches, when its thread ends, a thread that this library attached: the virtual machine
// counts an attached thread as running, and unloading would otherwise wait for it for ever.
struct AttachedThread {
    bool attached = false;
    ~AttachedThread() {
        // Also after deinit: an emptied slot leaves the thread attached all the same.
        if (!attached) return;
        // The main thread ends with the process; the virtual machine goes with it.
        if (static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid()) return;
        if (JVM::javaVM && !vmDestroyed.load()) JVM::javaVM->DetachCurrentThread();
        t_env = nullptr;
    }
};
thread_local AttachedThread t_attached;

} // namespace

JNIEnv* acquireSlow() {
    if (!t_env) JVM::attachCurrentThread();
    if (!t_env) throw EnvironmentNotInitializedException();
    return t_env;
}

void reportError(const char* caption, const CSmartString& text) {
    std::fprintf(stderr, "%s: %s\n", caption, static_cast<const char*>(text));
    std::fflush(stderr);
}

} // namespace detail

using detail::t_env;

void JNIEnvHelper::init(JNIEnv* env) {
    if (!t_env) t_env = env;
}

void JNIEnvHelper::deinit() { t_env = nullptr; }

bool JNIEnvHelper::isInitialized() { return t_env != nullptr; }

JNIEnv* JNIEnvHelper::getEnv() { return detail::acquire(); }

void JNIEnvHelper::exceptionCheck(int line, CSmartString file) {
    if (ExceptionCheck() != JNI_TRUE) return;
    jthrowable throwable = ExceptionOccurred();
    ExceptionClear();

    CSmartString text;
    jclass throwableClass = GetObjectClass(throwable);
    jclass writerClass = FindClass("java/io/StringWriter");
    jclass printClass = FindClass("java/io/PrintWriter");
    jclass bufferClass = FindClass("java/lang/StringBuffer");
    jobject writer = nullptr, printer = nullptr, buffer = nullptr;
    jstring trace = nullptr;
    auto cleanup = [&]() {
        DeleteLocalRef(throwableClass);
        DeleteLocalRef(writerClass);
        DeleteLocalRef(printClass);
        DeleteLocalRef(bufferClass);
        DeleteLocalRef(throwable);
        DeleteLocalRef(writer);
        DeleteLocalRef(printer);
        DeleteLocalRef(buffer);
    };
    try {
        if (!writerClass || !printClass || !bufferClass) {
            // Out of memory while reporting: the classes of the standard library are missing.
            ExceptionClear();
            cleanup();
            throw JVMException(CSmartString("java.lang.Throwable (no stack trace available)"));
        }
        jmethodID writerInit = GetMethodID(writerClass, "<init>", "()V");
        jmethodID printInit = GetMethodID(printClass, "<init>", "(Ljava/io/Writer;)V");
        jmethodID printStackTrace = GetMethodID(throwableClass, "printStackTrace", "(Ljava/io/PrintWriter;)V");
        jmethodID getBuffer = GetMethodID(writerClass, "getBuffer", "()Ljava/lang/StringBuffer;");
        writer = NewObject(writerClass, writerInit);
        printer = NewObject(printClass, printInit, writer);
        CallVoidMethod(throwable, printStackTrace, printer);
        buffer = CallObjectMethod(writer, getBuffer);
        jmethodID toString = GetMethodID(bufferClass, "toString", "()Ljava/lang/String;");
        trace = CallStringMethod(buffer, toString);
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();

    if (trace) {
        const jsize n = GetStringLength(trace);
        const jchar* chars = GetStringCritical(trace, nullptr);
        // An empty trace is left empty: the counted constructor treats a count of 0 as "up to
        // the terminator", and a Java string's characters have none.
        if (chars) {
            if (n > 0) text = CSmartString(chars, static_cast<unsigned long>(n));
            ReleaseStringCritical(trace, chars);
        }
        DeleteLocalRef(trace);
    }
    if (line != 0) {
        CSmartString message = file;
        message += CSmartString(":");
        message += CSmartString(std::to_string(line).c_str());
        message += CSmartString("\n");
        message += text;
        throw JVMException(message);
    }
    throw JVMException(text);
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
    if (rc == JNI_OK && env && !t_env) {
        JNIEnvHelper::init(env);
        detail::t_attached.attached = true;
    }
    return rc;
}

long JVM::detachCurrentThread() {
    JNIEnvHelper::deinit();
    detail::t_attached.attached = false;
    if (!javaVM || detail::vmDestroyed.load()) return -1;
    return javaVM->DetachCurrentThread();
}

} // namespace jni_helpers
