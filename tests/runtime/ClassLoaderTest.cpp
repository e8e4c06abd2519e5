// The runtime's class loader over a folder and an archive that are not on the start-up class
// path.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "JvmFixture.h"

using namespace jni_helpers;
using rt::asClass;
using rt::findClass;
using rt::narrow;
using rt::text;
using H = JNIEnvHelper;
using Loader = _simple_class_loader;

namespace {

std::string whereOf(jclass cls) {
    if (!cls) return "<none>";
    return text(H::CallStaticObjectMethod(cls, H::GetStaticMethodID(cls, "where", "()Ljava/lang/String;")));
}

std::string loadWhere(const char* name) {
    jclass cls = Loader::getClass(name);
    std::string w = whereOf(cls);
    if (cls) H::DeleteLocalRef(cls);
    return w;
}

std::vector<std::string> loaderUrls() {
    JObject_t urlLoader = findClass("java/net/URLClassLoader");
    jobject urls = H::CallObjectMethod(Loader::getLoaderObject(),
                                       H::GetMethodID(asClass(urlLoader), "getURLs", "()[Ljava/net/URL;"));
    JObjectArrayHelper array(urls);
    H::DeleteLocalRef(urls);
    std::vector<std::string> out;
    JObject_t object = findClass("java/lang/Object");
    jmethodID toString = H::GetMethodID(asClass(object), "toString", "()Ljava/lang/String;");
    for (int i = 0; i < array.length(); ++i) {
        jobject url = array.getElement(static_cast<unsigned>(i));
        out.push_back(text(H::CallObjectMethod(url, toString)));
        H::DeleteLocalRef(url);
    }
    return out;
}

const std::string folder = RT_LOADER_FOLDER;   // no trailing '/'
const std::string jar = RT_LOADER_JAR;

// Each test starts without a loader, also when all of them share one process.
class ClassLoader : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Loader::deinit();
        Loader::classpath.clear();
    }
};

} // namespace

TEST_F(ClassLoader, InitTwiceBuildsOneLoader) {
    EXPECT_FALSE(Loader::isInitialized());
    ASSERT_TRUE(Loader::init());
    const jobject first = Loader::getLoaderObject();
    EXPECT_TRUE(Loader::isInitialized());
    EXPECT_TRUE(Loader::init());
    EXPECT_EQ(first, Loader::getLoaderObject());
    EXPECT_EQ(std::vector<std::string>{"file:./"}, loaderUrls());
}

TEST_F(ClassLoader, LoadsFromAFolderWithoutTrailingSlashAndFromAnArchive) {
    Loader::addClassPath((folder + ":" + jar + "::" + jar).c_str());
    ASSERT_TRUE(Loader::init());
    EXPECT_TRUE(Loader::classpath.empty());
    const auto urls = loaderUrls();
    ASSERT_EQ(2u, urls.size());   // the queued entries only, not the current folder
    EXPECT_EQ("folder-only", loadWhere("lfix/FolderOnly"));
    EXPECT_EQ("folder-only", loadWhere("lfix.FolderOnly"));
    EXPECT_EQ("jar", loadWhere("lfix/JarOnly"));
    EXPECT_FALSE(H::ExceptionCheck());
}

TEST_F(ClassLoader, AddedUrlsComeFirst) {
    Loader::addClassPath(folder.c_str());
    ASSERT_TRUE(Loader::init());
    EXPECT_EQ("folder", loadWhere("lfix/Twin"));
    jclass startup = H::FindClass("lfix/Twin");
    EXPECT_EQ("classpath", whereOf(startup));
    H::DeleteLocalRef(startup);
    // Classes of the platform come from the parent.
    jclass object = Loader::getClass("java/lang/Object");
    EXPECT_NE(nullptr, object);
    H::DeleteLocalRef(object);
}

TEST_F(ClassLoader, PathsAddedToALiveLoader) {
    ASSERT_TRUE(Loader::init());
    EXPECT_EQ(nullptr, Loader::getClass("lfix/JarOnly"));
    EXPECT_FALSE(H::ExceptionCheck());
    Loader::addClassPath((jar + ":" + folder).c_str());
    EXPECT_EQ("jar", loadWhere("lfix/JarOnly"));
    EXPECT_EQ("folder-only", loadWhere("lfix/FolderOnly"));
}

TEST_F(ClassLoader, MissingClassIsNullAndDeinitEndsTheLoader) {
    ASSERT_TRUE(Loader::init());
    EXPECT_EQ(nullptr, Loader::getClass("no/such/Klass"));
    EXPECT_FALSE(H::ExceptionCheck());
    Loader::deinit();
    EXPECT_FALSE(Loader::isInitialized());
    EXPECT_EQ(nullptr, Loader::getLoaderObject());
    EXPECT_EQ(nullptr, Loader::getClass("java/lang/Object"));
    // A new loader can be made afterwards.
    Loader::addClassPath(folder.c_str());
    ASSERT_TRUE(Loader::init());
    EXPECT_EQ("folder-only", loadWhere("lfix/FolderOnly"));
}

TEST_F(ClassLoader, ALoaderWithoutInstanceIsNotLive) {
    JObject_t urlLoader = findClass("java/net/URLClassLoader");
    EXPECT_FALSE(Loader::init(asClass(urlLoader), nullptr));
    EXPECT_FALSE(Loader::isInitialized());
    // The next init builds a whole loader instead of answering true for half of one.
    ASSERT_TRUE(Loader::init());
    EXPECT_NE(nullptr, Loader::getLoaderObject());
    EXPECT_NE(nullptr, Loader::getClass("java/lang/String"));
}

TEST_F(ClassLoader, AProgramsOwnLoader) {
    JObject_t classLoader = findClass("java/lang/ClassLoader");
    jobject system = H::CallStaticObjectMethod(
        asClass(classLoader), H::GetStaticMethodID(asClass(classLoader), "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
    jclass systemClass = H::GetObjectClass(system);
    EXPECT_TRUE(Loader::init(systemClass, system));
    EXPECT_TRUE(Loader::isInitialized());
    // That loader takes binary names as they are.
    EXPECT_EQ("classpath", loadWhere("lfix.Twin"));
    H::DeleteLocalRef(systemClass);
    H::DeleteLocalRef(system);
}

TEST_F(ClassLoader, LoadsFromSeveralThreadsAtOnce) {
    Loader::addClassPath((folder + ":" + jar).c_str());
    ASSERT_TRUE(Loader::init());
    const char* names[] = {"lfix/Twin", "lfix/FolderOnly", "lfix/JarOnly"};
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    constexpr int count = 8;
    std::vector<std::vector<JObject_t>> loaded(count);
    for (int t = 0; t < count; ++t) {
        threads.emplace_back([&, t] {
            H::getEnv();
            ++ready;
            while (ready.load() < count) std::this_thread::yield();
            for (const char* name : names) {
                jclass cls = Loader::getClass(name);
                if (!cls) {
                    ++failures;
                    continue;
                }
                loaded[t].emplace_back(cls);
                H::DeleteLocalRef(cls);
            }
        });
    }
    for (auto& t : threads) t.join();
    ASSERT_EQ(0, failures.load());
    // Every thread got the same class for a name: each was defined once.
    for (int t = 1; t < count; ++t)
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(H::IsSameObject(loaded[0][i], loaded[t][i]));
}

// Installing the loader the runtime already holds keeps it.
TEST_F(ClassLoader, InstallingTheLoaderItHoldsKeepsIt) {
    JObject_t classLoader = findClass("java/lang/ClassLoader");
    jobject system = H::CallStaticObjectMethod(
        asClass(classLoader), H::GetStaticMethodID(asClass(classLoader), "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
    jclass systemClass = H::GetObjectClass(system);
    ASSERT_TRUE(Loader::init(systemClass, system));
    H::DeleteLocalRef(systemClass);
    H::DeleteLocalRef(system);
    EXPECT_TRUE(Loader::init(Loader::getLoaderClass(), Loader::getLoaderObject()));
    EXPECT_TRUE(Loader::isInitialized());
    EXPECT_EQ("classpath", loadWhere("lfix.Twin"));
}

// A class looked up on another thread while the loader is still taking a new path is looked up
// again once the path is there.
TEST_F(ClassLoader, APathCountsForProxiesOnceTheLoaderHasIt) {
    JObject_t slow = findClass("rtfix/SlowLoader");
    const jclass slowClass = asClass(slow);
    jobject made = H::NewObject(slowClass, H::GetMethodID(slowClass, "<init>", "()V"));
    JObject_t loader(made);
    H::DeleteLocalRef(made);
    ASSERT_TRUE(Loader::init(slowClass, loader));
    static JProxyClass twin("lfix/Twin");
    EXPECT_EQ("classpath", whereOf(twin.get()));

    // The loader takes a folder's URL as the URL class loader does: with a final '/'.
    std::thread adder([] { Loader::addClassPath((folder + "/").c_str()); });
    const jfieldID adding = H::GetStaticFieldID(slowClass, "adding", "Z");
    for (int i = 0; i < 2000 && !H::GetStaticBooleanField(slowClass, adding); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loader has not got the path yet.
    EXPECT_EQ("classpath", whereOf(twin.get()));
    H::SetStaticBooleanField(slowClass, H::GetStaticFieldID(slowClass, "gateOpen", "Z"), JNI_TRUE);
    adder.join();
    EXPECT_EQ("folder", whereOf(twin.get()));
}
