// The page "Installed JVMs" and its rescan worker.
#include "InstalledJVMsPage.hpp"

#include <antlr/AST.hpp>

#include "ClassFileLoader.hpp"
#include "GeneratorDlg.hpp"
#include "WizardResources.hpp"

using namespace ui;

namespace {
// The worker hands the result of one class to the page's own thread (lParam: the result).
constexpr UINT WM_CLASS_CHECKED = WM_USER + 0x210;
}

std::function<void(CInstalledJVMsPage&, std::size_t)> CInstalledJVMsPage::testHookBeforeClass;

CInstalledJVMsPage::CInstalledJVMsPage()
    : CWorkerPage(wizardResources::pageTemplate(wizardResources::installedJvmsPage, 308, 233)) {
    onMessage(WM_CLASS_CHECKED, [this](WPARAM, LPARAM l) -> LRESULT { return OnClassChecked(l); });
}

void CInstalledJVMsPage::Init(CGradientProgressCtrl* bar, SelectedClassMap* classes, const JvmSet& jvms) {
    progress = bar;
    selectedClasses = classes;
    installedJvms = jvms;
    GlobalSettingsFile(installationFolder()).load(globals, hwnd());
}

void CInstalledJVMsPage::StartRescan() {
    if (!IsIdle()) return;
    CInvokeLater* worker = BeginWorker();
    if (!worker) return;
    rescanJreHome = globals.currentJvm.jreHome;
    rescanAddedPaths = globals.addedPaths;
    rescanClasses.clear();
    if (selectedClasses) {
        for (const auto& [name, settings] : *selectedClasses) rescanClasses.push_back({name, settings.strClassPath});
    }
    worker->SetRunnable(this);
    worker->ResumeThread();
}

void CInstalledJVMsPage::Run() {
    resetClassPath(rescanJreHome);
    for (const auto& path : rescanAddedPaths) addClassPathEntry(path);
    if (selectedClasses && !StopRequested()) {
        progress->setRange(0, 100);
        const std::size_t n = rescanClasses.size();
        for (std::size_t i = 1; i <= n; ++i) {
            if (testHookBeforeClass) testHookBeforeClass(*this, i);
            if (StopRequested()) break;
            progress->SetText("Processing bytecode...", CGradientProgressCtrl::TextWindow);
            progress->setPos(static_cast<int>(i * 100.0 / static_cast<double>(n)));
            progress->invalidate();
            ClassCheck& check = rescanClasses[i - 1];
            ClassFileLoader loader;
            antlr::RefAST tree;
            loader.loadClass(tree, check.name, check.module);
            check.missing = !tree;
            check.natives = loader.hasNativeMethods;
            sendMessage(WM_CLASS_CHECKED, 0, reinterpret_cast<LPARAM>(&check));
        }
    }
    if (!StopRequested()) {
        // Setting JAVA_HOME to the current JVM's JDK follows here (the page's environment step).
        progress->setPos(0);
        progress->SetText(nullptr, CGradientProgressCtrl::TextWindow);
        progress->invalidate();
        CGeneratorDlg::EnableControls();
    }
    MarkIdle();
}

LRESULT CInstalledJVMsPage::OnClassChecked(LPARAM l) {
    const auto* check = reinterpret_cast<const ClassCheck*>(l);
    if (!check || !selectedClasses) return 0;
    auto it = selectedClasses->find(check->name);
    if (it != selectedClasses->end()) {
        it->second.bBytecodeMissing = check->missing;
        it->second.bHasNativeMethods = check->natives;
    }
    return 0;
}
