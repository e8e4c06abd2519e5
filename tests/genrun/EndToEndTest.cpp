// A whole Generate without a window, from a project folder with its project file and settings
// file to the files on disk, the log, the box, the saved project and the saved settings; and
// a second Generate that leaves everything as the first made it.
#include "GeneratedProject.hpp"
#include "HeadlessSession.hpp"

namespace {

class EndToEnd : public idetest::Fixture {
protected:
    void SetUp() override {
        idetest::Fixture::SetUp();
        genruntest::prepareProject(path("App"), GENRUN_JNIPRJ);
    }

    genruntest::SessionResult generate() {
        return genruntest::generateProject(path("App/App.vcproj"), GENRUN_JAVA_HOME);
    }
};

} // namespace

TEST_F(EndToEnd, GenerateTwice) {
    const genruntest::SessionResult first = generate();
    ASSERT_TRUE(first.visualCpp);
    genruntest::expectGenerated(path("App"));

    ASSERT_EQ(first.boxes.size(), 1u);
    EXPECT_EQ(first.boxes[0].text, "There are problems in generating of JNI wrappers! See NUVIX.LOG");
    EXPECT_EQ(first.boxes[0].caption, "NUVIX Error Message");

    // A second Generate gives the same files, project and settings.
    const std::map<std::string, std::string> files = genruntest::snapshot(path("App"));
    const genruntest::SessionResult second = generate();
    EXPECT_EQ(second.events, first.events);
    EXPECT_EQ(second.boxes.size(), 1u);
    EXPECT_EQ(genruntest::snapshot(path("App")), files);
}

TEST_F(EndToEnd, AProjectOfAnotherKindIsNotGeneratedFor) {
    const genruntest::SessionResult result = genruntest::generateProject(path("CSharp/Lib.csproj"), GENRUN_JAVA_HOME);
    EXPECT_FALSE(result.visualCpp);
    EXPECT_TRUE(result.events.empty());
}
