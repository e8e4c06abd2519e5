// Objects answering interface queries, the module with its class factories and lock count,
// and registry scripts run both ways against the registry stand-in.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <climits>
#include <cstdlib>

#include "FakeFileSystem.hpp"
#include "RegistryText.hpp"
#include "Shell.hpp"
#include "com/module.h"
#include "com/object.h"
#include "com/registrar.h"
#include "TempFolders.hpp"

namespace {

using namespace com;
using testsupport::reg::key;
using testsupport::reg::sz;

// Tests in-process COM server support: objects built with Implements answering QueryInterface, a
// Module holding class entries and a lock count, its Dll entry points, and registry scripts
// applied and removed against a memory or file registry. Square holds a ModuleLock on the module
// passed to create, so live objects and held or locked factories keep DllCanUnloadNow at S_FALSE.
// testModule is one static module shared by all tests; ModuleFixture switches to the memory store
// and checks that its lock count is zero before and after each test, so a leaked reference fails
// the test. def formats a default-value line of the expected registry text.
std::string def(const std::string& text) { return "@=" + testsupport::reg::quoted(text) + "\n"; }

class IShape : public IUnknown {
public:
    static constexpr IID interfaceId = guid("3F129231-BBD9-41C4-824F-8DE822CC5DAF");
    virtual int corners() noexcept = 0;
};
class INamed : public IUnknown {
public:
    static constexpr IID interfaceId = guid("96F7202B-530E-48E3-8274-D4F69362CE30");
    virtual const char* name() noexcept = 0;
};
class IUnused : public IUnknown {
public:
    static constexpr IID interfaceId = guid("32E8E14B-F398-4038-9C91-87D55979AC99");
};

int alive = 0;

Module* testModule();

class Square : public Implements<Square, IShape, INamed> {
public:
    // The lock is taken on the module passed in, which need not be the one testModule returns.
    explicit Square(Module& module) : lock_(module) { ++alive; }
    ~Square() override { --alive; }
    int corners() noexcept override { return 4; }
    const char* name() noexcept override { return "square"; }

    // The local Ptr drops its reference on return, so on success the caller holds the only one,
    // and on E_NOINTERFACE the Square is destroyed at once.
    static HRESULT create(Module& module, IUnknown*, const IID& iid, void** object) {
        Ptr<Square> square = make<Square>(module);
        return square->QueryInterface(iid, object);
    }

private:
    ModuleLock lock_;
};

constexpr CLSID squareClass = guid("B827173B-FAF7-40AE-BF92-9FB6BA5CE66B");
constexpr CLSID otherClass = guid("32830E1F-0BB4-4530-8F5A-58A1FD550AE8");
constexpr GUID library = guid("CEF48687-AEDD-414F-8780-24EFD875186A");

// Makes the registration callback fail before it touches the registry; SetUp resets it.
bool refuseRegistration = false;

// CLSID is marked noRemove, so unregistering leaves it for other classes; the class key is
// forceRemove, so registering replaces it whole; %MODULE% is expanded to the module path.
RegistryScript squareScript() {
    const std::string clsid = toString(squareClass);
    return RegistryScript{
        win32::HKEY_CLASSES_ROOT,
        {RegistryKey("Test.Square").set("Square Class").with({RegistryKey("CLSID").set(clsid)}),
         RegistryKey("CLSID").noRemove().with(
             {RegistryKey(clsid).forceRemove().set("Square Class").with({RegistryKey("InprocServer32").set("%MODULE%").value("ThreadingModel", "Apartment")})})}};
}

HRESULT updateSquare(Module& module, bool registering) {
    if (refuseRegistration)
        return E_ACCESSDENIED;
    return module.UpdateRegistryFromScript(squareScript(), registering);
}

Module* testModule() {
    // Built once on first call, with one class and a version 1.0 type library.
    static Module module({ClassEntry{squareClass, &Square::create, &updateSquare}},
                         TypeLibraryInfo{library, 1, 0, "Test 1.0 Type Library"});
    return &module;
}

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        win32::registry::useMemoryStore();
        refuseRegistration = false;
        ASSERT_EQ(testModule()->GetLockCount(), 0);
    }
    void TearDown() override { EXPECT_EQ(testModule()->GetLockCount(), 0); }
};

std::string selfPath() {
    char path[PATH_MAX];
    // readlink does not add a terminator, so the returned length sizes the string; on failure n is
    // -1 and the result is empty.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return std::string(path, n > 0 ? size_t(n) : 0);
}

} // namespace

TEST_F(ModuleFixture, AnObjectAnswersItsInterfacesWithOneIdentity) {
    void* raw = nullptr;
    ASSERT_EQ(Square::create(*testModule(), nullptr, IShape::interfaceId, &raw), S_OK);
    Ptr<IShape> shape;
    shape.attach(static_cast<IShape*>(raw));
    EXPECT_EQ(shape->corners(), 4);

    Ptr<INamed> named;
    ASSERT_EQ(query(shape.get(), named), S_OK);
    EXPECT_STREQ(named->name(), "square");
    Ptr<IUnknown> a, b;
    ASSERT_EQ(query(shape.get(), a), S_OK);
    ASSERT_EQ(query(named.get(), b), S_OK);
    // Both IUnknown queries must give the same pointer, whichever interface they start from.
    EXPECT_EQ(a.get(), b.get()) << "IUnknown is the identity";

    Ptr<IUnused> none;
    EXPECT_EQ(query(shape.get(), none), E_NOINTERFACE);
    EXPECT_FALSE(none);
    // raw starts non-null so the test can see QueryInterface set it to null on failure.
    raw = reinterpret_cast<void*>(1);
    EXPECT_EQ(shape->QueryInterface(IUnused::interfaceId, &raw), E_NOINTERFACE);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(shape->QueryInterface(IShape::interfaceId, nullptr), E_POINTER);
    EXPECT_EQ(query(static_cast<IShape*>(nullptr), none), E_POINTER);

    EXPECT_EQ(alive, 1);
    EXPECT_EQ(testModule()->GetLockCount(), 1);
    shape.reset();
    named.reset();
    a.reset();
    b.reset();
    EXPECT_EQ(alive, 0);
}

TEST_F(ModuleFixture, ClassObjectsAndTheLockCount) {
    Module& module = *testModule();
    void* raw = reinterpret_cast<void*>(1);
    EXPECT_EQ(module.DllGetClassObject(otherClass, IClassFactory::interfaceId, &raw), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(module.DllGetClassObject(squareClass, IClassFactory::interfaceId, nullptr), E_POINTER);
    // The class object does not answer IShape; asking for it gives no factory and takes no lock.
    EXPECT_EQ(module.DllGetClassObject(squareClass, IShape::interfaceId, &raw), E_NOINTERFACE);
    EXPECT_EQ(module.DllCanUnloadNow(), S_OK) << "a refused factory leaves no lock";

    ASSERT_EQ(module.DllGetClassObject(squareClass, IClassFactory::interfaceId, &raw), S_OK);
    Ptr<IClassFactory> factory;
    factory.attach(static_cast<IClassFactory*>(raw));
    EXPECT_EQ(module.DllCanUnloadNow(), S_FALSE) << "a held factory keeps the library";

    Ptr<IUnknown> outer;
    ASSERT_EQ(query(factory.get(), outer), S_OK);
    // The factory's own IUnknown serves as a non-null outer unknown, which is refused with
    // CLASS_E_NOAGGREGATION.
    EXPECT_EQ(factory->CreateInstance(outer.get(), IShape::interfaceId, &raw), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(raw, nullptr);
    outer.reset();
    EXPECT_EQ(factory->CreateInstance(nullptr, IShape::interfaceId, nullptr), E_POINTER);
    EXPECT_EQ(factory->CreateInstance(nullptr, IUnused::interfaceId, &raw), E_NOINTERFACE);
    EXPECT_EQ(alive, 0);

    ASSERT_EQ(factory->CreateInstance(nullptr, INamed::interfaceId, &raw), S_OK);
    Ptr<INamed> object;
    object.attach(static_cast<INamed*>(raw));
    // LockServer(true) adds a lock beside the object's, so releasing the factory leaves two
    // holders.
    EXPECT_EQ(factory->LockServer(true), S_OK);
    factory.reset();

    // What keeps the library, one holder after the other.
    EXPECT_EQ(module.DllCanUnloadNow(), S_FALSE) << "object and lock";
    object.reset();
    EXPECT_EQ(module.DllCanUnloadNow(), S_FALSE) << "lock";
    ASSERT_EQ(module.DllGetClassObject(squareClass, IUnknown::interfaceId, &raw), S_OK);
    Ptr<IUnknown> again;
    again.attach(static_cast<IUnknown*>(raw));
    ASSERT_EQ(query(again.get(), factory), S_OK);
    again.reset();
    EXPECT_EQ(factory->LockServer(false), S_OK);
    EXPECT_EQ(module.DllCanUnloadNow(), S_FALSE) << "factory";
    factory.reset();
    EXPECT_EQ(module.DllCanUnloadNow(), S_OK);
}

TEST_F(ModuleFixture, AnObjectLocksTheModuleWhoseFactoryMadeIt) {
    // A second module with the same entry: the object its factory makes must lock it, not the
    // static one.
    Module second({ClassEntry{squareClass, &Square::create, &updateSquare}},
                  TypeLibraryInfo{library, 1, 0, "Test 1.0 Type Library"});
    void* raw = nullptr;
    ASSERT_EQ(second.DllGetClassObject(squareClass, IClassFactory::interfaceId, &raw), S_OK);
    Ptr<IClassFactory> factory;
    factory.attach(static_cast<IClassFactory*>(raw));
    ASSERT_EQ(factory->CreateInstance(nullptr, IShape::interfaceId, &raw), S_OK);
    Ptr<IShape> shape;
    shape.attach(static_cast<IShape*>(raw));
    factory.reset();
    EXPECT_EQ(second.GetLockCount(), 1) << "held by the object";
    EXPECT_EQ(testModule()->GetLockCount(), 0);
    shape.reset();
    EXPECT_EQ(second.DllCanUnloadNow(), S_OK);
}

TEST_F(ModuleFixture, RegistrationWritesTheScriptAndTheTypeLibrary) {
    Module& module = *testModule();
    const std::string path = module.ModulePath();
    EXPECT_EQ(path, selfPath());
    // folder keeps the trailing slash, which is what HELPDIR is expected to hold.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const std::string clsidKey = "HKEY_CLASSES_ROOT\\CLSID\\" + toString(squareClass);
    const std::string libraryKey = "HKEY_CLASSES_ROOT\\TypeLib\\" + toString(library);
    const std::string expectedClass = key(clsidKey, def("Square Class")) +
                                      key(clsidKey + "\\InprocServer32", def(path) + sz("ThreadingModel", "Apartment"));
    // Keys without values that have subkeys are made by their subkeys' sections.
    const std::string expectedLibrary = key(libraryKey + "\\1.0", def("Test 1.0 Type Library")) +
                                        key(libraryKey + "\\1.0\\0\\win32", def(path)) +
                                        key(libraryKey + "\\1.0\\FLAGS", def("0")) +
                                        key(libraryKey + "\\1.0\\HELPDIR", def(folder));

    // Someone else's class under CLSID, and leftovers of an older registration.
    testsupport::reg::load(key("HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-000000000001}", def("Other")) +
                           key(clsidKey + "\\LocalServer32", def("/old/server")) +
                           key("HKEY_CLASSES_ROOT\\Test.Square\\Shell", def("kept")));
    // A second round gives the same result: forceRemove drops the stale LocalServer32 again, while
    // Test.Square, without it, keeps Shell.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(module.DllRegisterServer(), S_OK);
        EXPECT_EQ(testsupport::reg::exported(clsidKey), expectedClass) << "replaced whole, round " << round;
        EXPECT_EQ(testsupport::reg::exported(libraryKey), expectedLibrary);
        EXPECT_EQ(testsupport::reg::exported("HKEY_CLASSES_ROOT\\Test.Square"),
                  key("HKEY_CLASSES_ROOT\\Test.Square", def("Square Class")) +
                      key("HKEY_CLASSES_ROOT\\Test.Square\\CLSID", def(toString(squareClass))) +
                      key("HKEY_CLASSES_ROOT\\Test.Square\\Shell", def("kept")));
        CLSID found{};
        EXPECT_EQ(CLSIDFromProgID("Test.Square", &found), S_OK);
        EXPECT_EQ(found, squareClass);
        std::string server;
        EXPECT_EQ(InprocServerOf(squareClass, &server), S_OK);
        EXPECT_EQ(server, path);
    }

    ASSERT_EQ(module.DllUnregisterServer(), S_OK);
    EXPECT_EQ(testsupport::reg::exported(clsidKey), "");
    EXPECT_EQ(testsupport::reg::exported(libraryKey), "");
    // The empty TypeLib key stays after the library's subtree is removed.
    EXPECT_EQ(testsupport::reg::exported("HKEY_CLASSES_ROOT\\TypeLib"), key("HKEY_CLASSES_ROOT\\TypeLib"))
        << "the library's key goes, the shared TypeLib key stays";
    EXPECT_NE(testsupport::reg::exported("HKEY_CLASSES_ROOT\\CLSID"), "") << "the other class stays";
    EXPECT_EQ(testsupport::reg::exported("HKEY_CLASSES_ROOT\\Test.Square"),
              key("HKEY_CLASSES_ROOT\\Test.Square\\Shell", def("kept")))
        << "a key holding what others put there stays";
    CLSID found{};
    EXPECT_EQ(CLSIDFromProgID("Test.Square", &found), REGDB_E_CLASSNOTREG);
    std::string server;
    EXPECT_EQ(InprocServerOf(squareClass, &server), REGDB_E_CLASSNOTREG);

    // Unregistering what is not there is no failure.
    EXPECT_EQ(module.DllUnregisterServer(), S_OK);
}

TEST_F(ModuleFixture, AFailedRegistrationIsAnswered) {
    refuseRegistration = true;
    EXPECT_EQ(testModule()->DllRegisterServer(), E_ACCESSDENIED);
    // Registration stops at the refused class, before the type library would be written.
    EXPECT_EQ(testsupport::reg::exported("HKEY_CLASSES_ROOT\\TypeLib"), "") << "stops at the first failure";
    EXPECT_EQ(testModule()->DllUnregisterServer(), E_ACCESSDENIED);
}

TEST(RegistryScript, Replacements) {
    // MODULE's value holds a percent sign and APPID is empty, to check that replaced text is not
    // read again and that an empty value just vanishes.
    const Replacements r{{"MODULE", "/opt/a%b.so"}, {"APPID", ""}};
    struct Case {
        const char* text;
        bool valid;
        const char* out;
    };
    const Case cases[] = {
        {"%MODULE%", true, "/opt/a%b.so"},   // replaced texts are not read again
        {"x%APPID%y", true, "xy"},
        {"100%%", true, "100%"},
        {"%UNKNOWN%", false, ""},
        {"50% off", false, ""},
        {"plain", true, "plain"},
    };
    for (const Case& c : cases) {
        std::string out = "unchanged";
        EXPECT_EQ(expandReplacements(c.text, r, out), c.valid) << c.text;
        EXPECT_EQ(out, c.valid ? c.out : "unchanged") << c.text;
    }

    win32::registry::useMemoryStore();
    const RegistryScript bad{win32::HKEY_CLASSES_ROOT,
                             {RegistryKey("Good").set("x"), RegistryKey("Bad").set("%NOPE%")}};
    // Good is not written either when Bad's value fails to expand.
    EXPECT_EQ(runRegistryScript(bad, true, r), E_INVALIDARG);
    EXPECT_EQ(testsupport::reg::exported("HKEY_CLASSES_ROOT\\Good"), "") << "nothing written";
}

TEST(RegistryScript, ProgIdWithAMalformedClassId) {
    testsupport::reg::load(key("HKEY_CLASSES_ROOT\\Broken.Thing\\CLSID", def("{not-a-guid}")));
    CLSID found = squareClass;
    // A ProgID whose CLSID value is not a GUID gives CO_E_CLASSSTRING and leaves found untouched.
    EXPECT_EQ(CLSIDFromProgID("Broken.Thing", &found), CO_E_CLASSSTRING);
    EXPECT_EQ(found, squareClass);
    EXPECT_EQ(CLSIDFromProgID("", &found), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CLSIDFromProgID("Broken.Thing", nullptr), E_POINTER);
}

// The registry's reason for a failed write reaches the caller with the code, also from an
// unregistration, which goes on past its first failure: a full disk is not told as a bare
// "access denied", neither in the code nor in its words. A file-size limit fails the registry
// file's rewrite as a full disk does.
TEST_F(ModuleFixture, AFailedRegistryWriteIsAnsweredWithItsReason) {
    const std::string folder = testsupport::makeTempFolder("com-registry");
    const std::string file = std::string(folder) + "/registry.reg";
    win32::registry::useFileStore(file);
    ASSERT_EQ(testModule()->DllRegisterServer(), S_OK);
    // Unregistering rewrites the file holding the registration done above; the register round
    // switches to a new file so that it has something to write.
    for (const bool registering : {false, true}) {
        SCOPED_TRACE(registering ? "register" : "unregister");
        if (registering)
            win32::registry::useFileStore(std::string(folder) + "/fresh.reg");
        const auto underLimit = [registering] {
            // Going past RLIMIT_FSIZE raises SIGXFSZ, which would kill the child; ignored, the
            // write fails with EFBIG, which the code reports.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t before = limit.rlim_cur;
            limit.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &limit);
            Module& module = *testModule();
            const HRESULT hr = registering ? module.DllRegisterServer() : module.DllUnregisterServer();
            // The death test's own record of what it printed is a file too.
            limit.rlim_cur = before;
            setrlimit(RLIMIT_FSIZE, &limit);
            const char* meaning = hresultMeaning(hr);
            // stderr is what EXPECT_EXIT matches: the meaning, the wrapped Win32 code 0x70, and
            // the reason naming the .reg file.
            std::fprintf(stderr, "%s (%s) / %s\n", meaning ? meaning : "?", formatHresult(hr).c_str(),
                         TakeErrorInfo().c_str());
            // _Exit ends the child at once; code 0 says the call failed as expected.
            std::_Exit(FAILED(hr) ? 0 : 1);
        };
        EXPECT_EXIT(underLimit(),
            ::testing::ExitedWithCode(0), "the disk is full \\(0x80070070\\) / .*\\.reg: File too large");
    }
    // The file store still holds the registration from the start, so it is removed before
    // switching back and deleting the folder.
    ASSERT_EQ(testModule()->DllUnregisterServer(), S_OK);
    win32::registry::useMemoryStore();
    std::system(("rm -rf " + shellQuoted(folder)).c_str());
}

// A registry file in a folder whose locks the file system refuses (a network file system whose
// lock service is down): registration fails as a lock violation, said as such, not as a refusal
// of access, and the reason names the file and the system's words; once locks work it registers.
TEST_F(ModuleFixture, ARegistryFileThatCannotBeLockedIsSaidAsSuch) {
    const char* tmp = std::getenv("TMPDIR");
    // Uses TMPDIR when set and non-empty, else /tmp; mkdtemp fills in the XXXXXX in place, so the
    // string must be writable.
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/com-lockXXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    const std::string folder = pattern;
    const std::string file = folder + "/registry.reg";
    win32::registry::useFileStore(file);
    fakefs::likeANetworkFileSystem(folder, ENOLCK);
    const HRESULT hr = testModule()->DllRegisterServer();
    // The reason is read before clear and the next registration, which could change it.
    const std::string why = TakeErrorInfo();
    fakefs::clear();
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(win32::ERROR_LOCK_VIOLATION));
    const char* meaning = hresultMeaning(hr);
    EXPECT_STREQ(meaning, "the file system refused a lock");
    EXPECT_EQ(why, file + " cannot be locked: " + std::strerror(ENOLCK));
    // Once locks work the same file registers, and it is then unregistered.
    EXPECT_EQ(testModule()->DllRegisterServer(), S_OK);
    EXPECT_EQ(testModule()->DllUnregisterServer(), S_OK);
    win32::registry::useMemoryStore();
    std::system(("rm -rf " + shellQuoted(folder)).c_str());
}
