// Sessions over the generation run's fixture project: the project with its settings file, an
// installation folder whose global settings name this machine's JDK, and that JDK in the
// registry without a JRE of its own, so the add-in mirrors it.
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "GeneratedProject.hpp"
#include "HostSupport.hpp"
#include "JvmRegistryFixtures.hpp"

namespace hosttest {

class ProjectFixture : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        freshState();
    }
    // The project, the global settings and the registry as a session first meets them.
    void freshState() {
        genruntest::prepareProject(path("App"), GENRUN_JNIPRJ);
        mkdir(path("install").c_str(), 0755);
        std::ofstream(path("install/virizarudari.xml"))
            << "<Project><CurrentJVM Name=\"SUN17\" JREPath=\"" HOST_JAVA_HOME "\" JDKPath=\"" HOST_JAVA_HOME
               "\"/><ExtraJVMs/><AddedPaths/></Project>";
        setenv("ZARIVIR71UDU", path("install").c_str(), 1);
        namespace jvmreg = testsupport::jvmreg;
        std::ofstream(path("registry.reg"))
            << "Windows Registry Editor Version 5.00\n\n"
            << jvmreg::key(jvmreg::sunJdk, jvmreg::current("17")) +
                   jvmreg::version(jvmreg::sunJdk, "17", jvmreg::home(HOST_JAVA_HOME));
    }
};

} // namespace hosttest
