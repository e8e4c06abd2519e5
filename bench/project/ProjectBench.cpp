// project_bench [rounds] [files...]: the wizard's Generate (GenerationRun::OnGenerate) in
// Visual C++ projects of 16,000 and 32,000 files (or the sizes given). Each project holds the
// user's own files, flat in its two virtual folders, and the previous run's files of 40 classes of
// java.util, which the run takes out, generates again and adds back. Prints, per size, the
// medians of opening the project, the Generate (and, of it, the generation proper and the
// project work around it: removing and adding items, setting up the configurations) and
// saving; then the ratio of each size's Generate to the first size's, with the goal of at most
// 2.5 for a project twice as large.
#include "ClassFileLoader.hpp"
#include "GenerationRun.hpp"
#include "JdkLayout.hpp"
#include "PublicClasses.hpp"
#include "StringUtil.hpp"
#include "ide/workspace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Times the generation proper: the run disables the controls around it.
class TimingView : public GenerationView {
public:
    void setProgressText(const std::string&) override {}
    void setProgressPosition(int) override {}
    void disableControls() override { start_ = Clock::now(); }
    void enableControls() override { generation += since(start_); }
    void enableClose(bool) override {}
    win32::HWND window() override { return nullptr; }
    void saveProjectSettings() override {}
    bool jvmChecked() override { return true; }
    double generation = 0;

private:
    Clock::time_point start_;
};

const char* const projectHead = R"(<?xml version="1.0" encoding="Windows-1252"?>
<VisualStudioProject
	ProjectType="Visual C++"
	Version="7.10"
	Name="Big"
	ProjectGUID="{0D6F1D3C-4A2B-4E61-9D15-3C5A0B7E2F11}"
	Keyword="Win32Proj">
	<Platforms>
		<Platform
			Name="Win32"/>
	</Platforms>
	<Configurations>
		<Configuration
			Name="Debug|Win32"
			ConfigurationType="1">
			<Tool
				Name="VCCLCompilerTool"
				AdditionalIncludeDirectories="inc"/>
			<Tool
				Name="VCLinkerTool"/>
		</Configuration>
		<Configuration
			Name="Release|Win32"
			ConfigurationType="1">
			<Tool
				Name="VCCLCompilerTool"/>
			<Tool
				Name="VCLinkerTool"/>
		</Configuration>
	</Configurations>
	<References>
	</References>
)";

std::string fileElement(const std::string& relative)
{
    return "<File RelativePath=\"" + relative + "\"></File>\n";
}

// A project of `files` files: the user's, flat in the source and header folders as in a
// large project that grew, and the previous run's (two per class and the shared pair) after them.
std::string projectText(std::size_t files, const std::vector<std::string>& classes)
{
    const std::size_t generated = 2 * classes.size() + 2;
    const std::size_t own = files > generated ? files - generated : 0;
    std::string text = projectHead;
    text += "<Files>\n";
    for (const char* ext : {"cpp", "h"}) {
        const bool source = ext[0] == 'c';
        text += source ? "<Filter Name=\"Source Files\" Filter=\"cpp;c;cxx\">\n"
                       : "<Filter Name=\"Header Files\" Filter=\"h;hpp;hxx\">\n";
        const std::size_t mine = source ? (own + 1) / 2 : own / 2;
        for (std::size_t i = 0; i < mine; ++i)
            text += fileElement(".\\src\\m" + std::to_string(i / 500) + "\\file" + std::to_string(i) + "." + ext);
        for (const std::string& name : classes)
            text += fileElement(".\\" + replaceChar(name, '.', '_') + "JNIProxy." + ext);
        text += fileElement(std::string(".\\defproxies.") + ext);
        text += "</Filter>\n";
    }
    text += "</Files>\n<Globals>\n</Globals>\n</VisualStudioProject>\n";
    return text;
}

struct Figures {
    double open, generate, generation, save;
    std::size_t items;
};

std::size_t countFiles(const ide::Ptr<ide::ProjectItems>& items)
{
    std::size_t n = 0;
    for (long i = 1; i <= items->Count(); ++i) {
        ide::Ptr<ide::ProjectItem> item = items->Item(i);
        n += item->Kind() == ide::kinds::virtualFolder ? countFiles(item->ProjectItems()) : 1;
    }
    return n;
}

Figures generateOnce(const std::string& folder, const std::string& text, const std::vector<std::string>& classes)
{
    const std::string path = folder + "Big.vcproj";
    std::ofstream(path, std::ios::binary) << text;
    Figures f{};
    auto t = Clock::now();
    ide::Workspace workspace;
    workspace.openProject(path);
    ProjectAutomation automation(workspace.dte());
    if (!automation.IsVCProject())
        throw std::runtime_error("not a Visual C++ project");
    f.open = since(t);

    ProjectSettings settings;
    for (const std::string& name : classes) {
        ClassSettings c;
        c.strClassPath = PROJECT_JAVA_BASE;
        settings.selectedClasses[name] = c;
        settings.lastBuildClasses.insert(name);
    }
    resetClassPath(nuvix::jdk::jreHome(PROJECT_JAVA_HOME));
    TimingView view;
    GenerationRun run(automation, settings, view);
    t = Clock::now();
    run.OnGenerate();
    f.generate = since(t);
    f.generation = view.generation;
    f.items = countFiles(automation.activeProject()->ProjectItems());
    t = Clock::now();
    workspace.saveAll();
    f.save = since(t);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<std::size_t> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(static_cast<std::size_t>(std::atol(argv[i])));
    if (sizes.empty())
        sizes = {16000, 32000};

    std::vector<std::string> classes = publicClasses(PROJECT_JAVA_BASE, {"java/util/"}, false);
    if (classes.size() > 40)
        classes.resize(40);
    const std::string scratch = std::filesystem::temp_directory_path().string() + "/projbenchXXXXXX";
    std::string pattern = scratch;
    if (!mkdtemp(pattern.data()))
        return 1;
    const std::string folder = pattern + "/";

    std::printf("Generate of %zu classes in projects of N files; medians of %d rounds, seconds\n", classes.size(),
                rounds);
    std::printf("%8s %8s %9s %11s %9s %8s %8s\n", "N", "open", "Generate", "generation", "project", "save", "items");
    std::vector<double> generateMedians, projectMedians;
    for (std::size_t n : sizes) {
        const std::string text = projectText(n, classes);
        std::vector<double> open, generate, generation, project, save;
        std::size_t items = 0;
        for (int r = 0; r < rounds; ++r) {
            Figures f;
            try {
                f = generateOnce(folder, text, classes);
            } catch (const std::exception& e) {
                std::printf("N=%zu: %s\n", n, e.what());
                return 1;
            }
            open.push_back(f.open), generate.push_back(f.generate), generation.push_back(f.generation);
            project.push_back(f.generate - f.generation), save.push_back(f.save);
            items = f.items;
        }
        if (items != n) {
            std::printf("N=%zu: the project holds %zu files after Generate\n", n, items);
            return 1;
        }
        generateMedians.push_back(median(generate));
        projectMedians.push_back(median(project));
        std::printf("%8zu %8.3f %9.3f %11.3f %9.3f %8.3f %8zu\n", n, median(open), median(generate),
                    median(generation), median(project), median(save), items);
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        const double ratio = generateMedians[i] / generateMedians[0];
        const double scale = static_cast<double>(sizes[i]) / static_cast<double>(sizes[0]);
        std::printf("N=%zu against N=%zu (%.1fx the files): Generate %.2fx, project work alone %.2fx", sizes[i],
                    sizes[0], scale, ratio, projectMedians[i] / projectMedians[0]);
        if (scale == 2.0)
            std::printf("  [goal 2.50] %s", ratio <= 2.5 ? "ok" : "over goal");
        std::printf("\n");
    }
    return 0;
}
