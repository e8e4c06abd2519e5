/*
 * Keeps one process-wide Java class loader, reached through JNI, in static members. classpath
 * gathers entries before the loader exists, clazzLoader and objectLoader hold global references to
 * its class and instance, and purlArray holds the URL array it was built with. init finds or
 * defines the loader class, constructs it with the queued entries as file URLs, then empties
 * classpath; the other init adopts a loader made elsewhere. addClassPath queues entries before
 * init and hands them to the loader's addURLs after; getClass loads through it and deinit drops
 * it. Each change calls detail::classesChanged, so classes found earlier are looked up again.
 */
#include <mutex>
#include <string>

#include "Internal.h"

extern const unsigned char proxyrt_loader_class[];
extern const unsigned int proxyrt_loader_class_size;

namespace jni_helpers {

// Entries waiting for the next init; a std::set, so duplicates merge and iteration is sorted. init
// empties it whether it succeeds or throws.
std::set<CSmartString> _simple_class_loader::classpath;
jclass _simple_class_loader::clazzLoader = nullptr;
jobject _simple_class_loader::objectLoader = nullptr;
// Owned here: deleted by releaseLoader and by deinit.
JArrayHelper<jobject, jobjectArray>* _simple_class_loader::purlArray = nullptr;

namespace {
// The name under which the embedded class is looked up and, when it is not found, defined.
const char* const loaderClassName = "CustClassLdr1234567890";

// A file URL whose file part is the entry as given.
jobject newFileUrl(jclass urlClass, jmethodID urlInit, const CSmartString& entry) {
    JStringHelper protocol("file");
    JStringHelper host("");
    JStringHelper file(entry);
    return JNIEnvHelper::NewObject(urlClass, urlInit, static_cast<jobject>(protocol),
                                   static_cast<jobject>(host), static_cast<jobject>(file));
}

// Frees the array, deletes both global references and nulls all three, so a later init starts from
// nothing. It calls into JNI, which deinit avoids when there is no environment.
void releaseLoader() {
    delete _simple_class_loader::purlArray;
    _simple_class_loader::purlArray = nullptr;
    if (_simple_class_loader::clazzLoader) JNIEnvHelper::DeleteGlobalRef(_simple_class_loader::clazzLoader);
    if (_simple_class_loader::objectLoader) JNIEnvHelper::DeleteGlobalRef(_simple_class_loader::objectLoader);
    _simple_class_loader::clazzLoader = nullptr;
    _simple_class_loader::objectLoader = nullptr;
}
} // namespace

// Uses the class bytes linked into the program, under the fixed name.
bool _simple_class_loader::init() {
    return init(CSmartString(loaderClassName),
                reinterpret_cast<signed char*>(const_cast<unsigned char*>(proxyrt_loader_class)),
                static_cast<long>(proxyrt_loader_class_size));
}

bool _simple_class_loader::init(CSmartString name, signed char* bytes, long len) {
    // Only a loader that exists counts: a class without an instance is built again.
    if (isInitialized()) return true;
    // Classes found before are looked up again, through the loader if it comes about.
    struct Changed {
        ~Changed() { detail::classesChanged(); }
    } changed;
    // Reached only when no loader is in place; anything left over from an earlier attempt is
    // released first.
    releaseLoader();
    // E.g. an init with nothing queued builds a loader over "./" alone.
    if (classpath.empty()) classpath.insert(CSmartString("./"));

    bool answer = false;
    jobject emptyArray = nullptr;
    jclass urlClassLoader = nullptr;
    jclass urlClass2 = nullptr;
    try {
        jclass urlClass = JNIEnvHelper::FindClass("java/net/URL");
        jmethodID urlInit = urlClass ? JNIEnvHelper::GetMethodID(
                                           urlClass, "<init>",
                                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
                                     : nullptr;
        if (urlClass && urlInit) {
            // One slot per entry, in set order; an entry whose URL cannot be made leaves its slot
            // null but still takes its index.
            purlArray = new JArrayHelper<jobject, jobjectArray>(static_cast<int>(classpath.size()), "java/net/URL");
            unsigned index = 0;
            for (const auto& entry : classpath) {
                jobject url = newFileUrl(urlClass, urlInit, entry);
                if (url) {
                    purlArray->setElement(index, url);
                    JNIEnvHelper::DeleteLocalRef(url);
                }
                ++index;
            }
            JNIEnvHelper::DeleteLocalRef(urlClass);

            jclass loaderClass = JNIEnvHelper::FindClass(name);
            if (!loaderClass) {
                // The failed FindClass leaves a Java exception pending, which must be cleared
                // before further JNI calls.
                JNIEnvHelper::ExceptionClear();
                urlClassLoader = JNIEnvHelper::FindClass("java/net/URLClassLoader");
                jmethodID newInstance = JNIEnvHelper::GetStaticMethodID(
                    urlClassLoader, "newInstance", "([Ljava/net/URL;)Ljava/net/URLClassLoader;");
                urlClass2 = JNIEnvHelper::FindClass("java/net/URL");
                emptyArray = JNIEnvHelper::NewObjectArray(0, urlClass2, nullptr);
                // A new URLClassLoader with no URLs, made by its static newInstance, becomes the
                // defining loader of the class.
                jobject definer = JNIEnvHelper::CallStaticObjectMethod(urlClassLoader, newInstance, emptyArray);
                loaderClass = JNIEnvHelper::DefineClass(name, definer, reinterpret_cast<const jbyte*>(bytes),
                                                        static_cast<jsize>(len));
                // A class that cannot be defined leaves the loader unmade: the answer is false.
                if (!loaderClass) JNIEnvHelper::ExceptionClear();
                JNIEnvHelper::DeleteLocalRef(definer);
                JNIEnvHelper::DeleteLocalRef(urlClassLoader);
                JNIEnvHelper::DeleteLocalRef(urlClass2);
                urlClassLoader = nullptr;
                urlClass2 = nullptr;
            }
            if (loaderClass) {
                // A global reference, because the local one is deleted before this call returns.
                clazzLoader = static_cast<jclass>(JNIEnvHelper::NewGlobalRef(loaderClass));
                if (clazzLoader) {
                    jmethodID ctor = JNIEnvHelper::GetMethodID(clazzLoader, "<init>", "([Ljava/net/URL;)V");
                    // Constructed with the URL array built above, so the queued entries become its
                    // search path.
                    jobject instance = JNIEnvHelper::NewObject(clazzLoader, ctor, static_cast<jobject>(*purlArray));
                    objectLoader = JNIEnvHelper::NewGlobalRef(instance);
                    JNIEnvHelper::DeleteLocalRef(instance);
                    // True only when a global reference to the instance exists.
                    answer = objectLoader != nullptr;
                }
                JNIEnvHelper::DeleteLocalRef(loaderClass);
            }
        }
    } catch (const JVMException& e) {
        // The pending exception is cleared, the queued entries are dropped and the error is
        // reported before it is thrown on; Changed still publishes the change.
        if (JNIEnvHelper::ExceptionCheck()) JNIEnvHelper::ExceptionClear();
        if (emptyArray) JNIEnvHelper::DeleteLocalRef(emptyArray);
        classpath.clear();
        detail::reportError("Class Loader Error", e.getMessage());
        throw JVMException(e);
    }
    if (emptyArray) JNIEnvHelper::DeleteLocalRef(emptyArray);
    // The entries now live in the loader, or are dropped with it when it was not made.
    classpath.clear();
    return answer;
}

// Adopts a loader made elsewhere in place of the current one; a null argument leaves the matching
// member null.
bool _simple_class_loader::init(jclass loaderClass, jobject loaderObject) {
    // The new references first: the arguments may be the very references released below.
    const jclass newClass = loaderClass ? static_cast<jclass>(JNIEnvHelper::NewGlobalRef(loaderClass)) : nullptr;
    const jobject newObject = loaderObject ? JNIEnvHelper::NewGlobalRef(loaderObject) : nullptr;
    releaseLoader();
    clazzLoader = newClass;
    objectLoader = newObject;
    // Published once the loader is in place: a lookup before would keep the old one's class.
    detail::classesChanged();
    // The answer reflects the arguments, not whether the new global references were made.
    return loaderClass != nullptr && loaderObject != nullptr;
}

void _simple_class_loader::deinit() {
    struct Changed {
        ~Changed() { detail::classesChanged(); }
    } changed;
    // releaseLoader deletes references through JNI, so it runs only while an environment exists.
    if (JNIEnvHelper::isInitialized()) {
        releaseLoader();
    } else {
        // Without an environment the references stay with the virtual machine; the array's
        // holder must not try to delete its reference either.
        if (purlArray) purlArray->clear();
        delete purlArray;
    }
    // Reset in both branches, so the loader counts as gone either way.
    purlArray = nullptr;
    clazzLoader = nullptr;
    objectLoader = nullptr;
}

// Splits on ':' into a set, so empty pieces are skipped and duplicates merge: "a::b:a" gives {a,
// b}. The loop runs while start <= size, so the piece after the last ':' is not lost.
void _simple_class_loader::addClassPath(CSmartString paths) {
    std::set<std::string> entries;
    const std::string text(static_cast<const char*>(paths));
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) entries.insert(text.substr(start, end - start));
        start = end + 1;
    }
    // Without a loader the entries wait in classpath for init.
    if (!isInitialized()) {
        for (const auto& e : entries) classpath.insert(CSmartString(e.c_str()));
        return;
    }
    // The loader's class must declare addURLs(URL[]); all the entries are passed in one call.
    jmethodID addUrls = JNIEnvHelper::GetMethodID(clazzLoader, "addURLs", "([Ljava/net/URL;)V");
    jclass urlClass = JNIEnvHelper::FindClass("java/net/URL");
    if (!urlClass) JNIEnvHelper::exceptionCheck(0, CSmartString());
    try {
        jmethodID urlInit = JNIEnvHelper::GetMethodID(
            urlClass, "<init>", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        // One slot per entry; an entry whose URL cannot be made leaves its slot null.
        JArrayHelper<jobject, jobjectArray> array(static_cast<int>(entries.size()), "java/net/URL");
        unsigned index = 0;
        for (const auto& e : entries) {
            jobject url = newFileUrl(urlClass, urlInit, CSmartString(e.c_str()));
            if (url) {
                array.setElement(index, url);
                JNIEnvHelper::DeleteLocalRef(url);
            }
            ++index;
        }
        try {
            // A failure here is swallowed once the exception is cleared, and classesChanged still
            // runs.
            JNIEnvHelper::CallVoidMethod(objectLoader, addUrls, static_cast<jobject>(array));
        } catch (...) {
            // A path the loader rejects is simply not added.
            if (JNIEnvHelper::ExceptionCheck()) JNIEnvHelper::ExceptionClear();
        }
        // A class may now be found in a path added before the one it came from. Published once
        // the loader has the paths: a lookup on another thread before then finds what it found
        // before, and would keep that as current.
        detail::classesChanged();
    } catch (...) {
        // urlClass is deleted on both the throwing path and the normal one.
        JNIEnvHelper::DeleteLocalRef(urlClass);
        throw;
    }
    JNIEnvHelper::DeleteLocalRef(urlClass);
}

// Answers null when there is no loader, and also when loadClass throws, e.g. for a class none of
// its paths hold; the pending exception is cleared first.
jclass _simple_class_loader::getClass(CSmartString name) {
    if (!isInitialized()) return nullptr;
    try {
        jmethodID loadClass = JNIEnvHelper::GetMethodID(clazzLoader, "loadClass",
                                                        "(Ljava/lang/String;)Ljava/lang/Class;");
        JStringHelper javaName(name);
        return JNIEnvHelper::CallClassMethod(objectLoader, loadClass, static_cast<jobject>(javaName));
    } catch (const JVMException&) {
        if (JNIEnvHelper::ExceptionCheck()) JNIEnvHelper::ExceptionClear();
        return nullptr;
    }
}

} // namespace jni_helpers
