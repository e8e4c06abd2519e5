// Projects over real project files: kinds, the item tree with its virtual folders, adding and
// removing files, saving, and files that cannot be used.
#include "IdeTestSupport.hpp"

using ide::Ptr;
using idetest::tree;
namespace kinds = ide::kinds;

namespace {

class Projects : public idetest::Fixture {};

// The tree() of App.vcproj as shipped: two filters, with JNIHelpers and JavaProxies nested inside
// Header Files, then two top-level files. Tests that change items compare against edited copies of
// this string.
const char* const kAppTree =
    "Source Files[App.cpp stdafx.cpp a_b_CJNIProxy.cpp defproxies.cpp] "
    "Header Files[stdafx.h JNIHelpers[JavaProxies[a_b_CJNIProxy.h p_ListenerJNIImpl.h p_KeepJNIProxy.h]] defproxies.h] "
    "p_ListenerJNIImpl.cpp ReadMe.txt";

} // namespace

// Kind follows the file's project type, and only the two C++ projects expose an engine object.
TEST_F(Projects, KindsByProjectType) {
    const struct {
        const char* file;
        const std::string& kind;
        bool engine;
    } cases[] = {
        {"App/App.vcproj", kinds::vcProject, true},
        {"Managed/Managed.vcproj", kinds::vcProject, true},
        {"CSharp/Lib.csproj", kinds::csharpProject, false},
    };
    for (const auto& c : cases) {
        Ptr<ide::Project> project = open(c.file);
        EXPECT_EQ(project->Kind(), c.kind) << c.file;
        EXPECT_EQ(project->FileName(), path(c.file));
        EXPECT_EQ(static_cast<bool>(engine(project)), c.engine) << c.file;
    }
    // The C# project is the third one opened by the loop, so it is Item(3) of the solution's
    // projects. It lists no items and refuses AddFromFile with com::Error.
    Ptr<ide::Project> csharp = workspace.dte()->Solution()->Projects()->Item(3);
    EXPECT_EQ(csharp->ProjectItems()->Count(), 0);
    touch("CSharp/Class2.cs");
    EXPECT_THROW(csharp->ProjectItems()->AddFromFile(path("CSharp/Class2.cs")), com::Error);
}

TEST_F(Projects, ItemTreeWithNestedVirtualFolders) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    EXPECT_EQ(project->Name(), "App");
    Ptr<ide::ProjectItems> items = project->ProjectItems();
    EXPECT_EQ(tree(items), kAppTree);
    // Item(2) is Header Files. Its Item(2) is JNIHelpers, whose Item(1) is JavaProxies.
    Ptr<ide::ProjectItem> headers = items->Item(2);
    EXPECT_EQ(headers->Kind(), kinds::virtualFolder);
    // A virtual folder has an empty FileName, while a physical file gives its absolute path under
    // the copied fixture folder.
    EXPECT_EQ(headers->FileName(), "");
    Ptr<ide::ProjectItem> proxies = headers->ProjectItems()->Item(2)->ProjectItems()->Item(1);
    EXPECT_EQ(proxies->Name(), "JavaProxies");
    Ptr<ide::ProjectItem> header = proxies->ProjectItems()->Item(1);
    EXPECT_EQ(header->Kind(), kinds::physicalFile);
    EXPECT_EQ(header->FileName(), path("App/a_b_CJNIProxy.h"));
    EXPECT_EQ(header->ProjectItems()->Count(), 0);
    // The top level holds four items, so 0, 5 and -1 all fall outside the 1-based range and throw.
    for (long bad : {0L, 5L, -1L})
        EXPECT_THROW(items->Item(bad), com::Error) << bad;
}

TEST_F(Projects, RemoveTakesItemsOutAndSavingWritesIt) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    EXPECT_TRUE(project->Saved());
    Ptr<ide::ProjectItems> items = project->ProjectItems();
    // Goes down through Header Files, JNIHelpers and JavaProxies to the second header there.
    Ptr<ide::ProjectItem> nested = items->Item(2)->ProjectItems()->Item(2)->ProjectItems()->Item(1)->ProjectItems()->Item(2);
    EXPECT_EQ(nested->Name(), "p_ListenerJNIImpl.h");
    nested->Remove();
    // The nested removal leaves the top level at four items, so Item(4) is still ReadMe.txt.
    items->Item(4)->Remove();  // ReadMe.txt
    EXPECT_FALSE(project->Saved());
    EXPECT_TRUE(workspace.modified());
    // The item object outlives its removal, but every call on it throws, a second Remove included.
    EXPECT_THROW(nested->Name(), com::Error);  // a removed item cannot be used
    EXPECT_THROW(nested->Remove(), com::Error);

    // saveAll must set Saved on the project again and clear the workspace's modified flag.
    workspace.saveAll();
    EXPECT_TRUE(project->Saved());
    EXPECT_FALSE(workspace.modified());
    ide::Workspace again;
    Ptr<ide::Project> reread = again.openProject(path("App/App.vcproj"));
    EXPECT_EQ(tree(reread->ProjectItems()),
              "Source Files[App.cpp stdafx.cpp a_b_CJNIProxy.cpp defproxies.cpp] "
              "Header Files[stdafx.h JNIHelpers[JavaProxies[a_b_CJNIProxy.h p_KeepJNIProxy.h]] defproxies.h] "
              "p_ListenerJNIImpl.cpp");
    // The file stays in the IDE's shape and code page.
    const std::string text = read("App/App.vcproj");
    // rfind at position 0 is a prefix test. The file must still open with the XML declaration
    // naming its code page, CRLF line ends and tab-indented attributes.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n<VisualStudioProject\r\n\tProjectType", 0), 0u);
    EXPECT_NE(text.find("\t\t\t\tAdditionalIncludeDirectories=\"inc;&quot;$(JAVA_HOME)\\include&quot;\"\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\t\t\t<FileConfiguration\r\n"), std::string::npos);
}

// AddFromFile files by extension: .h into Header Files, .cpp in any case into Source Files,
// anything else at the top level. Each is appended after the items already there.
TEST_F(Projects, AddFromFileFilesByExtension) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    for (const char* name : {"App/x_YJNIProxy.h", "App/x_YJNIProxy.cpp", "App/notes.txt", "App/Upper.CPP", "shared.h"})
        touch(name);
    Ptr<ide::ProjectItems> items = project->ProjectItems();
    Ptr<ide::ProjectItem> added = items->AddFromFile(path("App/x_YJNIProxy.h"));
    EXPECT_EQ(added->Name(), "x_YJNIProxy.h");
    EXPECT_EQ(added->FileName(), path("App/x_YJNIProxy.h"));
    items->AddFromFile(path("App/x_YJNIProxy.cpp"));
    items->AddFromFile(path("App/notes.txt"));
    items->AddFromFile(path("App/Upper.CPP"));  // extensions match without regard to case
    items->AddFromFile(path("shared.h"));        // outside the project folder
    EXPECT_EQ(tree(items),
              "Source Files[App.cpp stdafx.cpp a_b_CJNIProxy.cpp defproxies.cpp x_YJNIProxy.cpp Upper.CPP] "
              "Header Files[stdafx.h JNIHelpers[JavaProxies[a_b_CJNIProxy.h p_ListenerJNIImpl.h p_KeepJNIProxy.h]] "
              "defproxies.h x_YJNIProxy.h shared.h] "
              "p_ListenerJNIImpl.cpp ReadMe.txt notes.txt");
    workspace.saveAll();
    const std::string text = read("App/App.vcproj");
    // RelativePath is written relative to the project folder with backslashes, using .. for files
    // above it, and new File elements are self-closing.
    EXPECT_NE(text.find("RelativePath=\".\\x_YJNIProxy.h\"/>"), std::string::npos);
    EXPECT_NE(text.find("RelativePath=\"..\\shared.h\"/>"), std::string::npos);

    // Added inside a virtual folder: stays there.
    touch("App/inner.h");
    // Adding through JNIHelpers' own collection puts inner.h there, after JavaProxies, instead of
    // filing it into Header Files by extension.
    Ptr<ide::ProjectItem> folder = items->Item(2)->ProjectItems()->Item(2);
    folder->ProjectItems()->AddFromFile(path("App/inner.h"));
    EXPECT_EQ(tree(folder->ProjectItems()),
              "JavaProxies[a_b_CJNIProxy.h p_ListenerJNIImpl.h p_KeepJNIProxy.h] inner.h");
}

TEST_F(Projects, AddFromFileRefusals) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    Ptr<ide::ProjectItems> items = project->ProjectItems();
    // Each call must throw com::Error with the given code and a non-empty description. Reaching
    // ADD_FAILURE means the file was accepted.
    const auto refused = [&](const std::string& file, com::HRESULT code) {
        try {
            items->AddFromFile(file);
            ADD_FAILURE() << file << " was added";
        } catch (const com::Error& e) {
            EXPECT_EQ(e.code(), code) << file;
            EXPECT_FALSE(e.description().empty());
        }
    };
    // A missing file, a folder and an empty path all get HRESULT_FROM_WIN32(2), while files
    // already in the project get E_INVALIDARG.
    refused(path("App/absent.cpp"), com::HRESULT_FROM_WIN32(2));
    refused(path("App"), com::HRESULT_FROM_WIN32(2));  // a folder
    refused("", com::HRESULT_FROM_WIN32(2));
    touch("App/App.cpp");
    refused(path("App/App.cpp"), com::E_INVALIDARG);  // in the project already
    // Duplicates are found by the resolved path, so the ../App/./ spelling still matches App.cpp.
    refused(path("App/../App/./App.cpp"), com::E_INVALIDARG);
    touch("App/a_b_CJNIProxy.h");
    refused(path("App/a_b_CJNIProxy.h"), com::E_INVALIDARG);  // there, deep in a folder
    // Refused adds leave the project unmodified.
    EXPECT_TRUE(project->Saved());
}

// Collections and the duplicate check follow every add and remove, whichever object of the
// project made it: collections taken before a change, a folder removed with files in it, a
// file added, removed and added again.
TEST_F(Projects, ItemsAndTheDuplicateCheckFollowAddsAndRemoves) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    for (const char* name : {"App/a_b_CJNIProxy.h", "App/p_KeepJNIProxy.h", "App/new.cpp", "App/App.cpp"})
        touch(name);
    Ptr<ide::ProjectItems> top = project->ProjectItems();
    // sources and sourcesAgain are two collection objects over the same Source Files folder,
    // obtained by separate lookups.
    Ptr<ide::ProjectItems> sources = top->Item(1)->ProjectItems();
    Ptr<ide::ProjectItems> sourcesAgain = project->ProjectItems()->Item(1)->ProjectItems();
    Ptr<ide::ProjectItems> headers = top->Item(2)->ProjectItems();
    ASSERT_EQ(sources->Count(), 4);

    // Removed from the last down through one collection: the other sees it at once.
    sources->Item(4)->Remove();
    sources->Item(3)->Remove();
    EXPECT_EQ(sourcesAgain->Count(), 2);
    // Two of the four remain, App.cpp and stdafx.cpp.
    EXPECT_EQ(sourcesAgain->Item(2)->Name(), "stdafx.cpp");
    EXPECT_THROW(sourcesAgain->Item(3), com::Error);

    // A removed folder takes its files out of the duplicate check.
    EXPECT_THROW(headers->AddFromFile(path("App/a_b_CJNIProxy.h")), com::Error);
    // Removing JNIHelpers drops its three headers from the duplicate check, so the two adds below
    // succeed. Once p_KeepJNIProxy.h is back, the top-level add of it is refused.
    headers->Item(2)->Remove();  // JNIHelpers, with JavaProxies and its three headers
    headers->AddFromFile(path("App/a_b_CJNIProxy.h"));
    headers->AddFromFile(path("App/p_KeepJNIProxy.h"));
    EXPECT_THROW(top->AddFromFile(path("App/p_KeepJNIProxy.h")), com::Error);

    // Added, refused twice, removed, added again; in order among the other items.
    Ptr<ide::ProjectItem> added = sourcesAgain->AddFromFile(path("App/new.cpp"));
    // The duplicate check spans the whole project, not only the collection used for the add.
    EXPECT_THROW(top->AddFromFile(path("App/new.cpp")), com::Error);
    EXPECT_EQ(tree(sources), "App.cpp stdafx.cpp new.cpp");
    // Removing through the returned item also updates sources, which drops back to two items.
    added->Remove();
    EXPECT_EQ(sources->Count(), 2);
    top->AddFromFile(path("App/new.cpp"));  // filed by its extension into Source Files
    EXPECT_THROW(sources->AddFromFile(path("App/App.cpp")), com::Error);
    EXPECT_EQ(tree(top),
              "Source Files[App.cpp stdafx.cpp new.cpp] Header Files[stdafx.h defproxies.h a_b_CJNIProxy.h "
              "p_KeepJNIProxy.h] p_ListenerJNIImpl.cpp ReadMe.txt");

    workspace.saveAll();
    ide::Workspace again;
    // The reread tree must equal the in-memory one, so every add and remove reached the file.
    EXPECT_EQ(tree(again.openProject(path("App/App.vcproj"))->ProjectItems()), tree(top));
}

// Each bad file must be refused with a description containing the expected text. That text is a
// line number for malformed XML, or an element path naming the element or its position for a
// missing attribute.
TEST_F(Projects, FilesThatCannotBeUsedAreReportedWithWhere) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<VisualStudioProject ProjectType=\"Visual C++\">\n<Configurations>\n</VisualStudioProject>",
         "bad.vcproj:3:"},
        {"<VisualStudioProject ProjectType=\"Visual C++\"><Configurations><Configuration Name=\"Debug|Win32\">"
         "<Tool Optimization=\"0\"/></Configuration></Configurations></VisualStudioProject>",
         "Configurations/Configuration \"Debug|Win32\"/Tool has no Name attribute"},
        {"<VisualStudioProject ProjectType=\"Visual C++\"><Configurations><Configuration/>"
         "</Configurations></VisualStudioProject>",
         "Configuration has no Name attribute"},
        {"<VisualStudioProject ProjectType=\"Visual C++\"><Files><Filter Name=\"Src\"><File/><File/></Filter>"
         "</Files></VisualStudioProject>",
         "Files/Filter \"Src\"/File 1 has no RelativePath attribute"},
        {"<Project Sdk=\"Microsoft.NET.Sdk\"/>", "not a project file"},
        {"", "the file holds no XML element"},
    };
    for (const auto& c : cases) {
        // The same file is overwritten each round, in binary, so its bytes are exactly the table's
        // text.
        std::ofstream(path("bad.vcproj"), std::ios::binary | std::ios::trunc) << c.text;
        try {
            workspace.openProject(path("bad.vcproj"));
            ADD_FAILURE() << c.text;
        } catch (const com::Error& e) {
            EXPECT_NE(e.description().find(c.expected), std::string::npos) << e.description();
        }
    }
    EXPECT_THROW(workspace.openProject(path("absent.vcproj")), com::Error);
    // No failed open may leave a project behind in the solution.
    EXPECT_EQ(workspace.dte()->Solution()->Projects()->Count(), 0);
}

TEST_F(Projects, AFailedSaveKeepsTheFileAndTheChanges) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    const std::string before = read("App/App.vcproj");
    project->ProjectItems()->Item(4)->Remove();
    // At 0444 the save must fail with a read-only message while both the file's content and the
    // unsaved state survive. After restoring 0644, a plain Save writes the removal.
    chmod(path("App/App.vcproj").c_str(), 0444);
    try {
        workspace.saveAll();
        ADD_FAILURE() << "saved over a read-only project file";
    } catch (const com::Error& e) {
        EXPECT_NE(e.description().find("read-only"), std::string::npos) << e.description();
    }
    EXPECT_EQ(read("App/App.vcproj"), before);
    EXPECT_FALSE(project->Saved());
    chmod(path("App/App.vcproj").c_str(), 0644);
    project->Save();
    EXPECT_TRUE(project->Saved());
    EXPECT_EQ(read("App/App.vcproj").find("ReadMe.txt"), std::string::npos);
}

// Saving after a change touches nothing else: every untouched element, "<File ...></File>"
// pairs and "<Tool .../>" tags alike, comes back byte for byte; only the removed item is gone.
TEST_F(Projects, SavingChangesOnlyWhatChanged) {
    const std::string before = read("App/App.vcproj");
    // The exact bytes ReadMe.txt takes in the fixture, tab indents and CRLF included, so they can
    // be cut from the expected text.
    const std::string readMe = "\t\t<File\r\n\t\t\tRelativePath=\".\\ReadMe.txt\">\r\n\t\t</File>\r\n";
    ASSERT_NE(before.find(readMe), std::string::npos);
    Ptr<ide::Project> project = open("App/App.vcproj");
    project->ProjectItems()->Item(4)->Remove();  // ReadMe.txt
    project->Save();
    // The expected file is the original minus that one block, so any reformatting elsewhere fails
    // the comparison.
    std::string expected = before;
    expected.erase(expected.find(readMe), readMe.size());
    EXPECT_EQ(read("App/App.vcproj"), expected);
}

// A project saved as "shift_jis" (code page 932): its paths keep their backslashes and its
// Japanese names their bytes, and a file added once is found again after the save, so that
// it is not added a second time.
TEST_F(Projects, ShiftJisProjectsKeepTheirBytes) {
    // Edits the fixture text in memory and writes it back in binary, so the code-page bytes reach
    // the file unchanged.
    std::string text = read("App/App.vcproj");
    // Replaces only the first match, and fails the test if the text to replace is absent.
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("encoding=\"Windows-1252\"", "encoding=\"shift_jis\"");
    // "ソース ファイル" and a folder "表" whose second byte is 0x5C, the backslash.
    replace("Name=\"Source Files\"", "Name=\"\x83\x5c\x81\x5b\x83\x58 \x83\x74\x83\x40\x83\x43\x83\x8b\"");
    // The path in the file carries the code-page bytes, while the folder on disk is created under
    // the name the test expects FileName to return.
    replace("RelativePath=\".\\App.cpp\"", "RelativePath=\".\\\x95\x5c\\App.cpp\"");
    std::ofstream(path("App/App.vcproj"), std::ios::binary | std::ios::trunc) << text;
    ASSERT_EQ(mkdir(path("App/\xe8\xa1\xa8").c_str(), 0755), 0);
    touch("App/\xe8\xa1\xa8/App.cpp");
    touch("App/x_YJNIProxy.h");

    {
        // The first workspace is scoped so it is gone before the file is read back and reopened.
        ide::Workspace first;
        Ptr<ide::Project> project = first.openProject(path("App/App.vcproj"));
        Ptr<ide::ProjectItem> source = project->ProjectItems()->Item(1);
        EXPECT_EQ(source->Name(), "\xe3\x82\xbd\xe3\x83\xbc\xe3\x82\xb9 \xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab");
        EXPECT_EQ(source->ProjectItems()->Item(1)->FileName(), path("App/\xe8\xa1\xa8/App.cpp"));
        project->ProjectItems()->AddFromFile(path("App/x_YJNIProxy.h"));
        project->Save();
    }
    const std::string saved = read("App/App.vcproj");
    const std::string added = "\t\t\t<File\r\n\t\t\t\tRelativePath=\".\\x_YJNIProxy.h\"/>\r\n";
    const size_t at = saved.find(added);
    ASSERT_NE(at, std::string::npos) << saved;
    // The saved file must equal the rewritten text plus only the new File element. The
    // declaration, the names and the paths holding 0x5C bytes therefore all come back unchanged.
    EXPECT_EQ(std::string(saved).erase(at, added.size()), text);

    ide::Workspace second;
    Ptr<ide::Project> project = second.openProject(path("App/App.vcproj"));
    // A fresh workspace must see both the added header and the code-page path as already present.
    EXPECT_THROW(project->ProjectItems()->AddFromFile(path("App/x_YJNIProxy.h")), com::Error);
    EXPECT_THROW(project->ProjectItems()->AddFromFile(path("App/\xe8\xa1\xa8/App.cpp")), com::Error);
}

// The user's project reached through a link: the link stays and the file it points to is
// saved; a read-only one there is refused with a message and stays read-only.
TEST_F(Projects, AProjectBehindALinkIsSavedThroughIt) {
    // Moves the real file up a folder and leaves a relative symbolic link in its place.
    ASSERT_EQ(rename(path("App/App.vcproj").c_str(), path("Real.vcproj").c_str()), 0);
    ASSERT_EQ(symlink("../Real.vcproj", path("App/App.vcproj").c_str()), 0);
    Ptr<ide::Project> project = open("App/App.vcproj");
    project->ProjectItems()->Item(4)->Remove();
    project->Save();
    struct stat st;
    // lstat rather than stat, so the check sees that the link itself survived the save and was not
    // replaced by a regular file.
    ASSERT_EQ(lstat(path("App/App.vcproj").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read("Real.vcproj").find("ReadMe.txt"), std::string::npos);

    chmod(path("Real.vcproj").c_str(), 0444);
    project->ProjectItems()->Item(3)->Remove();
    try {
        project->Save();
        ADD_FAILURE() << "saved over a read-only project file";
    } catch (const com::Error& e) {
        // The message must name the link's target, not the link.
        EXPECT_NE(e.description().find(path("Real.vcproj") + ", is read-only"), std::string::npos) << e.description();
    }
    ASSERT_EQ(stat(path("Real.vcproj").c_str(), &st), 0);
    // The mode must still be exactly 0444. The file must also still list p_ListenerJNIImpl.cpp,
    // the item removed before the failed save.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_NE(read("Real.vcproj").find("p_ListenerJNIImpl.cpp"), std::string::npos);
}
