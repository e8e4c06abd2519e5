#include <jawt.h>

#include <cstring>

#include "Internal.h"
#include "win32/system.h"

namespace jni_helpers {

void* JNIEnvHelper::_hAWT = nullptr;

// ---- JStringHelper ----------------------------------------------------------------------

namespace {
jstring newJavaString(const CSmartString& text) {
    jstring s = JNIEnvHelper::NewString(text);
    if (!s) JNIEnvHelper::exceptionCheck(0, CSmartString());
    return s;
}

// The characters of a Java string, exactly as many units as it has.
std::vector<unsigned short> readJavaString(jstring s) {
    const jsize n = JNIEnvHelper::GetStringLength(s);
    if (n <= 0) return {};
    const jchar* chars = JNIEnvHelper::GetStringCritical(s, nullptr);
    if (!chars) {
        JNIEnvHelper::exceptionCheck(0, CSmartString());
        return {};
    }
    std::vector<unsigned short> units(chars, chars + n);
    JNIEnvHelper::ReleaseStringCritical(s, chars);
    return units;
}

CSmartString textOf(const std::vector<unsigned short>& units) {
    if (units.empty()) return CSmartString();
    return CSmartString(units.data(), static_cast<unsigned long>(units.size()));
}
} // namespace

JStringHelper::JStringHelper(const char* text) {
    jstring s = newJavaString(CSmartString(text));
    Assign(s);
    JNIEnvHelper::DeleteLocalRef(s);
}

JStringHelper::JStringHelper(CSmartString text) {
    jstring s = newJavaString(text);
    Assign(s);
    JNIEnvHelper::DeleteLocalRef(s);
}

JStringHelper::JStringHelper(jobject string) : JObject_t(string) {}

CSmartString JStringHelper::getString() const {
    jobject s = *this;
    if (m_text.empty() && s) m_text = readJavaString(static_cast<jstring>(s));
    return textOf(m_text);
}

// ---- Object arrays ----------------------------------------------------------------------

JArrayHelper<jobject, jobjectArray>::JArrayHelper(int length, const char* elementClass) {
    JNIEnvHelper::getEnv();
    jclass cls = JNIEnvHelper::FindClass(elementClass);
    if (!cls) JNIEnvHelper::exceptionCheck(0, CSmartString());
    jobjectArray array = JNIEnvHelper::NewObjectArray(length, cls, nullptr);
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
    if (!a || !element) return;
    if (index >= static_cast<unsigned>(JNIEnvHelper::GetArrayLength(static_cast<jarray>(a)))) return;
    JNIEnvHelper::SetObjectArrayElement(static_cast<jobjectArray>(a), static_cast<jsize>(index), element);
    JNIEnvHelper::exceptionCheck(0, CSmartString());
}

jobject JArrayHelper<jobject, jobjectArray>::getElement(unsigned index) const {
    jobject a = *this;
    if (!a || index >= static_cast<unsigned>(length())) return nullptr;
    jobject e = JNIEnvHelper::GetObjectArrayElement(static_cast<jobjectArray>(a), static_cast<jsize>(index));
    JNIEnvHelper::exceptionCheck(0, CSmartString());
    return e;
}

JStringArrayHelper::JStringArrayHelper(int length)
    : JArrayHelper<jobject, jobjectArray>(length, "java/lang/String") {}

JStringArrayHelper::JStringArrayHelper(const std::vector<CSmartString>& texts)
    : JArrayHelper<jobject, jobjectArray>(static_cast<int>(texts.size()), "java/lang/String") {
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
    std::vector<unsigned short> units;
    try {
        units = readJavaString(static_cast<jstring>(e));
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

long windowThroughJawt(jobject component) {
    long answer = 0;
    using GetAwt = jboolean(JNICALL*)(JNIEnv*, JAWT*);
    auto getAwt = reinterpret_cast<GetAwt>(
        win32::GetProcAddress(static_cast<win32::HMODULE>(JNIEnvHelper::_hAWT), "JAWT_GetAWT"));
    JAWT awt;
    std::memset(&awt, 0, sizeof awt);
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
                if (component) entered = MonitorEnter(component) == JNI_OK;
                const CSmartString folder = path.getString();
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
