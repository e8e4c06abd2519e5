// The add-in library's module, through its exports as a host calls them: what the library
// exports, the registry keys it writes and removes, its class objects and when it may unload.
#include "AddInSupport.hpp"

#include <elf.h>
#include <sys/mman.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Mappings.hpp"
#include "RegistryText.hpp"
#include "WizardProjectFixture.hpp"
#include "com/registrar.h"
#include "files/atomic_write.h"
#include "ui/driver.h"

using namespace addintest;
using testsupport::reg::key;
using testsupport::reg::sz;
using testsupport::readFile;

namespace {

std::string def(const std::string& text) { return "@=" + testsupport::reg::quoted(text) + "\n"; }

std::string fullPath(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// The names of the symbols a shared library defines in its dynamic symbol table.
std::set<std::string> exportedSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    if (image.size() < sizeof(Elf64_Ehdr))
        return names;
    const char* base = image.data();
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(base);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64 ||
        header->e_shoff + std::size_t(header->e_shnum) * sizeof(Elf64_Shdr) > image.size())
        return names;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(base + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM || sections[i].sh_link >= header->e_shnum)
            continue;
        const Elf64_Shdr& strings = sections[sections[i].sh_link];
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(base + sections[i].sh_offset);
        const std::size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        for (std::size_t s = 0; s < count; ++s) {
            const int binding = ELF64_ST_BIND(symbols[s].st_info);
            if (symbols[s].st_shndx == SHN_UNDEF || binding == STB_LOCAL)
                continue;
            names.insert(base + strings.sh_offset + symbols[s].st_name);
        }
    }
    return names;
}

const std::string hkcr = "HKEY_CLASSES_ROOT\\";
const std::string clsid = com::toString(addin::CLSID_Connect);
const std::string libid = com::toString(addin::LIBID_AddIn);

// Everything registration writes, as the registry exports it, key group by key group.
std::map<std::string, std::string> registeredKeys(const std::string& module) {
    const std::string c = hkcr + "CLSID\\" + clsid;
    const std::string progId = hkcr + "NUVIX_DarovUZ7EDO.Connect.1";
    const std::string independent = hkcr + "NUVIX_DarovUZ7EDO.Connect";
    const std::string lib = hkcr + "TypeLib\\" + libid;
    const std::string folder = module.substr(0, module.rfind('/') + 1);
    return {
        {progId, key(progId, def("Connect Class")) + key(progId + "\\CLSID", def(clsid))},
        {independent, key(independent, def("Connect Class")) + key(independent + "\\CLSID", def(clsid)) +
                          key(independent + "\\CurVer", def("NUVIX_DarovUZ7EDO.Connect.1"))},
        {c, key(c, def("Connect Class")) + key(c + "\\InprocServer32", def(module) + sz("ThreadingModel", "Apartment")) +
                key(c + "\\ProgID", def("NUVIX_DarovUZ7EDO.Connect.1")) + key(c + "\\Programmable") +
                key(c + "\\TypeLib", def(libid)) +
                key(c + "\\VersionIndependentProgID", def("NUVIX_DarovUZ7EDO.Connect"))},
        // Keys without values that have subkeys are made by their subkeys' sections.
        {lib, key(lib + "\\1.0", def("NUVIX_DarovUZ7EDO 1.0 Type Library")) +
                  key(lib + "\\1.0\\0\\win32", def(module)) + key(lib + "\\1.0\\FLAGS", def("0")) +
                  key(lib + "\\1.0\\HELPDIR", def(folder))},
    };
}

class Module : public Fixture {};

} // namespace

TEST_F(Module, ExportsOnlyItsFourEntryPoints) {
    EXPECT_EQ(exportedSymbols(WRAPGEN_LIBRARY),
              (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}));
}

TEST_F(Module, RegistrationWritesAndRemovesItsKeys) {
    const std::string module = fullPath(WRAPGEN_LIBRARY);
    const auto expected = registeredKeys(module);
    // Another server's class, and what an older registration of this one left.
    const std::string other = hkcr + "CLSID\\{4F9A6C1E-0000-4000-8000-000000000001}";
    testsupport::reg::load(key(other, def("Other Class")) +
                           key(hkcr + "CLSID\\" + clsid + "\\InprocServer32", def("/old/libwrapgen.so")) +
                           key(hkcr + "CLSID\\" + clsid + "\\LocalServer32", def("/old/server")) +
                           key(hkcr + "CLSID\\" + clsid + "\\Programmable\\Stale"));

    for (const char* round : {"first registration", "registration again"}) {
        ASSERT_EQ(server->DllRegisterServer(), com::S_OK) << round;
        for (const auto& [root, text] : expected)
            EXPECT_EQ(testsupport::reg::exported(root), text) << round;
        com::CLSID found{};
        EXPECT_EQ(com::CLSIDFromProgID(addin::versionIndependentProgId, &found), com::S_OK);
        EXPECT_EQ(found, addin::CLSID_Connect);
        EXPECT_EQ(com::CLSIDFromProgID(addin::progId, &found), com::S_OK);
        EXPECT_EQ(found, addin::CLSID_Connect);
    }
    EXPECT_EQ(testsupport::reg::exported(other), key(other, def("Other Class")));

    ASSERT_EQ(server->DllUnregisterServer(), com::S_OK);
    for (const auto& [root, text] : expected)
        EXPECT_EQ(testsupport::reg::exported(root), "") << root;
    EXPECT_EQ(testsupport::reg::exported(other), key(other, def("Other Class"))) << "CLSID and others' classes stay";
    EXPECT_EQ(server->DllUnregisterServer(), com::S_OK) << "nothing left to remove is no failure";
}

TEST_F(Module, ClassObjects) {
    const com::CLSID unknown = com::guid("4F9A6C1E-0000-4000-8000-000000000002");
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(server->DllGetClassObject(unknown, com::IClassFactory::interfaceId, &object),
              com::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(server->DllGetClassObject(addin::CLSID_Connect, ide::IDTExtensibility2::interfaceId, &object),
              com::E_NOINTERFACE);
    EXPECT_EQ(server->DllGetClassObject(addin::CLSID_Connect, com::IClassFactory::interfaceId, nullptr),
              com::E_POINTER);

    ASSERT_EQ(server->DllGetClassObject(addin::CLSID_Connect, com::IClassFactory::interfaceId, &object), com::S_OK);
    Ptr<com::IClassFactory> factory;
    factory.attach(static_cast<com::IClassFactory*>(object));
    Ptr<com::IUnknown> outer = ide::Handed<ide::DTE>::make(workspace.dte());
    EXPECT_EQ(factory->CreateInstance(outer.get(), com::IUnknown::interfaceId, &object), com::CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, com::IClassFactory::interfaceId, &object), com::E_NOINTERFACE);

    // One object, one identity, both faces.
    ASSERT_EQ(factory->CreateInstance(nullptr, ide::IDTCommandTarget::interfaceId, &object), com::S_OK);
    Ptr<ide::IDTCommandTarget> commands;
    commands.attach(static_cast<ide::IDTCommandTarget*>(object));
    Ptr<ide::IDTExtensibility2> events;
    ASSERT_EQ(com::query(commands.get(), events), com::S_OK);
    Ptr<com::IUnknown> a, b;
    ASSERT_EQ(com::query(commands.get(), a), com::S_OK);
    ASSERT_EQ(com::query(events.get(), b), com::S_OK);
    EXPECT_EQ(a.get(), b.get());
}

TEST_F(Module, UnloadsOnlyWhenNothingHoldsIt) {
    EXPECT_EQ(server->DllCanUnloadNow(), com::S_OK);
    void* object = nullptr;
    ASSERT_EQ(server->DllGetClassObject(addin::CLSID_Connect, com::IClassFactory::interfaceId, &object), com::S_OK);
    Ptr<com::IClassFactory> factory;
    factory.attach(static_cast<com::IClassFactory*>(object));
    EXPECT_EQ(server->DllCanUnloadNow(), com::S_FALSE) << "a factory";
    ASSERT_EQ(factory->CreateInstance(nullptr, ide::IDTExtensibility2::interfaceId, &object), com::S_OK);
    Ptr<ide::IDTExtensibility2> addIn;
    addIn.attach(static_cast<ide::IDTExtensibility2*>(object));
    ASSERT_EQ(factory->LockServer(true), com::S_OK);
    factory.reset();
    EXPECT_EQ(server->DllCanUnloadNow(), com::S_FALSE) << "an object and a lock";
    ASSERT_EQ(connect(addIn, ide::ConnectStartup), com::S_OK);
    ASSERT_EQ(addIn->OnDisconnection(ide::DisconnectHostShutdown, nullptr), com::S_OK);
    addIn.reset();
    EXPECT_EQ(server->DllCanUnloadNow(), com::S_FALSE) << "a lock";

    ASSERT_EQ(server->DllGetClassObject(addin::CLSID_Connect, com::IClassFactory::interfaceId, &object), com::S_OK);
    factory.attach(static_cast<com::IClassFactory*>(object));
    ASSERT_EQ(factory->LockServer(false), com::S_OK);
    factory.reset();
    EXPECT_EQ(server->DllCanUnloadNow(), com::S_OK);
    EXPECT_TRUE(server->unload()) << "the library has left the process";
}

TEST_F(Module, UnloadsAfterItsWizardRanAndLoadsAgain) {
    // A project whose settings select classes of a JAR, with this machine's JDK as the JVM.
    const std::string folder = testsupport::wizard::makeProjectFolder(dir + "/wizard", WIZARD_FIXTURE_PROJECT,
                                                                      WIZARD_FIXTURE_SETTINGS, WIZARD_JAVA_HOME);
    ASSERT_FALSE(folder.empty());
    ide::Ptr<ide::Project> project = workspace.openProject(folder + "/App.vcproj");
    const std::vector<std::string> generated = {"wizfix_HelloJNIProxy.h", "wizfix_HelloJNIProxy.cpp", "defproxies.h",
                                                "defproxies.cpp", "NUVIX.LOG"};
    // As an IDE whose user unchecks the add-in and checks it again: each load saves the settings
    // and generates, the IDE saves the project into the same folder while the add-in is gone, and
    // the library comes back wherever the loader puts it: where it was, when that place is still
    // free, and elsewhere when something took it (the last round takes it, when nothing else, a
    // library the loader or a sanitizer brought in meanwhile, did). What the wizard left with the
    // window system goes with the library; the files layer it wrote through stays, with what it
    // knows of the process's writers.
    enum Place { Any, Taken };
    const struct {
        const char* name;
        Place place;
    } rounds[] = {{"first load", Any}, {"loaded again", Any}, {"loaded again, its old place taken", Taken}};
    std::pair<std::uintptr_t, std::uintptr_t> first{0, 0};
    // Kept mapped while the first load runs, when free: a few megabytes below its place, so that
    // what the wizard maps (a thread's stack) leaves room for the next load to come back there.
    const std::uintptr_t below = 8u << 20;
    void* guard = MAP_FAILED;
    for (const auto& round : rounds) {
        // Written anew each time: a file that holds its text already is left alone.
        std::remove((folder + "/App.jniprj.bak").c_str());
        for (const std::string& file : generated)
            std::remove((folder + "/" + file).c_str());
        if (guard != MAP_FAILED)
            ::munmap(guard, below);
        guard = MAP_FAILED;
        void* taken = MAP_FAILED;
        if (round.place == Taken) {
            taken = ::mmap(reinterpret_cast<void*>(first.first), first.second - first.first, PROT_NONE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
            if (taken != MAP_FAILED && taken != reinterpret_cast<void*>(first.first)) {
                ::munmap(taken, first.second - first.first);
                taken = MAP_FAILED;
            }
        }
        server = std::make_unique<com::InprocServer>(WRAPGEN_LIBRARY);
        const auto place = testsupport::mappedRange(WRAPGEN_LIBRARY);
        ASSERT_NE(place.first, 0u) << round.name;
        if (first.first == 0) {
            first = place;
            guard = ::mmap(reinterpret_cast<void*>(first.first - below), below, PROT_NONE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
            if (guard != MAP_FAILED && guard != reinterpret_cast<void*>(first.first - below)) {
                ::munmap(guard, below);
                guard = MAP_FAILED;
            }
        }
        std::printf("%s: at %s place\n", round.name, place.first == first.first ? "its first" : "another");
        if (taken != MAP_FAILED) {
            EXPECT_NE(place.first, first.first) << round.name;
            ::munmap(taken, first.second - first.first);
        }

        Ptr<ide::IDTExtensibility2> addIn = createAddIn();
        ASSERT_EQ(connect(addIn, ide::ConnectStartup), com::S_OK) << round.name;
        ui::driver::reset();
        ui::boxes::clearRecorded();
        ui::driver::load("wait\nexpect text 1001 \"JNI Classes\"\nclick \"StoreSettings\"\nclick \"Generate\"\n"
                         "expect box \"There are problems in generating of JNI wrappers! See NUVIX.LOG\"\nescape\n");
        com::VARIANT_BOOL handled = com::VARIANT_FALSE;
        EXPECT_EQ(target(addIn)->Exec(addin::commandTexts::fullName, ide::ExecDoDefault, nullptr, nullptr, &handled),
                  com::S_OK);
        EXPECT_EQ(handled, com::VARIANT_TRUE);
        EXPECT_TRUE(ui::driver::errors().empty()) << round.name << ": " << ui::driver::errors().front();
        EXPECT_FALSE(ui::driver::hasPending()) << round.name << ": the wizard took the script";
        ui::driver::reset();
        for (const std::string& file : generated)
            EXPECT_TRUE(testsupport::wizard::exists(folder + "/" + file)) << round.name << ": " << file;
        EXPECT_NE(readFile(folder + "/App.jniprj").find("<CLASS>wizfix.Hello</CLASS>"), std::string::npos)
            << round.name;
        ASSERT_EQ(addIn->OnDisconnection(ide::DisconnectUserClosed, nullptr), com::S_OK);
        addIn.reset();
        EXPECT_EQ(server->DllCanUnloadNow(), com::S_OK) << round.name;
        EXPECT_TRUE(server->unload()) << round.name;
        server.reset();
        EXPECT_EQ(testsupport::mappedRange(WRAPGEN_LIBRARY).first, 0u) << round.name << ": nothing of it stays mapped";

        // The host's own writes: the project, and a file of its own, through the files layer the
        // add-in wrote through.
        project->Save();
        EXPECT_NE(readFile(folder + "/App.vcproj").find("wizfix_HelloJNIProxy.cpp"), std::string::npos) << round.name;
        nuvix::files::WriteError error;
        EXPECT_TRUE(nuvix::files::writeFile(folder + "/host.txt", round.name, error)) << error.text();
        EXPECT_EQ(readFile(folder + "/host.txt"), round.name);
    }
    // No temporary file or anchor of any writer is left in the folder.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".nuvix-") != std::string::npos)
            left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>());
}
