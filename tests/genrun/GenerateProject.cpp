// Runs one headless Generate over a project at build time, so that the files it writes and
// adds to the project can be compiled into a test: genrun_project <project.vcproj> <jdk home>.
// Prints every message box; exits with 1 when the project is not a Visual C++ project.
#include <cstdio>

#include "HeadlessSession.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: genrun_project <project.vcproj> <jdk home>\n");
        return 2;
    }
    try {
        const genruntest::SessionResult result = genruntest::generateProject(argv[1], argv[2]);
        for (const ui::MessageBoxRecord& box : result.boxes)
            std::printf("%s: %s\n", box.caption.c_str(), box.text.c_str());
        return result.visualCpp ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "genrun_project: %s\n", e.what());
        return 1;
    }
}
