// The program that stands in for the IDE: one session with an add-in library, as the IDE
// would hold it. It opens a project, loads and registers the add-in, makes its object through
// the class factory, connects it, finds its command on the "Tools" bar, asks for the
// command's status and executes it (the user's part played by a script of input actions),
// saves the project (also when a step after the add-in's edits failed), disconnects, releases
// the add-in, checks that its library may unload, unregisters and unloads it. Each step and
// every message box is printed; the exit status is 0 when every step succeeded, 1 when one
// failed, 2 for a command line it cannot use (named before the usage). --help prints the usage
// on standard output and runs no session (exit status 0).
#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "com/registrar.h"
#include "com/server.h"
#include "files/file_kind.h"
#include "ide/extensibility.h"
#include "ide/workspace.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/msgbox.h"
#include "ui/window.h"
#include "ui/wnd.h"
#include "win32/registry.h"

namespace {

using com::Ptr;

const cli::Program program{
    "idehost",
    "usage: idehost --addin LIBRARY --project PROJECT --registry FILE [--script FILE] [--out FOLDER]\n"
    "               [--progid PROGID] [--connect-mode N] [--disconnect-mode N]\n"
    "       idehost --help\n"
    "  --addin            the add-in library to load and register\n"
    "  --project          the project file the session works on\n"
    "  --registry         the registry file (kept between sessions)\n"
    "  --script           the user's input to the command, in the input driver's language\n"
    "  --out              where the session leaves what it produces\n"
    "  --progid           the add-in's ProgID (default NUVIX_DarovUZ7EDO.Connect)\n"
    "  --connect-mode     why the add-in is connected (default 1, start-up)\n"
    "  --disconnect-mode  why it is disconnected (default 0, shut-down)\n"};

struct Options {
    std::string addin, project, registry, script, out;
    std::string progId = "NUVIX_DarovUZ7EDO.Connect";
    long connectMode = ide::ConnectStartup;
    long disconnectMode = ide::DisconnectHostShutdown;
};

bool parseNumber(const std::string& text, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end)
        return false;
    out = v;
    return true;
}

// Reads the command line into o; on a line it cannot use, answers what is wrong with which
// argument. help: --help was given, which ends the reading. Every option takes one value: one
// given twice is a mistake, since which was meant cannot be told.
std::string parse(int argc, char** argv, Options& o, bool& help) {
    std::map<std::string, std::string> given;  // the options read, with their values
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") {
            help = true;
            return std::string();
        }
        std::string* text = flag == "--addin"      ? &o.addin
                            : flag == "--project"  ? &o.project
                            : flag == "--registry" ? &o.registry
                            : flag == "--script"   ? &o.script
                            : flag == "--out"      ? &o.out
                            : flag == "--progid"   ? &o.progId
                                                   : nullptr;
        long* number = flag == "--connect-mode" ? &o.connectMode : flag == "--disconnect-mode" ? &o.disconnectMode : nullptr;
        if (!text && !number)
            return cli::unknownArgument(flag);
        if (i + 1 >= argc)
            return flag + " needs a value";
        const std::string value = argv[++i];
        // What a mistake asks for instead of two.
        const char* nameOne = flag == "--addin"      ? "library"
                              : flag == "--project"  ? "project"
                              : flag == "--registry" ? "registry file"
                              : flag == "--script"   ? "script"
                              : flag == "--out"      ? "folder"
                              : flag == "--progid"   ? "ProgID"
                                                     : "mode";
        const auto [earlier, first] = given.emplace(flag, value);
        if (!first)
            return cli::givenTwice(flag, earlier->second, value, nameOne);
        if (text)
            *text = value;
        else if (!parseNumber(value, *number))
            return flag + " takes a number, not \"" + value + "\"";
    }
    std::string missing;
    for (const auto& [flag, value] : {std::pair<const char*, const std::string*>{"--addin", &o.addin},
                                      {"--project", &o.project},
                                      {"--registry", &o.registry}})
        if (value->empty())
            missing += std::string(missing.empty() ? "" : ", ") + flag;
    return missing.empty() ? std::string() : "missing " + missing;
}

// A step failed; what is printed says why.
struct StepFailed {
    std::string why;
};

class Session {
public:
    explicit Session(Options options) : o_(std::move(options)) {}

    // Runs every step; the steps after a failure that a closing IDE still takes (disconnect,
    // release, unload) run too, so the library is not left loaded behind a failed step.
    bool run() {
        bool ok = step("registry", [&] { useRegistry(); }) && step("project", [&] { openProject(); }) &&
                  step("load", [&] { load(); }) && step("register", [&] { registerAddIn(); }) &&
                  step("create", [&] { create(); }) && step("connect", [&] { connect(); }) &&
                  step("command", [&] { findCommand(); }) && step("status", [&] { status(); }) &&
                  step("exec", [&] { exec(); });
        // What the add-in changed in the project stays changed whatever went wrong after it, as
        // the IDE keeps those edits: its files are already written, and the project must list them.
        if (ok || (project_ && workspace_.modified())) {
            const bool afterFailure = !ok;
            ok = step("save", [&] { save(afterFailure); }) && ok;
        }
        if (addIn_)
            ok = step("disconnect", [&] { disconnect(); }) && ok;
        commands_.reset();
        addIn_.reset();
        if (server_) {
            ok = step("release", [&] { release(); }) && ok;
            // Only a registration that happened is undone and reported.
            if (registered_)
                ok = step("unregister", [&] { unregisterAddIn(); }) && ok;
            ok = step("unload", [&] { unload(); }) && ok;
        }
        return ok;
    }

private:
    bool step(const char* name, const std::function<void()>& body) {
        bool ok = true;
        try {
            body();
        } catch (const StepFailed& f) {
            say(name, "FAILED: " + f.why);
            ok = false;
        } catch (const std::exception& e) {
            say(name, std::string("FAILED: ") + e.what());
            ok = false;
        }
        printBoxes();
        return ok;
    }

    static void say(const char* step, const std::string& text) {
        std::printf("%s: %s\n", step, text.c_str());
        std::fflush(stdout);
    }

    void printBoxes() {
        const std::vector<ui::MessageBoxRecord> boxes = ui::boxes::recorded();
        for (; boxesPrinted_ < boxes.size(); ++boxesPrinted_) {
            const ui::MessageBoxRecord& b = boxes[boxesPrinted_];
            std::printf("box: [%s] %s -> %s\n", b.caption.c_str(), b.text.c_str(), answerName(b.answer).c_str());
        }
        std::fflush(stdout);
    }

    static std::string answerName(int answer) {
        static const char* const names[] = {"", "OK", "CANCEL", "ABORT", "RETRY", "IGNORE", "YES", "NO"};
        return answer > 0 && answer < 8 ? names[answer] : std::to_string(answer);
    }

    // The registry file must be one the session can read and write back: its folder exists,
    // and what it holds (if it exists) is a registry understood in full.
    void useRegistry() {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path folder = fs::absolute(o_.registry, error).parent_path();
        if (!fs::is_directory(folder, error))
            throw StepFailed{"the folder " + folder.string() + " of the registry file " + o_.registry + " does not exist"};
        if (fs::is_directory(o_.registry, error))
            throw StepFailed{"the registry file " + o_.registry + " is a folder"};
        // A registry that is not there yet is made by the session's first change: right on a
        // first run, but a mistyped name would otherwise show only later, as JVMs not listed.
        struct stat st;
        const bool isNew = ::stat(o_.registry.c_str(), &st) != 0 && errno == ENOENT;
        win32::registry::useFileStore(o_.registry);
        const std::string problem = win32::registry::storeProblem();
        if (!problem.empty())
            throw StepFailed{"the registry file " + problem};
        if (isNew)
            say("registry", "warning: the registry file " + o_.registry +
                                " does not exist: the session starts with a new, empty registry there");
        say("registry", o_.registry);
    }

    void openProject() {
        project_ = workspace_.openProject(o_.project);
        const bool vc = project_->Kind() == ide::kinds::vcProject;
        say("project", project_->FileName() + (vc ? " (Visual C++ project " + project_->Name() + ")"
                                                  : " (project of kind " + project_->Kind() + ")"));
    }

    // The library the user named, as a file: a bare name is one in the working folder, never
    // one the loader would look for along its search path.
    void load() {
        const bool bare = o_.addin.find('/') == std::string::npos;
        server_ = std::make_unique<com::InprocServer>(bare ? "./" + o_.addin : o_.addin);
        say("load", o_.addin);
    }

    // A failed registration or unregistration: the code with its meaning, and the registry's
    // reason (a read-only file, a full disk), which the module hands back with the code.
    static std::string registrationFailure(const std::string& what, com::HRESULT hr) {
        std::string why = com::TakeErrorInfo();
        if (why.empty())
            why = win32::registry::lastRefusal();
        const char* meaning = com::hresultMeaning(hr);
        return what + " (" + (meaning ? std::string(meaning) + ", " : "") + com::formatHresult(hr) + ")" +
               (why.empty() ? "" : ": " + why);
    }

    void registerAddIn() {
        const com::HRESULT hr = server_->DllRegisterServer();
        if (hr != com::S_OK) {
            std::string text = registrationFailure("the add-in cannot register", hr);
            // Keys deleted under the registration: another session unregistered it meanwhile.
            if (hr == com::HRESULT_FROM_WIN32(win32::ERROR_KEY_DELETED))
                text += ": another program using " + win32::registry::storeDescription() +
                        " may have unregistered the add-in meanwhile";
            throw StepFailed{text};
        }
        registered_ = true;
        // The class is found as the IDE finds it: by its ProgID, served by the library loaded.
        // The registry file is shared: another session that unregisters the add-in between
        // its registration and this look-up takes the keys away.
        const auto gone = [&](com::HRESULT code, const std::string& what) {
            const char* meaning = com::hresultMeaning(code);
            return StepFailed{what + " is not found in " + win32::registry::storeDescription() +
                              " right after the add-in registered (" + (meaning ? std::string(meaning) + ", " : "") +
                              com::formatHresult(code) + "): another program using the same registry file may have "
                              "unregistered it meanwhile, or changed the file"};
        };
        const com::HRESULT found = com::CLSIDFromProgID(o_.progId, &clsid_);
        if (found == com::REGDB_E_CLASSNOTREG)
            throw gone(found, "the ProgID " + o_.progId);
        com::checkCall(found);
        std::string serverFile;
        const com::HRESULT served = com::InprocServerOf(clsid_, &serverFile);
        if (served == com::REGDB_E_CLASSNOTREG)
            throw gone(served, "the server of " + com::toString(clsid_));
        com::checkCall(served);
        char* loaded = realpath(o_.addin.c_str(), nullptr);
        const std::string loadedFile = loaded ? loaded : o_.addin;
        std::free(loaded);
        if (serverFile != loadedFile)
            throw StepFailed{"the class is registered to " + serverFile + ", not to " + loadedFile};
        say("register", o_.progId + " is " + com::toString(clsid_) + " in " + serverFile);
    }

    void create() {
        addIn_ = server_->create<ide::IDTExtensibility2>(clsid_);
        if (com::query(addIn_.get(), commands_) != com::S_OK)
            throw StepFailed{"the add-in object runs no commands"};
        say("create", "the add-in object, through its class factory");
    }

    void connect() {
        Ptr<com::IUnknown> application = ide::Handed<ide::DTE>::make(workspace_.dte());
        Ptr<com::IUnknown> instance = ide::Handed<ide::AddIn>::make(workspace_.createAddIn(o_.progId, o_.progId));
        com::SafeArray custom;
        com::checkCall(addIn_->OnConnection(application.get(), o_.connectMode, instance.get(), &custom));
        com::checkCall(addIn_->OnStartupComplete(&custom));
        say("connect", "mode " + std::to_string(o_.connectMode));
    }

    // The add-in's command, found as the user finds it: by its control on a command bar. Its
    // full name is the add-in's ProgID and a name of the add-in's own.
    void findCommand() {
        const std::string prefix = lower(o_.progId + ".");
        std::string name, where;
        for (const char* barName : {"Menu Bar", "Standard", "Tools"}) {
            const std::vector<Ptr<ide::CommandBarControl>> controls =
                workspace_.dte()->CommandBars()->Item(barName)->Controls();
            for (std::size_t at = 0; at < controls.size(); ++at) {
                const std::string command = controls[at]->CommandName();
                if (lower(command).rfind(prefix, 0) != 0)
                    continue;
                if (!name.empty() && lower(name) != lower(command))
                    throw StepFailed{"the add-in shows more than one command"};
                name = command;
                where += std::string(where.empty() ? "" : ", ") + "on the \"" + barName + "\" bar at position " +
                         std::to_string(at + 1) + " as \"" + controls[at]->Caption() + "\"";
            }
        }
        if (name.empty())
            throw StepFailed{"no command of the add-in is on a command bar"};
        command_ = workspace_.dte()->Commands()->Item(name);
        say("command", command_->Name() + " \"" + command_->ButtonText() + "\" (tooltip \"" + command_->Tooltip() +
                           "\", bitmap " + std::to_string(command_->Bitmap()) + ") " + where);
    }

    void status() {
        long status = 0;
        com::Variant text;
        com::checkCall(commands_->QueryStatus(command_->Name().c_str(), ide::TextWantedNone, &status, &text));
        const bool supported = status & ide::vsCommandStatusSupported;
        const bool enabled = status & ide::vsCommandStatusEnabled;
        say("status", std::string(supported ? "supported" : "not supported") + ", " + (enabled ? "enabled" : "disabled"));
        if (!supported || !enabled)
            throw StepFailed{"the command cannot run"};
    }

    void exec() {
        if (!o_.script.empty())
            loadScript();
        // The boxes the command shows are pictures of what the user saw too.
        const BoxPictures pictures(*this);
        com::Variant in, out;
        com::VARIANT_BOOL handled = com::VARIANT_FALSE;
        com::checkCall(commands_->Exec(command_->Name().c_str(), ide::ExecDoDefault, &in, &out, &handled));
        say("exec", handled ? "handled" : "not handled");
        captureFinal();
        const std::vector<std::string> errors = ui::driver::errors();
        // An action whose turn never came: the command ended (or failed) before it.
        const bool unused = ui::driver::hasPending() && scriptDone_ < scriptActions_.size();
        const std::string next = unused ? scriptActions_[scriptDone_.load()] : std::string();
        ui::driver::reset();
        if (!handled)
            throw StepFailed{"the add-in did not handle its command"};
        if (!errors.empty()) {
            std::string all;
            for (const std::string& e : errors)
                all += (all.empty() ? "" : "; ") + e;
            throw StepFailed{"the user's input failed: " + all};
        }
        if (unused)
            throw StepFailed{"the command ended before the script's " + next};
    }

    // The script's text; a path that names no regular file is said to be what it is before it
    // is opened (a FIFO would wait for a writer, and a folder opens and fails only when read).
    static std::string readScript(const std::string& script) {
        const auto cannot = [&](const std::string& why) {
            return StepFailed{"cannot read the script " + script + ": " + why};
        };
        struct stat st;
        if (::stat(script.c_str(), &st) != 0)
            throw cannot(std::strerror(errno));
        if (!S_ISREG(st.st_mode))
            throw cannot(nuvix::files::notRegularFile(st.st_mode));
        std::ifstream in(script, std::ios::binary);
        if (!in)
            throw cannot(std::strerror(errno));
        try {
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {
            throw cannot(std::strerror(errno));  // the library's own text names neither file nor cause
        }
    }

    // The user's input, one action a line, queued for the modal loops of the command. Before
    // each action the host lets the work that the actions before it started settle (the
    // workers end, the messages they sent and posted are handled), as a user waits for the
    // wizard to be ready, captures what that left the user seeing and notes how far the script
    // got. So an action never meets a worker halfway, whatever the machine's load, and two runs
    // of one script act, show and print alike.
    void loadScript() {
        const std::string bytes = readScript(o_.script);
        ui::driver::reset();
        // The whole script first, so that a syntax error names its file and line.
        try {
            ui::driver::load(bytes, o_.script);
        } catch (const ui::driver::InputError& e) {
            throw StepFailed{e.what()};
        }
        ui::driver::reset();
        const std::string text = ui::driver::scriptText(bytes);
        std::error_code error;
        if (!o_.out.empty() && !std::filesystem::is_directory(o_.out) &&
            !std::filesystem::create_directories(o_.out, error))
            throw StepFailed{"cannot make the folder " + o_.out + ": " + error.message()};
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            // A line is an action exactly when the driver takes it for one.
            const std::string action = ui::driver::actionText(line);
            if (action.empty())
                continue;
            scriptActions_.push_back("line " + std::to_string(number) + " (" + action + ")");
            ui::driver::push("before " + scriptActions_.back(), [this] {
                ui::driver::waitForWorkers();
                capture();
                ++scriptDone_;
            });
            // Blank lines before it, so that what the driver says of it names the script's line.
            ui::driver::load(std::string(number - 1, '\n') + line);
        }
        say("script", o_.script + ", " + std::to_string(scriptActions_.size()) + " actions");
    }

    // Saves the active window as a PNG when what it shows differs from the last picture, named
    // by the number of script actions done ("step-00" is the window as it opened, once the work
    // it started on opening has ended) and by the page shown. What the user saw before the last
    // action (as a rule Close) is kept for the final picture.
    void capture() {
        if (o_.out.empty())
            return;
        const ui::HWND active = ui::GetActiveWindow();
        if (!active)
            return;
        Picture now{std::make_shared<ui::Bitmap>(), pageName(active), ui::driver::describe(active)};
        if (!ui::captureWindow(active, now.image.get()))
            throw StepFailed{"cannot capture " + now.window};
        finalPicture_ = now;
        if (lastPicture_.image && lastPicture_.image->samePixels(*now.image))
            return;
        char step[32];
        std::snprintf(step, sizeof step, "step-%02zu", scriptDone_.load());
        savePicture(now, step);
        lastPicture_ = now;
    }

    // The final state the user saw, before the script's last action.
    void captureFinal() {
        if (!finalPicture_.image)
            return;
        savePicture(finalPicture_, "final");
        finalPicture_ = Picture{};
    }

    struct Picture {
        std::shared_ptr<ui::Bitmap> image;
        std::string page;
        std::string window;
    };

    // While it lives, each message box is answered as before and, with --out, also saved as
    // "step-NN-box-<caption>.png" (NN the action that showed it; a second box of that action
    // "box-2", and so on). Boxes may come from worker threads.
    class BoxPictures final : public ui::Responder {
    public:
        explicit BoxPictures(Session& session) : session_(session), answers_(ui::responder()) {
            if (!session_.o_.out.empty())
                ui::setResponder(this);
        }
        ~BoxPictures() override {
            if (!session_.o_.out.empty())
                ui::setResponder(nullptr);
        }
        int messageBox(ui::HWND owner, const std::string& text, const std::string& caption, ui::UINT type) override {
            const int answer = answers_.messageBox(owner, text, caption, type);
            session_.captureBox(ui::MessageBoxRecord{owner, text, caption, type, answer});
            return answer;
        }
        ui::FileDialogAnswer openFile(const ui::FileDialogRequest& r) override { return answers_.openFile(r); }
        ui::FolderDialogAnswer browseFolder(const ui::FolderDialogRequest& r) override {
            return answers_.browseFolder(r);
        }

    private:
        Session& session_;
        ui::Responder& answers_;
    };

    void captureBox(const ui::MessageBoxRecord& box) {
        Picture picture{std::make_shared<ui::Bitmap>(), std::string(), "message box \"" + box.caption + "\""};
        if (!ui::paintMessageBox(box, picture.image.get())) {
            say("capture", "cannot draw the " + picture.window);
            return;
        }
        std::lock_guard<std::mutex> lock(boxLock_);
        const std::size_t action = scriptDone_.load();
        boxesInAction_ = action == boxAction_ ? boxesInAction_ + 1 : 1;
        boxAction_ = action;
        char step[48];
        std::snprintf(step, sizeof step, "step-%02zu-box%s", action,
                      boxesInAction_ > 1 ? ("-" + std::to_string(boxesInAction_)).c_str() : "");
        picture.page = fileWord(box.caption, "box");
        try {
            savePicture(picture, step);
        } catch (const StepFailed& f) {
            say("capture", f.why);
        }
    }

    void savePicture(const Picture& picture, const std::string& stem) {
        const std::string file = o_.out + "/" + stem + "-" + picture.page + ".png";
        if (!picture.image->savePng(file))
            throw StepFailed{"cannot save " + file};
        say("capture", file + " (" + picture.window + ")");
    }

    // The page a window shows, for a file name: the item chosen in its page tree (a tree view
    // among its controls), else its title; letters and digits, words joined by "-".
    static std::string pageName(ui::HWND window) {
        std::string name = ui::windowText(window);
        for (ui::HWND child : ui::childWindows(window)) {
            if (lower(ui::windowClassName(child)) != "systreeview32" || !ui::IsWindowVisible(child))
                continue;
            ui::TreeView tree;
            tree.attach(child);
            if (ui::HTREEITEM chosen = tree.getSelectedItem())
                name = tree.getItemText(chosen);
            break;
        }
        return fileWord(name, "window");
    }

    // A text for a file name: letters and digits, words joined by "-"; fallback when none.
    static std::string fileWord(const std::string& text, const char* fallback) {
        std::string out;
        for (char c : text) {
            if (std::isalnum(static_cast<unsigned char>(c)))
                out += c;
            else if (!out.empty() && out.back() != '-')
                out += '-';
        }
        while (!out.empty() && out.back() == '-')
            out.pop_back();
        return out.empty() ? fallback : out;
    }

    // As the user saves the solution before closing the IDE; after a failure only what the
    // add-in had changed, which is said.
    void save(bool afterFailure) {
        const bool modified = workspace_.modified();
        if (modified)
            workspace_.saveAll();
        say("save", !modified       ? "nothing to save"
                    : afterFailure ? project_->FileName() + " saved with the add-in's changes, made before the failure"
                                   : project_->FileName() + " saved");
    }

    void disconnect() {
        com::SafeArray custom;
        if (o_.disconnectMode == ide::DisconnectHostShutdown)
            com::checkCall(addIn_->OnBeginShutdown(&custom));
        com::checkCall(addIn_->OnDisconnection(o_.disconnectMode, &custom));
        const std::string left = !command_ ? "no command" : hasCommand(command_->Name()) ? "command kept" : "command removed";
        say("disconnect", "mode " + std::to_string(o_.disconnectMode) + ", " + left);
    }

    void release() {
        command_.reset();
        const com::HRESULT hr = server_->DllCanUnloadNow();
        if (hr != com::S_OK) {
            // Unloading now would leave objects pointing into unmapped code.
            server_.release();
            throw StepFailed{"the library is still in use (" + com::formatHresult(hr) + "); it stays loaded"};
        }
        say("release", "the library may unload");
    }

    void unregisterAddIn() {
        const com::HRESULT hr = server_->DllUnregisterServer();
        if (com::FAILED(hr))
            throw StepFailed{registrationFailure("the add-in cannot unregister", hr)};
        com::CLSID clsid{};
        if (com::CLSIDFromProgID(o_.progId, &clsid) == com::S_OK)
            throw StepFailed{o_.progId + " is still registered"};
        say("unregister", o_.progId + " removed");
    }

    void unload() {
        if (!server_->unload())
            throw StepFailed{"the library stays loaded"};
        server_.reset();
        say("unload", "the library has left the process");
    }

    static std::string lower(std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    bool hasCommand(const std::string& name) {
        try {
            return static_cast<bool>(workspace_.dte()->Commands()->Item(name));
        } catch (const com::Error&) {
            return false;
        }
    }

    Options o_;
    ide::Workspace workspace_;
    Ptr<ide::Project> project_;
    std::unique_ptr<com::InprocServer> server_;
    bool registered_ = false;
    com::CLSID clsid_{};
    Ptr<ide::IDTExtensibility2> addIn_;
    Ptr<ide::IDTCommandTarget> commands_;
    Ptr<ide::Command> command_;
    std::size_t boxesPrinted_ = 0;
    std::vector<std::string> scriptActions_;
    std::atomic<std::size_t> scriptDone_{0};
    std::mutex boxLock_;
    std::size_t boxAction_ = 0;
    std::size_t boxesInAction_ = 0;
    Picture lastPicture_;
    Picture finalPicture_;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    const std::string wrong = parse(argc, argv, options, help);
    if (help)
        return program.help();
    if (!wrong.empty())
        return program.refuse(wrong);
    return Session(options).run() ? 0 : 1;
}
