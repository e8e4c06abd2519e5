// Whole sessions of the host program with the add-in library: what it shows, what it leaves
// in the registry and in the project, and that the library leaves the process at the end.
#include "HostSupport.hpp"

#include <filesystem>

using hosttest::HostRun;

namespace {

class Session : public hosttest::Fixture {};

const char* const commandLine =
    "command: NUVIX_DarovUZ7EDO.Connect.NUVIX_DarovUZ7EDO \"Generate JNI Code\" (tooltip \"Executes the command "
    "for NUVIX Tool\", bitmap 202) on the \"Tools\" bar at position 1 as \"Generate JNI Code\"";

// The steps every whole session prints, after the command ran.
void expectClosing(const HostRun& run, const std::string& disconnected = "disconnect: mode 0, command removed") {
    EXPECT_TRUE(run.printed(disconnected)) << run.output;
    EXPECT_TRUE(run.printed("release: the library may unload")) << run.output;
    EXPECT_TRUE(run.printed("unregister: NUVIX_DarovUZ7EDO.Connect removed")) << run.output;
    EXPECT_TRUE(run.printed("unload: the library has left the process")) << run.output;
}

} // namespace

TEST_F(Session, NotAVisualCppProject) {
    const std::string before = read("CSharp/Lib.csproj");
    const HostRun run = host({"--project", path("CSharp/Lib.csproj")});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.printed("connect: mode 1")) << run.output;
    EXPECT_TRUE(run.printed(commandLine)) << run.output;
    EXPECT_TRUE(run.printed("status: supported, enabled")) << run.output;
    EXPECT_TRUE(run.printed("exec: handled\nbox: [Nuvix JNI Add-In] Before generating JNI wrappers select C++ "
                            "Project. -> OK"))
        << run.output;
    EXPECT_TRUE(run.printed("save: nothing to save")) << run.output;
    expectClosing(run);
    EXPECT_EQ(read("CSharp/Lib.csproj"), before);
    // Registered while the session ran, nothing of the add-in is left after it.
    const std::string registry = read("registry.reg");
    EXPECT_EQ(registry.find("NUVIX"), std::string::npos) << registry;
    EXPECT_EQ(registry.find("InprocServer32"), std::string::npos) << registry;
}

TEST_F(Session, ConnectedOnlyToLookAround) {
    // Connected from the command line, the add-in adds no command, which the host reports.
    const HostRun run = host({"--project", path("App/App.vcproj"), "--connect-mode", "3"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(run.printed("command: FAILED: no command of the add-in is on a command bar")) << run.output;
    EXPECT_EQ(run.output.find("exec:"), std::string::npos) << run.output;
    expectClosing(run, "disconnect: mode 0, no command");
}

TEST_F(Session, ACommandLineItCannotUseNamesTheWrongArgument) {
    struct Case {
        std::vector<std::string> args;   // the whole command line after the program's name
        std::string line;
    };
    const Case cases[] = {
        {{"--addin", WRAPGEN_LIBRARY, "--registry", path("registry.reg"), "--project"}, "idehost: --project needs a value"},
        {{"--addin", WRAPGEN_LIBRARY, "--registry", path("registry.reg"), "--project", path("App/App.vcproj"),
          "--connect-mode", "x"},
         "idehost: --connect-mode takes a number, not \"x\""},
        {{"--addin", WRAPGEN_LIBRARY, "--registry", path("registry.reg"), "--project", path("App/App.vcproj"), "--verbose",
          "1"},
         "idehost: unknown argument \"--verbose\""},
        // Which of two was meant cannot be told.
        {{"--addin", WRAPGEN_LIBRARY, "--registry", path("registry.reg"), "--project", path("App/App.vcproj"), "--addin",
          "other.so"},
         "idehost: --addin is given twice (" + std::string(WRAPGEN_LIBRARY) + " and other.so): name one library"},
        {{"--connect-mode", "1", "--addin", WRAPGEN_LIBRARY, "--connect-mode", "1"},
         "idehost: --connect-mode is given twice (1 and 1): name one mode"},
        {{"--project", path("App/App.vcproj")}, "idehost: missing --addin, --registry"},
        {{}, "idehost: missing --addin, --project, --registry"},
    };
    for (const Case& c : cases) {
        const HostRun run = bareHost(c.args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(run.output.rfind(c.line + "\nusage: idehost --addin LIBRARY --project PROJECT --registry FILE", 0), 0u)
            << run.output;
    }
}

// --help answers with the usage on standard output and runs no session: no registry file is
// made, no project touched.
TEST_F(Session, HelpPrintsTheUsageAndRunsNoSession) {
    const std::string project = read("App/App.vcproj");
    errorsApart = true;
    const HostRun run = bareHost({"--addin", WRAPGEN_LIBRARY, "--registry", path("registry.reg"), "--project",
                                  path("App/App.vcproj"), "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("usage: idehost --addin LIBRARY --project PROJECT --registry FILE [--script FILE] "
                               "[--out FOLDER]\n               [--progid PROGID] [--connect-mode N] "
                               "[--disconnect-mode N]\n       idehost --help\n  --addin ",
                               0),
              0u)
        << run.output;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output.find("registry:"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(path("registry.reg")));
    EXPECT_EQ(read("App/App.vcproj"), project);
}

// A registry file that is not there yet is made by the session, as on a first run; that it is
// new is said on a line of its own, naming it, since a mistyped name shows otherwise only as
// JVMs the wizard does not list. A registry that is there is not said to be new.
TEST_F(Session, ANewRegistryIsSaidToBeNew) {
    const std::string registry = path("registry.reg");
    const std::string warning = "registry: warning: the registry file " + registry +
                                " does not exist: the session starts with a new, empty registry there\n"
                                "registry: " + registry + "\n";
    const HostRun first = host({"--project", path("CSharp/Lib.csproj")});
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output.rfind(warning, 0), 0u) << first.output;
    EXPECT_TRUE(std::filesystem::exists(registry));
    const HostRun second = host({"--project", path("CSharp/Lib.csproj")});
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.rfind("registry: " + registry + "\nproject: ", 0), 0u) << second.output;
}

TEST_F(Session, ARegistryFileItCannotUseIsNamedWithWhatIsWrong) {
    // A key nested 30,000 deep in 60 KB once overflowed the stack at the register step.
    std::string deep = "[HKEY_CURRENT_USER";
    for (int i = 0; i < 30000; ++i)
        deep += "\\k";
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    struct Case {
        const char* what;
        std::string file;    // relative to the test's folder
        std::string bytes;   // empty: the file is not made
        std::string line;
    };
    const Case cases[] = {
        {"a missing folder", "no-such-folder/registry.reg", "",
         "registry: FAILED: the folder " + path("no-such-folder") + " of the registry file " + path("no-such-folder/registry.reg") +
             " does not exist"},
        {"no registry", "notes.reg", "shopping list\n",
         "registry: FAILED: the registry file " + path("notes.reg") + ", line 1: a line that is neither a key nor a value"},
        {"UTF-16 without its byte order mark", "utf16.reg", std::string("W\0i\0n\0d\0o\0w\0s\0 \0R\0e\0g\0", 20),
         "registry: FAILED: the registry file " + path("utf16.reg") +
             " looks like UTF-16 without a byte order mark (a registry file in UTF-16 begins with one, as exports do)"},
        {"a key nested too deep", "deep.reg", header + deep + "]\n",
         "registry: FAILED: the registry file " + path("deep.reg") + ", line 3: a key nested deeper than 512 levels"},
        {"a value name with a NUL byte", "nul.reg", header + "[HKEY_CURRENT_USER\\Software]\n\"a" + std::string(1, '\0') + "b\"=\"x\"\n",
         "registry: FAILED: the registry file " + path("nul.reg") + ", line 4: a value name holding a NUL byte"},
        {"a key name too long", "long.reg", header + "[HKEY_CURRENT_USER\\Software\\" + std::string(300, 'k') + "]\n",
         "registry: FAILED: the registry file " + path("long.reg") + ", line 3: a key name longer than 255 characters"},
        // A 64 MB value once kept the host busy for minutes: a file past its bound is not read.
        {"a file too large", "large.reg", header + "[HKEY_CURRENT_USER\\Software]\n\"Big\"=hex:" + std::string(9 << 20, '0') + "\n",
         "registry: FAILED: the registry file " + path("large.reg") +
             " is larger than 8388608 bytes (8 MiB), the most a registry file may hold, so it is neither read nor written"},
    };
    timeLimitSeconds = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.empty())
            std::ofstream(path(c.file), std::ios::binary) << c.bytes;
        const HostRun run = bareHost({"--addin", WRAPGEN_LIBRARY, "--registry", path(c.file), "--project", path("App/App.vcproj")});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(run.output, c.line + "\n");
        if (!c.bytes.empty()) {
            EXPECT_EQ(read(c.file), c.bytes);
        }
    }
    // A FIFO is said to be one, not waited on.
    ASSERT_EQ(0, mkfifo(path("fifo.reg").c_str(), 0644));
    const HostRun run = bareHost({"--addin", WRAPGEN_LIBRARY, "--registry", path("fifo.reg"), "--project", path("App/App.vcproj")});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, "registry: FAILED: the registry file " + path("fifo.reg") +
                              " is not a regular file (a FIFO), so it is neither read nor written\n");
}

TEST_F(Session, ADeepRegistryIsRewrittenInProportionToItsText) {
    // A key 500 levels deep with names of 200 characters: 100 KB, once rewritten as 25 MB (every
    // ancestor a section of its own) on each change the session made, for minutes.
    std::string deep = "[HKEY_CURRENT_USER";
    for (int i = 0; i < 500; ++i)
        deep += "\\" + std::string(200, static_cast<char>('a' + i % 26));
    const std::string text = "Windows Registry Editor Version 5.00\n\n" + deep + "]\n\"Kept\"=\"yes\"\n";
    std::ofstream(path("registry.reg"), std::ios::binary) << text;
    timeLimitSeconds = 60;
    const HostRun run = host({"--project", path("CSharp/Lib.csproj")});
    EXPECT_EQ(run.status, 0) << run.output;
    expectClosing(run);
    const std::string after = read("registry.reg");
    EXPECT_LT(after.size(), text.size() + 1000);
    EXPECT_NE(after.find(deep + "]\n\"Kept\"=\"yes\"\n"), std::string::npos);
}

TEST_F(Session, ARefusedRegistrationIsNotReportedAsUndone) {
    // A read-only registry file: the add-in cannot register, and so nothing is unregistered.
    std::ofstream(path("registry.reg")) << "Windows Registry Editor Version 5.00\n";
    ASSERT_EQ(chmod(path("registry.reg").c_str(), 0444), 0);
    const HostRun run = host({"--project", path("App/App.vcproj")});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("register: FAILED: the add-in cannot register (access denied, 0x80070005"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("): " + path("registry.reg") + ": the file is read-only\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("unregister:"), std::string::npos) << run.output;
    EXPECT_TRUE(run.printed("unload: the library has left the process")) << run.output;
}

TEST_F(Session, WhatTheHostCannotUse) {
    struct Case {
        std::vector<std::string> args;
        std::string library;
        int status;
        std::string line;
    };
    // Libraries that cannot be loaded at all, each with the loader's reason.
    std::ofstream(path("notes.so")) << "These are notes, not a library: no loader takes a text file for one.\n";
    ASSERT_EQ(0, mkdir(path("folder.so").c_str(), 0755));
    const auto cannotLoad = [](const std::string& library, const std::string& why) {
        return "load: FAILED: Cannot load " + library + ": " + why + ". (0x8007007E)\n";
    };
    const Case cases[] = {
        {{"--project", path("App/App.vcproj")}, path("missing.so"), 1,
         cannotLoad(path("missing.so"), "cannot open shared object file: No such file or directory")},
        {{"--project", path("App/App.vcproj")}, path("notes.so"), 1, cannotLoad(path("notes.so"), "invalid ELF header")},
        {{"--project", path("App/App.vcproj")}, path("folder.so"), 1,
         cannotLoad(path("folder.so"), "cannot read file data: Is a directory")},
        {{"--project", path("App/App.vcproj")}, HOST_PROGRAM, 1,
         cannotLoad(HOST_PROGRAM, "cannot dynamically load position-independent executable")},
        {{"--project", path("App/App.vcproj")}, HOST_NOT_AN_ADDIN, 1,
         std::string("load: FAILED: ") + HOST_NOT_AN_ADDIN + " does not export DllCanUnloadNow."},
        {{"--project", path("App/missing.vcproj")}, WRAPGEN_LIBRARY, 1, "project: FAILED: "},
    };
    for (const Case& c : cases) {
        const HostRun run = host(c.args, c.library);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("register:"), std::string::npos) << run.output;
    }
}

// A library named without a folder is the file of that name in the working folder, as any file
// the user names: the loader does not look for it along its own search path (where the add-in
// in the working folder was once not found, and a system library of that name would be).
TEST_F(Session, ALibraryNamedWithoutAFolderIsInTheWorkingFolder) {
    std::filesystem::copy_file(WRAPGEN_LIBRARY, path("libwrapgen.so"));
    workingFolder = dir;
    const HostRun here = host({"--project", path("CSharp/Lib.csproj")}, "libwrapgen.so");
    EXPECT_EQ(here.status, 0) << here.output;
    EXPECT_TRUE(here.printed("load: libwrapgen.so")) << here.output;
    EXPECT_NE(here.output.find(" in " + path("libwrapgen.so") + "\n"), std::string::npos) << here.output;
    expectClosing(here);

    const HostRun elsewhere = host({"--project", path("CSharp/Lib.csproj")}, "libc.so.6");
    EXPECT_EQ(elsewhere.status, 1) << elsewhere.output;
    EXPECT_TRUE(elsewhere.printed("load: FAILED: Cannot load ./libc.so.6: cannot open shared object file: No such file "
                                  "or directory. (0x8007007E)"))
        << elsewhere.output;
    EXPECT_EQ(elsewhere.output.find("register:"), std::string::npos) << elsewhere.output;
}

// A project file that is no regular file is refused at once saying what it is, as the registry
// file is: a FIFO, once opened for reading, kept the host waiting for a writer for ever.
TEST_F(Session, AProjectFileThatIsNoFileIsRefusedAtOnce) {
    ASSERT_EQ(0, mkfifo(path("App/Fifo.vcproj").c_str(), 0644));
    ASSERT_EQ(0, mkdir(path("App/Folder.vcproj").c_str(), 0755));
    ASSERT_EQ(0, symlink("Fifo.vcproj", path("App/Link.vcproj").c_str()));
    const struct {
        const char* project;
        const char* kind;
    } cases[] = {{"App/Fifo.vcproj", "a FIFO"}, {"App/Folder.vcproj", "a folder"}, {"App/Link.vcproj", "a FIFO"}};
    timeLimitSeconds = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project);
        const HostRun run = host({"--project", path(c.project)});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(run.printed("project: FAILED: The project file cannot be read: " + path(c.project) +
                                ": not a regular file (" + c.kind + ") (0x80004005)"))
            << run.output;
        EXPECT_EQ(run.output.find("register:"), std::string::npos) << run.output;
    }
}

TEST_F(Session, AScriptTheCommandCannotUse) {
    // Without a Visual C++ project the command opens no wizard, so no input reaches it.
    struct Case {
        std::string script;   // empty: no such file
        std::string failure;
    };
    const Case cases[] = {
        {"click \"Generate\n", "exec: FAILED: the script " + path("script.txt") + ", line 1: a text is not closed"},
        {"# the user's part\n\nanswer OK\n", "exec: FAILED: the command ended before the script's line 3 (answer OK)"},
        // Lines blank to the word splitter though not spaces or tabs once crashed the driver.
        {"\f\nanswer OK\n", "exec: FAILED: the command ended before the script's line 2 (answer OK)"},
        {" \v \nanswer OK\n", "exec: FAILED: the command ended before the script's line 2 (answer OK)"},
        {"\f# page two\n\r\nanswer OK \f\n", "exec: FAILED: the command ended before the script's line 3 (answer OK)"},
        {"# CR CR LF\r\r\n\r\r\nanswer OK\r\r\n", "exec: FAILED: the command ended before the script's line 3 (answer OK)"},
    };
    for (const Case& c : cases) {
        std::ofstream(path("script.txt")) << c.script;
        timeLimitSeconds = 60;
        const HostRun run = host({"--project", path("CSharp/Lib.csproj"), "--script", path("script.txt")});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(run.printed(c.failure)) << run.output;
        expectClosing(run);
    }
}

// A script that is no file names the path and what stands there (a folder once gave only the
// C++ library's words for a failed read; a FIFO would wait for a writer).
TEST_F(Session, AScriptThatIsNoFileIsNamedWithWhatItIs) {
    ASSERT_EQ(0, mkdir(path("scripts").c_str(), 0755));
    ASSERT_EQ(0, mkfifo(path("script.fifo").c_str(), 0644));
    const struct {
        std::string script;
        std::string why;
    } cases[] = {{path("missing.txt"), "No such file or directory"},
                 {path("scripts"), "not a regular file (a folder)"},
                 {path("script.fifo"), "not a regular file (a FIFO)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        timeLimitSeconds = 60;
        const HostRun run = host({"--project", path("CSharp/Lib.csproj"), "--script", c.script});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(run.printed("exec: FAILED: cannot read the script " + c.script + ": " + c.why)) << run.output;
        EXPECT_EQ(run.output.find("basic_filebuf"), std::string::npos) << run.output;
        expectClosing(run);
    }
}

TEST_F(Session, AWizardActionThatFailsNamesItsLine) {
    // The wizard opens on the project; the script's third line expects what it does not show.
    std::ofstream(path("script.txt")) << "wait\n# the first page\nexpect text 1001 \"Installed JVMs\"\nescape\n";
    const HostRun run = host({"--project", path("App/App.vcproj"), "--script", path("script.txt")});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("exec: FAILED: the user's input failed: line 3 (expect text 1001 \"Installed JVMs\")"),
              std::string::npos)
        << run.output;
    expectClosing(run);
}

// A script saved with a UTF-8 byte order mark runs as without it; one in UTF-16 is refused in
// words before any action runs (its bytes, cut at the first NUL, once stood in the message), as
// are a NUL byte and one in Latin-1. A syntax error names the script's file and line.
TEST_F(Session, AScriptsEncodingAndSyntaxErrorsAreSaidWithItsFile) {
    const std::string script = path("script.txt");
    const std::string project = read("App/App.vcproj");
    std::ofstream(script, std::ios::binary) << "\xEF\xBB\xBFwait\nescape\n";
    const HostRun marked = host({"--project", path("App/App.vcproj"), "--script", script});
    EXPECT_EQ(marked.status, 0) << marked.output;
    EXPECT_TRUE(marked.printed("script: " + script + ", 2 actions")) << marked.output;
    EXPECT_TRUE(marked.printed("exec: handled")) << marked.output;

    const struct {
        const char* what;
        std::string bytes;
        std::string failure;
    } cases[] = {
        {"UTF-16, little-endian", std::string("\xFF\xFEw\0a\0i\0t\0\n\0", 12),
         "the script " + script + " is UTF-16 (it begins with the byte order mark FF FE): save it as UTF-8"},
        {"UTF-16, big-endian", std::string("\xFE\xFF\0w\0a\0i\0t\0\n", 12),
         "the script " + script + " is UTF-16 (it begins with the byte order mark FE FF): save it as UTF-8"},
        {"a NUL byte", std::string("wait\nesc\0ape\n", 12),
         "the script " + script + ", line 2: a NUL byte, which no script holds (UTF-16 text does): save the script "
         "as UTF-8"},
        {"a mistyped action", "wait\nwiat\n", "the script " + script + ", line 2: unknown action \"wiat\""},
        {"Latin-1", "wait\nclick \"Cl\xE9se\"\n",
         "the script " + script + ", line 2: the byte E9 is not UTF-8 (the script is in another encoding, such as "
         "Latin-1): save it as UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(script, std::ios::binary) << c.bytes;
        const HostRun run = host({"--project", path("App/App.vcproj"), "--script", script});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(run.printed("exec: FAILED: " + c.failure)) << run.output;
        EXPECT_EQ(run.output.find("\nscript: "), std::string::npos) << run.output;
        EXPECT_EQ(read("App/App.vcproj"), project);
        expectClosing(run);
    }
}
