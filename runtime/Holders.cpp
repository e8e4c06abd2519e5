/*
 * Carries text between C++ and Java strings, builds and reads Java arrays of objects and strings,
 * and finds the native window behind an AWT component. A JStringHelper holds UTF-16 units (m_text,
 * valid when m_hasText is set), a Java string reference through its JObject_t base, or both.
 * javaString and stringArgument make a Java string from the units when Java needs one, and
 * getString reads a held Java string into the units on first use. takeStringResult decides which
 * of the two forms a returned string keeps. getNativeFromComponent asks the toolkit first and
 * otherwise reads the window through JAWT from a library it loads once into _hAWT.
 */
#include <jawt.h>

#include <algorithm>
#include <cstring>

#include "Internal.h"
#include "win32/system.h"

namespace jni_helpers {

// The AWT native library that getNativeFromComponent loads, null until its first fallback. It is
// kept for every later call and never unloaded here.
void* JNIEnvHelper::_hAWT = nullptr;

// ---- JStringHelper ----------------------------------------------------------------------

namespace {
// The caller owns the returned local reference. When NewString fails with a Java exception
// pending, raisePending turns it into a C++ throw.
jstring newJavaString(const CSmartString& text) {
    JNIEnv* env = detail::acquire();
    jstring s = env->NewString(static_cast<const jchar*>(static_cast<const unsigned short*>(text)),
                               static_cast<jsize>(text.length()));
    if (!s) detail::raisePending();
    return s;
}

jstring newJavaString(JNIEnv* env, const _proxyrt::TextUnits& units) {
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!s) detail::raisePending();
    return s;
}

// The characters of a Java string, exactly as many units as it has. The whole string: a region in
// range raises nothing.
void readJavaString(JNIEnv* env, jstring s, _proxyrt::TextUnits& units) {
    // resize returns the storage to write into. A negative length counts as 0, and then no region
    // is read.
    const jsize n = env->GetStringLength(s);
    jchar* to = reinterpret_cast<jchar*>(units.resize(n > 0 ? static_cast<size_t>(n) : 0));
    if (n > 0) env->GetStringRegion(s, 0, n, to);
}

CSmartString textOf(const _proxyrt::TextUnits& units) {
    // Empty units give an empty text, because the counted constructor would read a count of 0 as
    // running up to a terminator.
    if (units.empty()) return CSmartString();
    return CSmartString(units.data(), static_cast<unsigned long>(units.size()));
}

// UTF-8 to UTF-16 as CSmartString widens, without making one: a string made from text is mostly
// ASCII, whose units are its bytes.
void widenText(const char* text, _proxyrt::TextUnits& units) {
    if (!text) text = "";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t n = std::strlen(text);
    // Index of the first byte at or above 0x80. For "abc" it is 3, equal to n, so each byte
    // becomes one unit. For "aé" it is 1, so the whole text is widened by CSmartString instead.
    const size_t ascii = static_cast<size_t>(std::find_if(bytes, bytes + n, [](unsigned char b) { return b >= 0x80; }) - bytes);
    if (ascii == n) {
        units.assign(bytes, n);
        return;
    }
    const CSmartString wide(text);
    units.assign(static_cast<const unsigned short*>(wide), wide.length());
}

// Longer String results are held rather than read at once: passing one on to Java, which needs
// no text, should not copy it twice.
constexpr jsize textResultLimit = 4096;
} // namespace

JStringHelper::JStringHelper(const char* text) {
    widenText(text, m_text);
    m_hasText = true;
}

JStringHelper::JStringHelper(CSmartString text) {
    m_text.assign(static_cast<const unsigned short*>(text), text.length());
    m_hasText = true;
}

JStringHelper::JStringHelper(jobject string) : JObject_t(string) {}

// The reference is shared only when the source holds one. Otherwise the copy stays text-only and
// holds no reference.
JStringHelper::JStringHelper(const JStringHelper& other) : JObject_t(), m_text(other.m_text), m_hasText(other.m_hasText) {
    // Shares the Java string when there is one; one with its text only stays so.
    if (other.heldRef()) JObject_t::Assign(other);
}

JStringHelper& JStringHelper::operator=(const JStringHelper& other) {
    if (this == &other) return *this;
    if (other.heldRef())
        JObject_t::Assign(other);
    else
        JObject_t::Assign(jobject(nullptr));
    m_text = other.m_text;
    m_hasText = other.m_hasText;
    return *this;
}

// Null only when there is neither text nor a reference, so an empty text does not count as null.
bool JStringHelper::isNullObject() const { return !m_hasText && JObject_t::isNullObject(); }

// Each call makes a new Java string from m_text and puts it in place of any reference already
// held. The local reference is deleted on both paths, so what is returned lives only as long as
// this helper's hold.
jobject JStringHelper::javaString() const {
    JNIEnv* env = detail::acquire();
    jstring s = newJavaString(env, m_text);
    auto* self = const_cast<JStringHelper*>(this);
    try {
        self->Assign(s);
    } catch (...) {
        env->DeleteLocalRef(s);
        throw;
    }
    env->DeleteLocalRef(s);
    return heldRef();
}

// Uses t_state.env without acquiring, so it never attaches a thread. It does nothing when no
// environment is set.
void JStringHelper::dropArgument() noexcept {
    // Same thread and frame as the call it was made for; nothing is raised.
    if (JNIEnv* env = detail::t_state.env) env->DeleteLocalRef(m_argument);
    m_argument = nullptr;
}

// Reads the Java string only once. Later calls return the stored units, which is why m_text and
// m_hasText can change inside this const method.
CSmartString JStringHelper::getString() const {
    if (!m_hasText) {
        jobject s = heldRef();
        if (!s) return CSmartString();
        readJavaString(detail::acquire(), static_cast<jstring>(s), m_text);
        m_hasText = true;
    }
    return textOf(m_text);
}

// A held reference comes first. Otherwise the text becomes a Java string once, and it is kept in
// m_argument until dropArgument deletes it. A helper with neither gives Java null.
jobject stringArgument(JStringHelper& parameter) {
    if (jobject held = parameter.heldRef()) return held;
    if (!parameter.m_hasText) return nullptr;
    if (!parameter.m_argument) parameter.m_argument = newJavaString(detail::acquire(), parameter.m_text);
    return parameter.m_argument;
}

namespace _proxyrt {

// Any failure is rethrown through rethrowFrom, so it names the member that made the call.
void takeResultFrom(JStringHelper& result, jobject local, const char* member) {
    try {
        takeStringResult(result, local);
    } catch (...) {
        rethrowFrom(member);
    }
}

} // namespace _proxyrt

// Takes ownership of local and deletes it on every path, including a throw. A null result leaves
// an empty helper, for which isNullObject is true. For example, a string of 5000 units keeps its
// reference, while one of 4096 units is read into text and keeps no reference.
void takeStringResult(JStringHelper& result, jobject local) {
    if (!local) {
        result = JStringHelper();
        return;
    }
    JNIEnv* env = detail::acquire();
    try {
        jstring s = static_cast<jstring>(local);
        if (env->GetStringLength(s) > textResultLimit) {
            result = JStringHelper(local);
        } else {
            result.JObject_t::Assign(jobject(nullptr));
            readJavaString(env, s, result.m_text);
            result.m_hasText = true;
        }
    } catch (...) {
        env->DeleteLocalRef(local);
        throw;
    }
    env->DeleteLocalRef(local);
}

// ---- Object arrays ----------------------------------------------------------------------

JArrayHelper<jobject, jobjectArray>::JArrayHelper(int length, const char* elementClass) {
    // Acquiring first means a thread with no usable environment throws here, before any other JNI
    // call.
    JNIEnvHelper::getEnv();
    jclass cls = JNIEnvHelper::FindClass(elementClass);
    // Throws the pending Java exception when the class is not found. If none is pending, it goes
    // on with a null class.
    if (!cls) JNIEnvHelper::exceptionCheck(0, CSmartString());
    jobjectArray array = JNIEnvHelper::NewObjectArray(length, cls, nullptr);
    // The class reference is deleted before the check, so it is freed even when NewObjectArray
    // raised.
    JNIEnvHelper::DeleteLocalRef(cls);
    JNIEnvHelper::exceptionCheck(0, CSmartString());
    Assign(array);
    JNIEnvHelper::DeleteLocalRef(array);
}

int JArrayHelper<jobject, jobjectArray>::length() const {
    jobject a = *this;
    return a ? JNIEnvHelper::GetArrayLength(static_cast<jarray>(a)) : 0;
}

void JArrayHelper<jobject, jobjectArray>::setElement(unsigned index, jobject element) {
    jobject a = *this;
    // A null array, a null element or an index past the end is ignored without a throw. For length
    // 3, index 3 does nothing, and a slot cannot be set back to null.
    if (!a || !element) return;
    if (index >= static_cast<unsigned>(JNIEnvHelper::GetArrayLength(static_cast<jarray>(a)))) return;
    JNIEnvHelper::SetObjectArrayElement(static_cast<jobjectArray>(a), static_cast<jsize>(index), element);
    JNIEnvHelper::exceptionCheck(0, CSmartString());
}

jobject JArrayHelper<jobject, jobjectArray>::getElement(unsigned index) const {
    jobject a = *this;
    // The caller owns the returned local reference and must delete it.
    if (!a || index >= static_cast<unsigned>(length())) return nullptr;
    jobject e = JNIEnvHelper::GetObjectArrayElement(static_cast<jobjectArray>(a), static_cast<jsize>(index));
    JNIEnvHelper::exceptionCheck(0, CSmartString());
    return e;
}

JStringArrayHelper::JStringArrayHelper(int length)
    : JArrayHelper<jobject, jobjectArray>(length, "java/lang/String") {}

JStringArrayHelper::JStringArrayHelper(const std::vector<CSmartString>& texts)
    : JArrayHelper<jobject, jobjectArray>(static_cast<int>(texts.size()), "java/lang/String") {
    // Sets the strings in order. If one throws, the slots after it stay null.
    for (size_t i = 0; i < texts.size(); ++i) setString(static_cast<unsigned>(i), texts[i]);
}

void JStringArrayHelper::setString(unsigned index, const CSmartString& text) {
    jstring s = newJavaString(text);
    try {
        setElement(index, s);
    } catch (...) {
        JNIEnvHelper::DeleteLocalRef(s);
        throw;
    }
    JNIEnvHelper::DeleteLocalRef(s);
}

CSmartString JStringArrayHelper::getString(unsigned index) const {
    jobject e = getElement(index);
    if (!e) return CSmartString();
    _proxyrt::TextUnits units;
    try {
        readJavaString(detail::acquire(), static_cast<jstring>(e), units);
    } catch (...) {
        JNIEnvHelper::DeleteLocalRef(e);
        throw;
    }
    JNIEnvHelper::DeleteLocalRef(e);
    return textOf(units);
}

// ---- Native window of an AWT component --------------------------------------------------

namespace {
// The first field of the X11 drawing-surface information: the window.
struct X11SurfaceInfoHead {
    unsigned long drawable;
};

// Needs _hAWT already loaded. It gives 0 on any failure. The surface is locked before its
// information is read, and everything is released in the reverse order it was taken.
long windowThroughJawt(jobject component) {
    long answer = 0;
    using GetAwt = jboolean(JNICALL*)(JNIEnv*, JAWT*);
    auto getAwt = reinterpret_cast<GetAwt>(
        win32::GetProcAddress(static_cast<win32::HMODULE>(JNIEnvHelper::_hAWT), "JAWT_GetAWT"));
    JAWT awt;
    std::memset(&awt, 0, sizeof awt);
    // JAWT_GetAWT reads the requested version from the structure, so it is set before the call.
    awt.version = JAWT_VERSION_1_3;
    if (!getAwt || !getAwt(JNIEnvHelper::getEnv(), &awt)) return 0;
    JNIEnv* env = JNIEnvHelper::getEnv();
    JAWT_DrawingSurface* ds = awt.GetDrawingSurface(env, component);
    if (!ds) return 0;
    const jint lock = ds->Lock(ds);
    if (!(lock & JAWT_LOCK_ERROR)) {
        JAWT_DrawingSurfaceInfo* dsi = ds->GetDrawingSurfaceInfo(ds);
        if (dsi) {
            if (dsi->platformInfo)
                answer = static_cast<long>(static_cast<X11SurfaceInfoHead*>(dsi->platformInfo)->drawable);
            ds->FreeDrawingSurfaceInfo(dsi);
        }
        ds->Unlock(ds);
    }
    awt.FreeDrawingSurface(ds);
    return answer;
}
} // namespace

long JNIEnvHelper::getNativeFromComponent(jobject component) {
    long answer = 0;
    jclass toolkit = FindClass("sun/awt/SunToolkit");
    jmethodID method = nullptr;
    if (toolkit) {
        JNIEnv* env = getEnv();
        method = env->GetMethodID(toolkit, "getNativeWindowHandleFromComponent", "(Ljava/awt/Component;)I");
    }
    // When the SunToolkit method is missing or its lookup raised, the else branch clears the
    // exception and falls back to JAWT.
    if (method && !ExceptionCheck()) {
        jmethodID getDefault = GetStaticMethodID(toolkit, "getDefaultToolkit", "()Ljava/awt/Toolkit;");
        jobject tk = CallStaticObjectMethod(toolkit, getDefault);
        answer = CallIntMethod(tk, method, component);
        DeleteLocalRef(tk);
    } else {
        ExceptionClear();
        jclass system = FindClass("java/lang/System");
        if (system) {
            JStringHelper key("sun.boot.library.path");
            jmethodID getProperty =
                GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
            jobject value = getProperty ? CallStaticObjectMethod(system, getProperty, static_cast<jobject>(key))
                                        : nullptr;
            JStringHelper path(value);
            bool entered = false;
            try {
                // The component's monitor is held while the library loads and the surface is read.
                // It is exited only when it was entered, including after a throw.
                if (component) entered = MonitorEnter(component) == JNI_OK;
                const CSmartString folder = path.getString();
                // The library is loaded at most once: libjawt.so from the boot library path first,
                // then libawt.so.
                if (!_hAWT) {
                    _hAWT = win32::LoadLibraryA(folder + CSmartString("/libjawt.so"));
                    if (!_hAWT) _hAWT = win32::LoadLibraryA(folder + CSmartString("/libawt.so"));
                }
                if (_hAWT && component) answer = windowThroughJawt(component);
            } catch (...) {
                // No environment or no memory: what was found so far is the answer.
            }
            if (entered) MonitorExit(component);
            if (value) DeleteLocalRef(value);
            DeleteLocalRef(system);
        }
    }
    if (toolkit) DeleteLocalRef(toolkit);
    return answer;
}

} // namespace jni_helpers
