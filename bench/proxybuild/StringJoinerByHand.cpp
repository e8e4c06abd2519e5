// The peer of the generated proxy of java.util.StringJoiner in the compile-cost benchmark: the
// wrapper a careful programmer writes by hand over raw JNI for the same members (the class's own
// and java.lang.Object's public ones). It holds its object by a global reference, finds the class
// and the member IDs once, passes arguments as jvalue arrays, checks for a Java exception after
// each call and throws it as a C++ exception that names the member and keeps the throwable; text
// goes in and out as std::string. What a program links besides (finding the thread's JNIEnv,
// making the exception) is declared here and defined elsewhere, as the proxy's runtime is.
#include <jni.h>

#include <stdexcept>
#include <string>

namespace byhand {

// The calling thread's environment.
JNIEnv* environment();

// A Java exception met in a call: the member that met it, the throwable kept by a global reference.
class JavaError : public std::runtime_error {
public:
    JavaError(const std::string& member, jthrowable throwable) : std::runtime_error(member), m_throwable(throwable) {}
    jthrowable throwable() const { return m_throwable; }

private:
    jthrowable m_throwable;
};

// Clears the pending Java exception and throws it as a JavaError naming the member.
[[noreturn]] void throwPending(JNIEnv* env, const char* member);

inline void check(JNIEnv* env, const char* member)
{
    if (env->ExceptionCheck())
        throwPending(env, member);
}

// A Java object held by a global reference, shared by nothing.
class Ref {
public:
    Ref() = default;
    explicit Ref(jobject local) : m_ref(local ? environment()->NewGlobalRef(local) : nullptr) {}
    Ref(const Ref& other) : Ref(other.m_ref) {}
    Ref& operator=(const Ref& other)
    {
        if (this != &other) {
            Ref copy(other);
            std::swap(m_ref, copy.m_ref);
        }
        return *this;
    }
    ~Ref()
    {
        if (m_ref)
            environment()->DeleteGlobalRef(m_ref);
    }
    jobject get() const { return m_ref; }

private:
    jobject m_ref = nullptr;
};

// A String made from C++ text for one call, deleted after it.
class LocalString {
public:
    LocalString(JNIEnv* env, const std::string& text, const char* member) : m_env(env), m_ref(env->NewStringUTF(text.c_str()))
    {
        if (!m_ref)
            throwPending(env, member);
    }
    ~LocalString() { m_env->DeleteLocalRef(m_ref); }
    LocalString(const LocalString&) = delete;
    LocalString& operator=(const LocalString&) = delete;
    jstring get() const { return m_ref; }

private:
    JNIEnv* m_env;
    jstring m_ref;
};

// The text of a local String, which is deleted.
inline std::string takeText(JNIEnv* env, jobject local)
{
    if (!local)
        return std::string();
    jstring s = static_cast<jstring>(local);
    std::string text(static_cast<size_t>(env->GetStringUTFLength(s)), '\0');
    env->GetStringUTFRegion(s, 0, env->GetStringLength(s), &text[0]);
    env->DeleteLocalRef(local);
    return text;
}

class StringJoiner {
public:
    explicit StringJoiner(const std::string& delimiter);
    StringJoiner(const std::string& delimiter, const std::string& prefix, const std::string& suffix);
    StringJoiner setEmptyValue(const std::string& emptyValue);
    std::string toString();
    StringJoiner add(const std::string& newElement);
    StringJoiner merge(const StringJoiner& other);
    jint length();
    jboolean equals(jobject other);
    jint hashCode();
    jobject getClass();
    void notify();
    void notifyAll();
    void wait();
    void wait(jlong timeout);
    void wait(jlong timeout, jint nanos);
    jobject object() const { return m_object.get(); }

private:
    explicit StringJoiner(Ref object) : m_object(object) {}
    // The class and the IDs, found on first use.
    struct Ids {
        jclass cls;
        jmethodID init1, init3, setEmptyValue, toString, add, merge, length;
        jmethodID equals, hashCode, getClass, notify, notifyAll, wait0, wait1, wait2;
    };
    static const Ids& ids(JNIEnv* env);
    static StringJoiner fromLocal(JNIEnv* env, jobject local)
    {
        StringJoiner result{Ref(local)};
        env->DeleteLocalRef(local);
        return result;
    }
    Ref m_object;
};

const StringJoiner::Ids& StringJoiner::ids(JNIEnv* env)
{
    static const Ids found = [env] {
        Ids i{};
        jclass local = env->FindClass("java/util/StringJoiner");
        check(env, "java.util.StringJoiner");
        i.cls = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        struct Method {
            jmethodID* id;
            const char* name;
            const char* signature;
        };
        const Method methods[] = {
            {&i.init1, "<init>", "(Ljava/lang/CharSequence;)V"},
            {&i.init3, "<init>", "(Ljava/lang/CharSequence;Ljava/lang/CharSequence;Ljava/lang/CharSequence;)V"},
            {&i.setEmptyValue, "setEmptyValue", "(Ljava/lang/CharSequence;)Ljava/util/StringJoiner;"},
            {&i.toString, "toString", "()Ljava/lang/String;"},
            {&i.add, "add", "(Ljava/lang/CharSequence;)Ljava/util/StringJoiner;"},
            {&i.merge, "merge", "(Ljava/util/StringJoiner;)Ljava/util/StringJoiner;"},
            {&i.length, "length", "()I"},
            {&i.equals, "equals", "(Ljava/lang/Object;)Z"},
            {&i.hashCode, "hashCode", "()I"},
            {&i.getClass, "getClass", "()Ljava/lang/Class;"},
            {&i.notify, "notify", "()V"},
            {&i.notifyAll, "notifyAll", "()V"},
            {&i.wait0, "wait", "()V"},
            {&i.wait1, "wait", "(J)V"},
            {&i.wait2, "wait", "(JI)V"},
        };
        for (const Method& m : methods) {
            *m.id = env->GetMethodID(i.cls, m.name, m.signature);
            check(env, m.name);
        }
        return i;
    }();
    return found;
}

StringJoiner::StringJoiner(const std::string& delimiter)
{
    JNIEnv* env = environment();
    LocalString d(env, delimiter, "StringJoiner");
    jvalue args[1];
    args[0].l = d.get();
    jobject local = env->NewObjectA(ids(env).cls, ids(env).init1, args);
    check(env, "StringJoiner");
    m_object = Ref(local);
    env->DeleteLocalRef(local);
}

StringJoiner::StringJoiner(const std::string& delimiter, const std::string& prefix, const std::string& suffix)
{
    JNIEnv* env = environment();
    LocalString d(env, delimiter, "StringJoiner"), p(env, prefix, "StringJoiner"), s(env, suffix, "StringJoiner");
    jvalue args[3];
    args[0].l = d.get();
    args[1].l = p.get();
    args[2].l = s.get();
    jobject local = env->NewObjectA(ids(env).cls, ids(env).init3, args);
    check(env, "StringJoiner");
    m_object = Ref(local);
    env->DeleteLocalRef(local);
}

StringJoiner StringJoiner::setEmptyValue(const std::string& emptyValue)
{
    JNIEnv* env = environment();
    LocalString e(env, emptyValue, "setEmptyValue");
    jvalue args[1];
    args[0].l = e.get();
    jobject local = env->CallObjectMethodA(m_object.get(), ids(env).setEmptyValue, args);
    check(env, "setEmptyValue");
    return fromLocal(env, local);
}

std::string StringJoiner::toString()
{
    JNIEnv* env = environment();
    jobject local = env->CallObjectMethodA(m_object.get(), ids(env).toString, nullptr);
    check(env, "toString");
    return takeText(env, local);
}

StringJoiner StringJoiner::add(const std::string& newElement)
{
    JNIEnv* env = environment();
    LocalString e(env, newElement, "add");
    jvalue args[1];
    args[0].l = e.get();
    jobject local = env->CallObjectMethodA(m_object.get(), ids(env).add, args);
    check(env, "add");
    return fromLocal(env, local);
}

StringJoiner StringJoiner::merge(const StringJoiner& other)
{
    JNIEnv* env = environment();
    jvalue args[1];
    args[0].l = other.object();
    jobject local = env->CallObjectMethodA(m_object.get(), ids(env).merge, args);
    check(env, "merge");
    return fromLocal(env, local);
}

jint StringJoiner::length()
{
    JNIEnv* env = environment();
    const jint result = env->CallIntMethodA(m_object.get(), ids(env).length, nullptr);
    check(env, "length");
    return result;
}

jboolean StringJoiner::equals(jobject other)
{
    JNIEnv* env = environment();
    jvalue args[1];
    args[0].l = other;
    const jboolean result = env->CallBooleanMethodA(m_object.get(), ids(env).equals, args);
    check(env, "equals");
    return result;
}

jint StringJoiner::hashCode()
{
    JNIEnv* env = environment();
    const jint result = env->CallIntMethodA(m_object.get(), ids(env).hashCode, nullptr);
    check(env, "hashCode");
    return result;
}

jobject StringJoiner::getClass()
{
    JNIEnv* env = environment();
    jobject result = env->CallObjectMethodA(m_object.get(), ids(env).getClass, nullptr);
    check(env, "getClass");
    return result;
}

void StringJoiner::notify()
{
    JNIEnv* env = environment();
    env->CallVoidMethodA(m_object.get(), ids(env).notify, nullptr);
    check(env, "notify");
}

void StringJoiner::notifyAll()
{
    JNIEnv* env = environment();
    env->CallVoidMethodA(m_object.get(), ids(env).notifyAll, nullptr);
    check(env, "notifyAll");
}

void StringJoiner::wait()
{
    JNIEnv* env = environment();
    env->CallVoidMethodA(m_object.get(), ids(env).wait0, nullptr);
    check(env, "wait");
}

void StringJoiner::wait(jlong timeout)
{
    JNIEnv* env = environment();
    jvalue args[1];
    args[0].j = timeout;
    env->CallVoidMethodA(m_object.get(), ids(env).wait1, args);
    check(env, "wait");
}

void StringJoiner::wait(jlong timeout, jint nanos)
{
    JNIEnv* env = environment();
    jvalue args[2];
    args[0].j = timeout;
    args[1].i = nanos;
    env->CallVoidMethodA(m_object.get(), ids(env).wait2, args);
    check(env, "wait");
}

} // namespace byhand
