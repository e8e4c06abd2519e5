// The cost of a call through the runtime's wrappers next to the same call through raw JNI with
// cached IDs, and the cost of the first call on a new thread (which attaches it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "JNIHelpers.h"

using namespace jni_helpers;
using H = JNIEnvHelper;

namespace {

struct Target {
    JObject_t cls;
    JObject_t instance;
    jmethodID get = nullptr;
    jmethodID twice = nullptr;
    jclass klass() const { return static_cast<jclass>(static_cast<jobject>(cls)); }
};
Target* target = nullptr;

void setUp() {
    JVM::initClassPath(BENCH_CLASSES);
    JVM::addOption("-Xrs");
    JVM::load(CSmartString(BENCH_JVM_LIBRARY));
    target = new Target;
    jclass local = H::FindClass("BenchTarget");
    target->cls = JObject_t(local);
    H::DeleteLocalRef(local);
    target->get = H::GetMethodID(target->klass(), "get", "()I");
    target->twice = H::GetStaticMethodID(target->klass(), "twice", "(I)I");
    jobject obj = H::NewObject(target->klass(), H::GetMethodID(target->klass(), "<init>", "()V"));
    target->instance = JObject_t(obj);
    H::DeleteLocalRef(obj);
}

void BM_Instance_RawJni(benchmark::State& state) {
    JNIEnv* env = H::getEnv();
    jobject obj = target->instance;
    jmethodID m = target->get;
    for (auto _ : state) benchmark::DoNotOptimize(env->CallIntMethod(obj, m));
}
BENCHMARK(BM_Instance_RawJni);

void BM_Instance_Wrapper(benchmark::State& state) {
    jobject obj = target->instance;
    jmethodID m = target->get;
    for (auto _ : state) benchmark::DoNotOptimize(H::CallIntMethod(obj, m));
}
BENCHMARK(BM_Instance_Wrapper);

void BM_Static_RawJni(benchmark::State& state) {
    JNIEnv* env = H::getEnv();
    jclass cls = target->klass();
    jmethodID m = target->twice;
    jint x = 1;
    for (auto _ : state) benchmark::DoNotOptimize(env->CallStaticIntMethod(cls, m, x));
}
BENCHMARK(BM_Static_RawJni);

void BM_Static_Wrapper(benchmark::State& state) {
    jclass cls = target->klass();
    jmethodID m = target->twice;
    jint x = 1;
    for (auto _ : state) benchmark::DoNotOptimize(H::CallStaticIntMethod(cls, m, x));
}
BENCHMARK(BM_Static_Wrapper);

// The first wrapper call on a thread that never used Java: it attaches the thread. The thread
// ends after the call (and is detached then); only the call is timed.
void BM_FirstCallOnNewThread(benchmark::State& state) {
    for (auto _ : state) {
        double seconds = 0;
        std::thread([&] {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(H::CallStaticIntMethod(target->klass(), target->twice, 1));
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }).join();
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_FirstCallOnNewThread)->UseManualTime();


// Keeps each benchmark's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

void printRatio(const RatioReporter& r, const char* what, const std::string& wrapper, const std::string& raw) {
    auto w = r.times.find(wrapper), j = r.times.find(raw);
    if (w == r.times.end() || j == r.times.end() || j->second <= 0) return;
    const double ratio = w->second / j->second;
    std::printf("%-16s wrapper/raw JNI = %.3f (%+.1f%%; goal: at most +10%%) %s\n", what, ratio, (ratio - 1) * 100,
                ratio <= 1.10 ? "ok" : "over goal");
}

// Side by side in one loop, so that a busy machine slows every kind alike: rounds of each kind
// in turn, keeping the fastest round of each. The third kind is raw JNI that checks for an
// exception after the call, as correct raw code must and as the wrappers do.
template <class Raw, class Wrapped, class Checked>
void pairedRatio(const char* what, Raw raw, Wrapped wrapped, Checked checked) {
    using Clock = std::chrono::steady_clock;
    constexpr int rounds = 60, calls = 20000;
    double best[3] = {1e30, 1e30, 1e30};
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 3; ++k) {
            const auto start = Clock::now();
            for (int i = 0; i < calls; ++i) {
                if (k == 0) benchmark::DoNotOptimize(raw());
                else if (k == 1) benchmark::DoNotOptimize(wrapped());
                else benchmark::DoNotOptimize(checked());
            }
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
            if (ns < best[k]) best[k] = ns;
        }
    }
    const double ratio = best[1] / best[0];
    std::printf("%-16s paired: raw %.1f ns, wrapper %.1f ns, raw+ExceptionCheck %.1f ns; "
                "wrapper/raw = %.3f (%+.1f%%, goal at most +10%%: %s); wrapper/(raw+check) = %.3f\n",
                what, best[0], best[1], best[2], ratio, (ratio - 1) * 100, ratio <= 1.10 ? "ok" : "over goal",
                best[1] / best[2]);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setUp();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "instance call", "BM_Instance_Wrapper", "BM_Instance_RawJni");
    printRatio(reporter, "static call", "BM_Static_Wrapper", "BM_Static_RawJni");
    JNIEnv* env = H::getEnv();
    jobject obj = target->instance;
    jclass cls = target->klass();
    jmethodID get = target->get, twice = target->twice;
    pairedRatio("instance call", [&] { return env->CallIntMethod(obj, get); },
                [&] { return H::CallIntMethod(obj, get); },
                [&] { jint v = env->CallIntMethod(obj, get); return env->ExceptionCheck() ? -1 : v; });
    pairedRatio("static call", [&] { return env->CallStaticIntMethod(cls, twice, 1); },
                [&] { return H::CallStaticIntMethod(cls, twice, 1); },
                [&] { jint v = env->CallStaticIntMethod(cls, twice, 1); return env->ExceptionCheck() ? -1 : v; });
    benchmark::Shutdown();
    return 0;
}
