// Generation runs over class jobs. Two runs with different settings on two threads of one
// process write what each writes in a process of its own: no state of a run is shared.
#include "ClassFileLoader.hpp"
#include "FileText.hpp"
#include "GenerationJobs.hpp"
#include "PublicClasses.hpp"
#include "Shell.hpp"
#include "TempFolders.hpp"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

ClassJob job(const std::string& name, JobKind kind = JobKind::Proxy, bool filtersOn = false) {
    ClassJob j;
    j.className = name;
    j.kind = kind;
    j.filtersOn = filtersOn;
    return j;
}

class Runs : public testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempFolder("runtest") + "/";
        resetClassPath(std::string());
        addClassPathEntry(RUN_FIXTURES);
        addClassPathEntry(RUN_JAVA_BASE);

        // One with prefixes, filters, substitutions, natives and an implementation...
        prefixed.options.FLDPX = true;
        prefixed.options.MTHPX = true;
        prefixed.options.filter.methods_bExcludeProtected = true;
        prefixed.substitutions = &renames;
        prefixed.jobs = {job("p.Box", JobKind::Proxy, true), job("p.Natives", JobKind::Natives),
                         job("p.Shape", JobKind::Implementation), job("java.util.ArrayList", JobKind::Proxy, true)};
        // ...the other plain, over classes partly the same.
        plain.jobs = {job("p.Box"), job("p.Outer"), job("p.Outer$Inner"), job("java.util.HashMap")};
    }
    void TearDown() override { std::system(("rm -rf " + shellQuoted(dir)).c_str()); }

    GenerationInput into(GenerationInput input, const std::string& name) {
        input.folder = dir + name + "/";
        mkdir(input.folder.c_str(), 0755);
        return input;
    }

    // The run in a child process of its own.
    void inProcess(const GenerationInput& input) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(runGeneration(input).ok() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << input.folder;
    }

    std::string dir;
    NameSubstitutionMap renames{{"p", "pk"}, {"size", "count"}, {"Shape", "Form"}};
    GenerationInput prefixed;
    GenerationInput plain;
};

TEST_F(Runs, TwoThreadsWriteWhatTwoProcessesWrite) {
    inProcess(into(prefixed, "processA"));
    inProcess(into(plain, "processB"));
    const auto a = testsupport::folderFiles(dir + "processA/");
    const auto b = testsupport::folderFiles(dir + "processB/");
    ASSERT_EQ(a.count("pk_BoxJNIProxy.h") + a.count("p_BoxJNIProxy.h"), 1u);
    ASSERT_NE(a, b);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string n = std::to_string(round);
        const GenerationInput first = into(prefixed, "threadA" + n);
        const GenerationInput second = into(plain, "threadB" + n);
        GenerationResult resultA, resultB;
        std::thread one([&] { resultA = runGeneration(first); });
        std::thread two([&] { resultB = runGeneration(second); });
        one.join();
        two.join();
        EXPECT_TRUE(resultA.ok());
        EXPECT_TRUE(resultB.ok());
        EXPECT_EQ(testsupport::folderFiles(first.folder), a);
        EXPECT_EQ(testsupport::folderFiles(second.folder), b);
    }
}

// One result per job, with its files or why it has none; the shared files name what was written.
TEST_F(Runs, EachJobHasItsResult) {
    GenerationInput input = into(plain, "result");
    input.jobs.push_back(job("p.Missing"));
    ClassJob known = job("p.Known");
    known.bytecodeMissing = true;
    input.jobs.push_back(known);
    std::vector<std::string> started;
    const GenerationResult r = runGeneration(input, [&](std::size_t, const ClassJob& j) { started.push_back(j.className); });
    EXPECT_EQ(started, (std::vector<std::string>{"p.Box", "p.Outer", "p.Outer$Inner", "java.util.HashMap", "p.Missing",
                                                 "p.Known"}));
    ASSERT_EQ(r.classes.size(), 6u);
    EXPECT_TRUE(r.classes[0].written);
    EXPECT_EQ(r.classes[0].files, (std::vector<std::string>{input.folder + "p_BoxJNIProxy.h", input.folder + "p_BoxJNIProxy.cpp"}));
    EXPECT_FALSE(r.classes[4].written);
    EXPECT_EQ(r.classes[4].failures, std::vector<std::string>{"p.Missing: not found on the class path"});
    EXPECT_FALSE(r.classes[5].written);
    EXPECT_TRUE(r.sharedFilesWritten);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.logLines, (std::vector<std::string>{"MISSING BYTECODE: p.Missing", "MISSING BYTECODE: p.Known"}));
    const std::string shared = testsupport::folderFiles(input.folder)["defproxies.h"];
    EXPECT_EQ(shared.find("p_MissingJNIProxy.h"), std::string::npos);
    EXPECT_NE(shared.find("#include \"java_util_HashMapJNIProxy.h\""), std::string::npos);
}

// A class whose superclass is damaged is parsed, and cached, all the same; a later job of the
// same class on the same thread hits that cache. Every job still fails with the superclass's
// problem (its walk asks for the superclass again), on one thread and on several, and the log
// tells of it once per job. java.lang.Object's check of the run says nothing of it.
TEST_F(Runs, EveryJobOfAClassWithADamagedSuperclassHearsOfIt) {
    const std::string classes = dir + "classes/";
    mkdir(classes.c_str(), 0755);
    mkdir((classes + "p").c_str(), 0755);
    for (const char* name : {"p/Derived.class", "p/Root.class"})
        std::ofstream(classes + name, std::ios::binary) << testsupport::readFile(std::string(RUN_FIXTURES) + "/" + name);
    std::ofstream(classes + "p/Base.class") << "garbage";
    resetClassPath(std::string());
    addClassPathEntry(classes);
    addClassPathEntry(RUN_JAVA_BASE);
    for (const unsigned threads : {1u, 2u}) {
        SCOPED_TRACE(threads);
        GenerationInput input;
        input.jobs = {job("p.Derived"), job("p.Derived", JobKind::Natives), job("p.Derived")};
        input.threads = threads;
        input = into(input, "damaged" + std::to_string(threads));
        testing::internal::CaptureStderr();
        const GenerationResult r = runGeneration(input);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(r.platformProblem);
        ASSERT_EQ(r.classes.size(), 3u);
        for (const ClassResult& c : r.classes) {
            EXPECT_FALSE(c.written);
            ASSERT_EQ(c.failures.size(), 1u);
            EXPECT_EQ(c.failures[0].rfind("p.Derived: super type p.Base: " + classes + "p/Base.class: ", 0), 0u)
                << c.failures[0];
        }
        ASSERT_EQ(r.logLines.size(), 3u);
        for (const std::string& line : r.logLines)
            EXPECT_EQ(line.rfind("UNREADABLE BYTECODE: p.Base: ", 0), 0u) << line;
    }
}

// A real library on several threads writes, logs and answers byte for byte what one thread
// does, failures among the jobs included: the log comes in job order, not in the order the
// threads finish. The progress is told on the caller's thread, in job order.
TEST_F(Runs, ThreadsWriteWhatOneThreadWrites) {
    addClassPathEntry(RUN_LANG3_JAR);
    const std::vector<std::string> lang3 = publicClasses(RUN_LANG3_JAR, {}, true);
    ASSERT_GT(lang3.size(), 100u);
    GenerationInput input = prefixed;
    ClassJob known = job("p.Known");
    known.bytecodeMissing = true;
    // Failures at the start, in the middle and at the end, each with its own log line; a slow
    // one (a class to parse first) before a quick one, which other threads finish first.
    input.jobs = {job("java.lang.String", JobKind::Delegator), known, job("p.Missing")};
    for (std::size_t i = 0; i < lang3.size(); ++i) {
        input.jobs.push_back(job(lang3[i], i % 7 == 3 ? JobKind::Natives : JobKind::Proxy, i % 2 == 0));
        if (i == lang3.size() / 2) {
            input.jobs.push_back(job("p.Box", JobKind::Implementation));
            input.jobs.push_back(job("p.Shape", JobKind::Implementation));
            input.jobs.push_back(job("java.util.AbstractList", JobKind::Delegator));
        }
    }
    input.jobs.push_back(job("java.lang.Thread$State", JobKind::Delegator));
    input.jobs.push_back(job("p.Absent", JobKind::Implementation));

    const GenerationInput one = [&] { GenerationInput i = into(input, "one"); i.threads = 1; return i; }();
    const GenerationInput four = [&] { GenerationInput i = into(input, "four"); i.threads = 4; return i; }();
    const GenerationResult single = runGeneration(one);
    std::vector<std::size_t> started;
    bool onCaller = true;
    const std::thread::id caller = std::this_thread::get_id();
    const GenerationResult parallel = runGeneration(four, [&](std::size_t index, const ClassJob& j) {
        started.push_back(index);
        onCaller = onCaller && std::this_thread::get_id() == caller && &j == &four.jobs[index];
    });

    const auto files = testsupport::folderFiles(one.folder);
    EXPECT_EQ(testsupport::folderFiles(four.folder), files);
    EXPECT_EQ(parallel.logLines, single.logLines);
    const std::vector<std::string> failed = {
        "FAILED TO DELEGATE: java.lang.String: java/lang/String is final: no class may extend it",
        "MISSING BYTECODE: p.Known",
        "MISSING BYTECODE: p.Missing",
        "NOT AN INTERFACE: p.Box",
        "FAILED TO DELEGATE: java.lang.Thread$State: java/lang/Thread$State is an enum: no class may extend it",
        "MISSING BYTECODE: p.Absent"};
    std::vector<std::string> failures;
    for (const std::string& line : single.logLines)
        if (std::find(failed.begin(), failed.end(), line) != failed.end())
            failures.push_back(line);
    EXPECT_EQ(failures, failed);
    std::string log;
    for (const std::string& line : single.logLines)
        log += line + "\n";
    ASSERT_EQ(files.count("NUVIX.LOG"), 1u);
    EXPECT_EQ(files.at("NUVIX.LOG"), log);
    // The substitutions and options went to every job.
    EXPECT_EQ(files.count("pk_BoxJNIImpl.h") + files.count("p_BoxJNIImpl.h"), 0u);
    EXPECT_EQ(files.count("p_ShapeJNIImpl.h"), 1u);
    EXPECT_NE(files.at("p_ShapeJNIImpl.h").find("Form"), std::string::npos);
    EXPECT_EQ(files.count("java_util_AbstractListJNIDelegator.h"), 1u);

    ASSERT_EQ(parallel.classes.size(), single.classes.size());
    for (std::size_t i = 0; i < single.classes.size(); ++i) {
        const ClassResult& a = single.classes[i];
        const ClassResult& b = parallel.classes[i];
        SCOPED_TRACE(a.className);
        EXPECT_EQ(b.className, a.className);
        EXPECT_EQ(b.written, a.written);
        EXPECT_EQ(b.failures, a.failures);
        EXPECT_EQ(b.warnings, a.warnings);
        EXPECT_EQ(b.files.size(), a.files.size());
    }
    EXPECT_FALSE(single.classes[0].written);
    EXPECT_TRUE(single.classes[3].written);
    EXPECT_TRUE(single.sharedFilesWritten && parallel.sharedFilesWritten);
    EXPECT_TRUE(single.committed && parallel.committed);

    std::vector<std::size_t> inOrder(four.jobs.size());
    for (std::size_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = i;
    EXPECT_EQ(started, inOrder);
    EXPECT_TRUE(onCaller);
}

// A progress callback that throws ends the run on any number of threads as on one: the
// exception reaches the caller, no job starts after it, and no file is replaced.
TEST_F(Runs, AThrowingProgressEndsTheRun) {
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        GenerationInput input = into(plain, "throwing" + std::to_string(threads));
        input.threads = threads;
        for (int i = 0; i < 8; ++i)
            input.jobs.push_back(job("java.util.TreeMap"));
        std::size_t calls = 0;
        EXPECT_THROW(runGeneration(input,
                                   [&](std::size_t index, const ClassJob&) {
                                       ++calls;
                                       if (index == 2)
                                           throw std::runtime_error("cancelled");
                                   }),
                     std::runtime_error);
        EXPECT_EQ(calls, 3u);
        EXPECT_TRUE(testsupport::folderFiles(input.folder).empty());
    }
}

// Every run asks the shared cache for java.lang.Object before its jobs start, and the tree's
// reference count is shared by every run that holds it: runs starting at once must not tear it.
TEST_F(Runs, RunsStartingAtOnceShareObjectsTreeSafely) {
    ASSERT_FALSE(objectProblem().has_value());
    std::vector<std::thread> threads;
    std::vector<int> failures(8, 0);
    std::atomic<std::size_t> ready{0};
    for (std::size_t t = 0; t < failures.size(); ++t)
        threads.emplace_back([&failures, &ready, t] {
            // All start together, so that the threads' loads overlap.
            ready.fetch_add(1);
            while (ready.load() < failures.size())
                std::this_thread::yield();
            for (int i = 0; i < 5000; ++i)
                if (objectProblem().has_value())
                    ++failures[t];
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(8, 0));
    ASSERT_FALSE(objectProblem().has_value());
}

} // namespace
