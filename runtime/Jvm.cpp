#include <cstdlib>
#include <cstring>
#include <memory>

#include "Internal.h"
#include "win32/registry.h"
#include "win32/system.h"

namespace jni_helpers {

JavaVM* JVM::javaVM = nullptr;
EnumInstalledJRE JVM::jreTypeLoaded = static_cast<EnumInstalledJRE>(0);
CSmartString JVM::_strVersion;
CSmartString JVM::classPath;
std::set<CSmartString> JVM::options;
std::vector<NativeMethodData*> JVM::natives;
const CSmartString JVM::pathSeparator(":");
const CSmartString JVM::regKeySUN("SOFTWARE\\JavaSoft\\Java Runtime Environment");
const CSmartString JVM::regKeyIBM("SOFTWARE\\IBM\\Java2 Runtime Environment");

namespace {
const CSmartString mirrorKeySUN("SOFTWARE\\BRIMOX\\JavaSoft\\Java2 Runtime Environment");
const CSmartString mirrorKeyIBM("SOFTWARE\\BRIMOX\\IBM\\Java2 Runtime Environment");

constexpr size_t valueBufferSize = 260;

// Reads a string value into a zero-filled buffer; false when it is missing or too long.
bool readString(win32::HKEY key, const char* name, char (&buffer)[valueBufferSize]) {
    std::memset(buffer, 0, sizeof buffer);
    win32::DWORD size = sizeof buffer - 1;   // keep a terminating NUL
    win32::DWORD type = 0;
    const win32::LONG rc = win32::RegQueryValueExA(key, name, nullptr, &type,
                                                   reinterpret_cast<win32::BYTE*>(buffer), &size);
    if (rc != win32::ERROR_SUCCESS) {
        std::memset(buffer, 0, sizeof buffer);
        return false;
    }
    return true;
}

const char* const initFailure = "Failed to initialize JVM: ";

// What an InitializationException says after its fixed opening.
std::string detailOf(const InitializationException& e) {
    const std::string text = static_cast<const char*>(e.getMessage());
    const std::string opening(initFailure);
    return text.compare(0, opening.size(), opening) == 0 ? text.substr(opening.size()) : text;
}

InitializationException failure(const std::string& detail) {
    return InitializationException(CSmartString(detail.c_str()));
}

std::string narrow(const CSmartString& s) { return static_cast<const char*>(s); }

// The invocation interface's error codes by name.
std::string jniError(jint rc) {
    switch (rc) {
    case JNI_EDETACHED: return "JNI_EDETACHED, the thread is detached";
    case JNI_EVERSION: return "JNI_EVERSION, the JNI version is not supported";
    case JNI_ENOMEM: return "JNI_ENOMEM, not enough memory";
    case JNI_EEXIST: return "JNI_EEXIST, a virtual machine exists already";
    case JNI_EINVAL: return "JNI_EINVAL, invalid arguments (an option it does not know?)";
    case JNI_ERR: return "JNI_ERR, unknown error";
    default: return "error " + std::to_string(rc);
    }
}

// Closes a registry key when it leaves scope.
struct KeyGuard {
    win32::HKEY key = nullptr;
    ~KeyGuard() { close(); }
    void close() {
        if (key) win32::RegCloseKey(key);
        key = nullptr;
    }
};
} // namespace

NativeMethodData::NativeMethodData(const CSmartString& className, const JNINativeMethod* methods, int count)
    : m_className(className), m_methods(nullptr), m_count(count < 0 ? 0 : count) {
    if (m_count) {
        m_methods = new JNINativeMethod[m_count];
        std::memcpy(m_methods, methods, sizeof(JNINativeMethod) * m_count);
    }
}

NativeMethodData::~NativeMethodData() { delete[] m_methods; }

void JVM::load() {
    // Only a runtime that could not be found or started makes the other vendor's worth a try;
    // the message says why neither served.
    try {
        load(SUN_JRE, CSmartString());
    } catch (const InitializationException& first) {
        try {
            load(IBM_JRE, CSmartString());
        } catch (const InitializationException& second) {
            throw failure(detailOf(first) + "; " + detailOf(second));
        }
    }
}

void JVM::load(EnumInstalledJRE type, CSmartString version) {
    CSmartString keyPath = type == SUN_JRE ? regKeySUN : regKeyIBM;
    KeyGuard key;
    // Only read access is asked for anywhere: the runtime never changes the registry.
    if (win32::RegOpenKeyExA(win32::HKEY_LOCAL_MACHINE, keyPath, 0, win32::KEY_READ, &key.key) !=
        win32::ERROR_SUCCESS) {
        const CSmartString vendorKey = keyPath;
        keyPath = type == SUN_JRE ? mirrorKeySUN : mirrorKeyIBM;
        // The second is the mirror of the vendor's JDK: a program started before pathfix ran
        // finds neither, and is told what makes the mirror.
        if (win32::RegOpenKeyExA(win32::HKEY_LOCAL_MACHINE, keyPath, 0, win32::KEY_READ, &key.key) !=
            win32::ERROR_SUCCESS)
            throw failure("neither HKEY_LOCAL_MACHINE\\" + narrow(vendorKey) + " nor HKEY_LOCAL_MACHINE\\" +
                          narrow(keyPath) + " is in " + win32::registry::storeDescription() +
                          ": pathfix makes the second from the vendor's registered JDK");
    }
    char buffer[valueBufferSize];
    bool haveVersion = true;
    if (!version) {
        haveVersion = readString(key.key, "CurrentVersion", buffer);
        version = CSmartString(buffer);
    }
    // No subkey can match an unread version.
    if (!haveVersion) throw failure("HKEY_LOCAL_MACHINE\\" + narrow(keyPath) + " has no value CurrentVersion");

    const std::string prefix(static_cast<const char*>(version));
    for (win32::DWORD index = 0;; ++index) {
        char name[valueBufferSize] = {};
        win32::DWORD nameSize = sizeof name;
        const win32::LONG found =
            win32::RegEnumKeyExA(key.key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
        // A name too long for the buffer is only skipped: later subkeys may still match.
        if (found == win32::ERROR_MORE_DATA) continue;
        if (found != win32::ERROR_SUCCESS) break;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
        KeyGuard sub;
        if (win32::RegOpenKeyExA(key.key, name, 0, win32::KEY_READ, &sub.key) != win32::ERROR_SUCCESS)
            continue;
        const bool readable = readString(sub.key, "RuntimeLib", buffer);
        sub.close();
        if (!readable) continue;

        key.close();
        const CSmartString versionKey = keyPath + CSmartString("\\") + CSmartString(name);
        KeyGuard chosen;
        if (win32::RegOpenKeyExA(win32::HKEY_LOCAL_MACHINE, versionKey, 0, win32::KEY_READ, &chosen.key) !=
            win32::ERROR_SUCCESS)
            throw failure("HKEY_LOCAL_MACHINE\\" + narrow(versionKey) + " cannot be opened");
        const bool again = readString(chosen.key, "RuntimeLib", buffer);
        chosen.close();
        if (!again) throw failure("HKEY_LOCAL_MACHINE\\" + narrow(versionKey) + " has no value RuntimeLib");
        _strVersion = version;
        load(CSmartString(buffer));
        jreTypeLoaded = type;
        return;
    }
    throw failure("no subkey of HKEY_LOCAL_MACHINE\\" + narrow(keyPath) + " for version \"" + prefix +
                  "\" has a value RuntimeLib");
}

void JVM::load(const CSmartString& jvmDll) {
    const long jniVersion = version();
    void* lib = win32::LoadLibraryA(jvmDll);
    if (!lib) throw failure("cannot load the Java runtime library " + narrow(jvmDll) + ": " + win32::lastLoadError());
    detail::loadedJvmLibrary = lib;

    using GetDefaultArgs = jint(JNICALL*)(void*);
    using CreateVm = jint(JNICALL*)(JavaVM**, void**, void*);
    using GetCreated = jint(JNICALL*)(JavaVM**, jsize, jsize*);
    auto getDefault = reinterpret_cast<GetDefaultArgs>(
        win32::GetProcAddress(static_cast<win32::HMODULE>(lib), "JNI_GetDefaultJavaVMInitArgs"));
    if (!getDefault) throw failure(narrow(jvmDll) + " has no function JNI_GetDefaultJavaVMInitArgs");

    // The old 1.1 layout is larger than JavaVMInitArgs, and a virtual machine asked for 1.1
    // arguments writes that larger layout: give it room.
    union InitArgs {
        JavaVMInitArgs args;
        unsigned char oldLayout[256];
    } init;
    std::memset(&init, 0, sizeof init);
    init.args.version = static_cast<jint>(jniVersion);
    getDefault(&init);

    std::vector<std::string> texts;
    texts.push_back(std::string("-Djava.class.path=") + static_cast<const char*>(classPath));
    for (const auto& o : options) texts.push_back(static_cast<const char*>(o));
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = const_cast<char*>(texts[i].c_str());
        vmOptions[i].extraInfo = nullptr;
    }
    // The version stays as the runtime left it: it answers a version it cannot serve with
    // one it can.
    init.args.nOptions = static_cast<jint>(vmOptions.size());
    init.args.options = vmOptions.data();
    init.args.ignoreUnrecognized = JNI_FALSE;

    auto create = reinterpret_cast<CreateVm>(
        win32::GetProcAddress(static_cast<win32::HMODULE>(lib), "JNI_CreateJavaVM"));
    if (!create) throw failure(narrow(jvmDll) + " has no function JNI_CreateJavaVM");
    auto getCreated = reinterpret_cast<GetCreated>(
        win32::GetProcAddress(static_cast<win32::HMODULE>(lib), "JNI_GetCreatedJavaVMs"));
    // A machine that already runs in this process serves; asking the runtime to create a
    // second one would fail, and may even hide the first from later lookups.
    JavaVM* vm = nullptr;
    jsize count = 0;
    JavaVM* const previous = javaVM;
    bool created = false;
    if (getCreated && getCreated(&vm, 1, &count) == JNI_OK && count > 0 && vm) {
        javaVM = vm;
        const long attached = JNIEnvHelper::isInitialized() ? JNI_OK : attachCurrentThread();
        if (!JNIEnvHelper::isInitialized())
            throw failure("cannot attach to the virtual machine already running (" + jniError(attached) + ")");
    } else {
        vm = nullptr;
        JNIEnv* env = nullptr;
        const jint rc = create(&vm, reinterpret_cast<void**>(&env), &init);
        if (rc != JNI_OK || !vm || !env)
            throw failure("the virtual machine of " + narrow(jvmDll) + " did not start: JNI_CreateJavaVM answered " +
                          jniError(rc));
        javaVM = vm;
        created = true;
        detail::vmDestroyed = false;
        JNIEnvHelper::init(env);
    }
    // Whatever proxies found belongs to the machine they found it in; joining the machine that
    // already served them keeps it.
    if (created || javaVM != previous) detail::machineChanged();

    for (NativeMethodData* data : natives) {
        jclass cls = JNIEnvHelper::FindClass(data->m_className);
        if (!cls) {
            // A class that is missing has nothing to register the table with.
            JNIEnvHelper::exceptionCheck(0, CSmartString());
            throw JVMException(CSmartString("java.lang.NoClassDefFoundError: ") + data->m_className);
        }
        jclass global = static_cast<jclass>(JNIEnvHelper::NewGlobalRef(cls));
        JNIEnvHelper::DeleteLocalRef(cls);
        const jint registered = JNIEnvHelper::RegisterNatives(global, data->m_methods, data->m_count);
        JNIEnvHelper::DeleteGlobalRef(global);
        if (registered != JNI_OK) JNIEnvHelper::exceptionCheck(0, CSmartString());
    }
}

long JVM::version() {
    if (_strVersion.length() < 3) return JNI_VERSION_1_2;
    const char* v = _strVersion;
    if (std::strncmp(v, "1.5", 3) == 0 || std::strncmp(v, "1.4", 3) == 0) return JNI_VERSION_1_4;
    if (std::strncmp(v, "1.3", 3) == 0 || std::strncmp(v, "1.2", 3) == 0) return JNI_VERSION_1_2;
    if (std::strncmp(v, "1.1", 3) == 0) return JNI_VERSION_1_1;
    return JNI_VERSION_1_2;
}

void JVM::addOption(CSmartString option) { options.insert(option); }

void JVM::clearOptions() { options.clear(); }

void JVM::initClassPath(const CSmartString& path) {
    if (!classPath) {
        char buffer[2000];
        const win32::DWORD n = win32::GetEnvironmentVariableA("CLASSPATH", buffer, sizeof buffer);
        if (n > 0 && n < sizeof buffer) {
            classPath = CSmartString(buffer);
        } else if (n >= sizeof buffer) {
            // Longer than the buffer: read it whole rather than a cut-off part.
            std::vector<char> big(n);
            const win32::DWORD m = win32::GetEnvironmentVariableA("CLASSPATH", big.data(), n);
            if (m > 0 && m < n) classPath = CSmartString(big.data());
        }
    }
    if (!path) return;
    if (!!classPath) classPath += pathSeparator;
    classPath += path;
}

void JVM::clearClassPath() { classPath = CSmartString(); }

void JVM::registerNatives(const CSmartString& className, JNINativeMethod* const methods, int count) {
    natives.push_back(new NativeMethodData(className, methods, count));
}

void JVM::unload() {
    _simple_class_loader::deinit();
    JNIEnvHelper::deinit();
    if (javaVM && !detail::vmDestroyed.load()) {
        javaVM->DestroyJavaVM();
        detail::vmDestroyed = true;
    }
    detail::machineChanged();
    for (NativeMethodData* data : natives) delete data;
    natives.clear();
}

} // namespace jni_helpers

// Called by a virtual machine that loads this library as a native library.
extern "C" PROXYRT_API jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_1; }
