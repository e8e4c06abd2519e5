// Calls through a generated proxy (written by nuvix_generate at build time from the fixture
// class bench.CallTarget) next to the same work in raw JNI with cached IDs, by two peers:
//  - the fair peer, as correct hand-written code does it with the proxy's own call form: jvalue
//    arrays (Call*MethodA), ExceptionCheck after calls only (a field get or set of a valid ID
//    raises nothing, so JNI needs no check there);
//  - the old peer, kept for comparison with earlier figures: the variadic call form and an
//    ExceptionCheck after every call, field accesses included.
// Strings, arrays and exceptions go the same way: the fair peer makes its string with NewStringUTF
// and reads one with GetStringUTFRegion into a std::string, makes its int[] with NewIntArray and
// SetIntArrayRegion, holds what it makes by local references, and turns a Java exception into a C++
// one that carries the throwable (one ExceptionCheck after each call; a null answer tells that a
// string or array could not be made).
// Prints, for each kind, the median time per call of all three, and the median of the per-round
// ratios of the proxy to the fair peer (against the kind's goal: 1.05 for calls, fields and
// objects, 1.3 for strings, 1.2 for the int[] argument, 2.0 for an exception) and to the old peer,
// paired in one run so that a busy machine slows all.
//
// proxycall_bench [--rounds N] [--calls N] [--kind NAME]   (NAME: only the kinds whose name holds it)
// proxycall_bench --callgrind N   (under valgrind --tool=callgrind --collect-atstart=no: collects
//                                  N calls of each kind and dumps one profile per kind; see
//                                  callgrind.sh, which prints instructions per call)
#include "defproxies.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_HAVE_CALLGRIND 1
#else
#define BENCH_HAVE_CALLGRIND 0
#endif

using namespace jni_helpers;
using Proxy = CPP_Java_Brovan::bench::CallTargetJNIProxy;

namespace {

// Keeps the compiler from dropping a result.
template <class T> void keep(T value) { asm volatile("" : : "g"(value) : "memory"); }

struct Raw {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;    // global
    jobject obj = nullptr;   // global
    jmethodID get = nullptr, twice = nullptr, init = nullptr, self = nullptr;
    jmethodID take = nullptr, give = nullptr, echo = nullptr, length = nullptr, fail = nullptr;
    jfieldID value = nullptr, counter = nullptr;
};

struct Kind {
    const char* name;
    std::function<void(int)> raw;   // the old peer
    std::function<void(int)> fair;  // the fair peer
    std::function<void(int)> proxy;
    double goal = 1.05;             // the proxy's time at most this times the fair peer's
};

// What the string kinds pass, and the int[] kind's values.
const char* const text = "hello, world";
const std::vector<jint> values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// A string's text as a raw user reads it: its modified UTF-8 into a string of that size.
std::string utf8(JNIEnv* env, jstring s) {
    const jsize n = env->GetStringLength(s);
    std::string t(static_cast<size_t>(env->GetStringUTFLength(s)), '\0');
    env->GetStringUTFRegion(s, 0, n, &t[0]);
    return t;
}

// The old peer's read: a check after every call.
std::string utf8Checked(JNIEnv* env, jstring s) {
    const jsize n = env->GetStringLength(s);
    if (env->ExceptionCheck()) std::abort();
    std::string t(static_cast<size_t>(env->GetStringUTFLength(s)), '\0');
    if (env->ExceptionCheck()) std::abort();
    env->GetStringUTFRegion(s, 0, n, &t[0]);
    if (env->ExceptionCheck()) std::abort();
    return t;
}

// A Java exception as a raw caller hands it to C++: the throwable, a local reference that the
// handler deletes.
struct JavaFailure {
    jthrowable throwable;
};

// The old peer throws from a helper.
[[gnu::noinline]] void failRaw(const Raw& r) {
    r.env->CallVoidMethod(r.obj, r.fail);
    if (r.env->ExceptionCheck()) {
        jthrowable t = r.env->ExceptionOccurred();
        r.env->ExceptionClear();
        throw JavaFailure{t};
    }
}

// Every kind, as a loop of n calls; the old peer's loops check for an exception after every
// call, the fair peer's after method calls only.
std::vector<Kind> kinds(const Raw& r, Proxy& proxy) {
    return {
        {"static call",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jint v = r.env->CallStaticIntMethod(r.cls, r.twice, i);
                 if (r.env->ExceptionCheck()) std::abort();
                 keep(v);
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jvalue args[1];
                 args[0].i = i;
                 jint v = r.env->CallStaticIntMethodA(r.cls, r.twice, args);
                 if (r.env->ExceptionCheck()) std::abort();
                 keep(v);
             }
         },
         [](int n) {
             for (int i = 0; i < n; ++i) keep(Proxy::twice(i));
         }},
        {"instance call",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jint v = r.env->CallIntMethod(r.obj, r.get);
                 if (r.env->ExceptionCheck()) std::abort();
                 keep(v);
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jint v = r.env->CallIntMethodA(r.obj, r.get, nullptr);
                 if (r.env->ExceptionCheck()) std::abort();
                 keep(v);
             }
         },
         [&proxy](int n) {
             for (int i = 0; i < n; ++i) keep(proxy.get());
         }},
        {"static int read",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jint v = r.env->GetStaticIntField(r.cls, r.counter);
                 if (r.env->ExceptionCheck()) std::abort();
                 keep(v);
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) keep(r.env->GetStaticIntField(r.cls, r.counter));
         },
         [](int n) {
             for (int i = 0; i < n; ++i) keep(Proxy::get_counter());
         }},
        {"static int write",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 r.env->SetStaticIntField(r.cls, r.counter, i);
                 if (r.env->ExceptionCheck()) std::abort();
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) r.env->SetStaticIntField(r.cls, r.counter, i);
         },
         [](int n) {
             for (int i = 0; i < n; ++i) Proxy::put_counter(i);
         }},
        {"int field read",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jint v = r.env->GetIntField(r.obj, r.value);
                 if (r.env->ExceptionCheck()) std::abort();
                 keep(v);
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) keep(r.env->GetIntField(r.obj, r.value));
         },
         [&proxy](int n) {
             for (int i = 0; i < n; ++i) keep(proxy.get_value());
         }},
        {"int field write",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 r.env->SetIntField(r.obj, r.value, 1);
                 if (r.env->ExceptionCheck()) std::abort();
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) r.env->SetIntField(r.obj, r.value, 1);
         },
         [&proxy](int n) {
             for (int i = 0; i < n; ++i) proxy.put_value(1);
         }},
        // A proxy holds its object through a global reference, as raw code that keeps an
        // object must: the raw peers take and drop one around their call. The proxy also asks
        // whether a Java exception is pending before it takes its reference (it cannot know what
        // its caller did last; taking one with an exception pending is a JNI error), which the
        // peers, who checked after their own last call, need not: that one ExceptionCheck, about
        // 80 instructions under -Xint, is 1.049 of the fair peer on its own.
        {"new proxy + call",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jobject held = r.env->NewGlobalRef(r.obj);
                 jint v = r.env->CallIntMethod(held, r.get);
                 if (r.env->ExceptionCheck()) std::abort();
                 r.env->DeleteGlobalRef(held);
                 keep(v);
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jobject held = r.env->NewGlobalRef(r.obj);
                 jint v = r.env->CallIntMethodA(held, r.get, nullptr);
                 if (r.env->ExceptionCheck()) std::abort();
                 r.env->DeleteGlobalRef(held);
                 keep(v);
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 Proxy fresh(r.obj);
                 keep(fresh.get());
             }
         }},
        // A new Java object through the proxy's constructor; the raw peers keep theirs through a
        // global reference too.
        {"new object + call",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jobject local = r.env->NewObject(r.cls, r.init);
                 if (r.env->ExceptionCheck()) std::abort();
                 jobject held = r.env->NewGlobalRef(local);
                 r.env->DeleteLocalRef(local);
                 jint v = r.env->CallIntMethod(held, r.get);
                 if (r.env->ExceptionCheck()) std::abort();
                 r.env->DeleteGlobalRef(held);
                 keep(v);
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jobject local = r.env->NewObjectA(r.cls, r.init, nullptr);
                 if (r.env->ExceptionCheck()) std::abort();
                 jobject held = r.env->NewGlobalRef(local);
                 r.env->DeleteLocalRef(local);
                 jint v = r.env->CallIntMethodA(held, r.get, nullptr);
                 if (r.env->ExceptionCheck()) std::abort();
                 r.env->DeleteGlobalRef(held);
                 keep(v);
             }
         },
         [](int n) {
             for (int i = 0; i < n; ++i) {
                 Proxy fresh;
                 keep(fresh.get());
             }
         }},
        // An object result, kept as a proxy keeps it.
        {"object result",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jobject local = r.env->CallObjectMethod(r.obj, r.self);
                 if (r.env->ExceptionCheck()) std::abort();
                 jobject held = r.env->NewGlobalRef(local);
                 r.env->DeleteLocalRef(local);
                 keep(held);
                 r.env->DeleteGlobalRef(held);
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jobject local = r.env->CallObjectMethodA(r.obj, r.self, nullptr);
                 if (r.env->ExceptionCheck()) std::abort();
                 jobject held = r.env->NewGlobalRef(local);
                 r.env->DeleteLocalRef(local);
                 keep(held);
                 r.env->DeleteGlobalRef(held);
             }
         },
         [&proxy](int n) {
             for (int i = 0; i < n; ++i) keep(static_cast<jobject>(proxy.self()));
         }},
        {"string argument",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jstring s = r.env->NewStringUTF(text);
                 if (r.env->ExceptionCheck()) std::abort();
                 jint v = r.env->CallIntMethod(r.obj, r.take, s);
                 if (r.env->ExceptionCheck()) std::abort();
                 r.env->DeleteLocalRef(s);
                 keep(v);
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jstring s = r.env->NewStringUTF(text);
                 if (!s) std::abort();
                 jvalue args[1];
                 args[0].l = s;
                 jint v = r.env->CallIntMethodA(r.obj, r.take, args);
                 if (r.env->ExceptionCheck()) std::abort();
                 r.env->DeleteLocalRef(s);
                 keep(v);
             }
         },
         [&proxy](int n) {
             for (int i = 0; i < n; ++i) keep(proxy.take(text));
         },
         1.3},
        {"string result",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jstring s = static_cast<jstring>(r.env->CallObjectMethod(r.obj, r.give));
                 if (r.env->ExceptionCheck()) std::abort();
                 const std::string t = utf8Checked(r.env, s);
                 r.env->DeleteLocalRef(s);
                 keep(t.data());
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jstring s = static_cast<jstring>(r.env->CallObjectMethodA(r.obj, r.give, nullptr));
                 if (r.env->ExceptionCheck()) std::abort();
                 const std::string t = utf8(r.env, s);
                 r.env->DeleteLocalRef(s);
                 keep(t.data());
             }
         },
         [&proxy](int n) {
             for (int i = 0; i < n; ++i) {
                 const CSmartString t = proxy.give().getString();
                 keep(static_cast<const char*>(t));
             }
         },
         1.3},
        {"string round trip",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jstring s = r.env->NewStringUTF(text);
                 if (r.env->ExceptionCheck()) std::abort();
                 jstring back = static_cast<jstring>(r.env->CallObjectMethod(r.obj, r.echo, s));
                 if (r.env->ExceptionCheck()) std::abort();
                 const std::string t = utf8Checked(r.env, back);
                 r.env->DeleteLocalRef(back);
                 r.env->DeleteLocalRef(s);
                 keep(t.data());
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jstring s = r.env->NewStringUTF(text);
                 if (!s) std::abort();
                 jvalue args[1];
                 args[0].l = s;
                 jstring back = static_cast<jstring>(r.env->CallObjectMethodA(r.obj, r.echo, args));
                 if (r.env->ExceptionCheck()) std::abort();
                 const std::string t = utf8(r.env, back);
                 r.env->DeleteLocalRef(back);
                 r.env->DeleteLocalRef(s);
                 keep(t.data());
             }
         },
         [&proxy](int n) {
             for (int i = 0; i < n; ++i) {
                 const CSmartString t = proxy.echo(text).getString();
                 keep(static_cast<const char*>(t));
             }
         },
         1.3},
        {"int[16] argument",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jintArray a = r.env->NewIntArray(static_cast<jsize>(values.size()));
                 if (r.env->ExceptionCheck()) std::abort();
                 r.env->SetIntArrayRegion(a, 0, static_cast<jsize>(values.size()), values.data());
                 if (r.env->ExceptionCheck()) std::abort();
                 jint v = r.env->CallIntMethod(r.obj, r.length, a);
                 if (r.env->ExceptionCheck()) std::abort();
                 r.env->DeleteLocalRef(a);
                 keep(v);
             }
         },
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 jintArray a = r.env->NewIntArray(static_cast<jsize>(values.size()));
                 if (!a) std::abort();
                 r.env->SetIntArrayRegion(a, 0, static_cast<jsize>(values.size()), values.data());
                 jvalue args[1];
                 args[0].l = a;
                 jint v = r.env->CallIntMethodA(r.obj, r.length, args);
                 if (r.env->ExceptionCheck()) std::abort();
                 r.env->DeleteLocalRef(a);
                 keep(v);
             }
         },
         [&proxy](int n) {
             for (int i = 0; i < n; ++i) keep(proxy.length(JIntArray(values)));
         },
         1.2},
        // Thrown in Java, caught in C++; no handler asks for the message.
        {"java exception",
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 try {
                     failRaw(r);
                 } catch (const JavaFailure& f) {
                     r.env->DeleteLocalRef(f.throwable);
                     keep(&f);
                 }
             }
         },
         // The fair peer throws where it calls, as hand-written code would.
         [r](int n) {
             for (int i = 0; i < n; ++i) {
                 try {
                     r.env->CallVoidMethodA(r.obj, r.fail, nullptr);
                     if (r.env->ExceptionCheck()) {
                         jthrowable t = r.env->ExceptionOccurred();
                         r.env->ExceptionClear();
                         throw JavaFailure{t};
                     }
                 } catch (const JavaFailure& f) {
                     r.env->DeleteLocalRef(f.throwable);
                     keep(&f);
                 }
             }
         },
         [&proxy](int n) {
             for (int i = 0; i < n; ++i) {
                 try {
                     proxy.fail();
                 } catch (const JVMException& e) {
                     keep(&e);
                 }
             }
         },
         2.0},
    };
}

double nsPerCall(const std::function<void(int)>& loop, int calls) {
    const auto start = std::chrono::steady_clock::now();
    loop(calls);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int timed(const std::vector<Kind>& all, int rounds, int calls) {
    // Warm up: the proxies find their class and IDs, the virtual machine compiles the callees.
    for (const Kind& k : all) {
        k.raw(calls);
        k.fair(calls);
        k.proxy(calls);
    }
    std::printf("medians of %d rounds of %d calls, ns per call; ratios are medians of the per-round ratios\n", rounds,
                calls);
    std::printf("%-18s %9s %9s %9s %11s %6s %11s\n", "kind", "fair ns", "proxy ns", "old ns", "proxy/fair", "goal",
                "proxy/old");
    for (const Kind& k : all) {
        std::vector<double> fair, proxy, old, toFair, toOld;
        for (int r = 0; r < rounds; ++r) {
            // The order turns each round, so that none always runs on a warmer cache.
            const std::function<void(int)>* loops[3] = {&k.fair, &k.proxy, &k.raw};
            double t[3];
            for (int i = 0; i < 3; ++i) {
                const int which = (i + r) % 3;
                t[which] = nsPerCall(*loops[which], calls);
            }
            fair.push_back(t[0]);
            proxy.push_back(t[1]);
            old.push_back(t[2]);
            toFair.push_back(t[1] / t[0]);
            toOld.push_back(t[1] / t[2]);
        }
        const double goal = k.goal;
        const double m = median(toFair);
        std::printf("%-18s %9.1f %9.1f %9.1f %11.3f %6.2f %11.3f %s\n", k.name, median(fair), median(proxy),
                    median(old), m, goal, median(toOld), m <= goal ? "ok" : "over goal");
    }
    return 0;
}

int callgrind(const std::vector<Kind>& all, int calls) {
#if BENCH_HAVE_CALLGRIND
    for (const Kind& k : all) {
        const std::pair<const char*, const std::function<void(int)>*> sides[] = {
            {"raw:", &k.raw}, {"fair:", &k.fair}, {"proxy:", &k.proxy}};
        for (const auto& [side, loop] : sides) {
            (*loop)(calls);   // warm
            CALLGRIND_ZERO_STATS;
            CALLGRIND_TOGGLE_COLLECT;
            (*loop)(calls);
            CALLGRIND_TOGGLE_COLLECT;
            const std::string label = std::string(side) + k.name;
            CALLGRIND_DUMP_STATS_AT(label.c_str());
        }
    }
    std::printf("callgrind: %d calls of each kind collected\n", calls);
    return 0;
#else
    (void)all;
    (void)calls;
    std::fprintf(stderr, "built without valgrind/callgrind.h\n");
    return 2;
#endif
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 31, calls = 20000, callgrindCalls = 0;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const int value = i + 1 < argc ? std::atoi(argv[i + 1]) : 0;
        if (a == "--rounds" && value > 0) rounds = value, ++i;
        else if (a == "--calls" && value > 0) calls = value, ++i;
        else if (a == "--callgrind" && value > 0) callgrindCalls = value, ++i;
        else if (a == "--kind" && i + 1 < argc) only = argv[++i];
        else {
            std::fprintf(stderr, "usage: proxycall_bench [--rounds N] [--calls N] [--callgrind N] [--kind NAME]\n");
            return 2;
        }
    }
    try {
        JVM::initClassPath(BENCH_CLASSES);
        JVM::addOption("-Xrs");
        JVM::load(CSmartString(BENCH_JVM_LIBRARY));
        _simple_class_loader::init();

        Raw r;
        r.env = JNIEnvHelper::getEnv();
        jclass local = r.env->FindClass("bench/CallTarget");
        r.cls = static_cast<jclass>(r.env->NewGlobalRef(local));
        r.env->DeleteLocalRef(local);
        r.get = r.env->GetMethodID(r.cls, "get", "()I");
        r.twice = r.env->GetStaticMethodID(r.cls, "twice", "(I)I");
        r.init = r.env->GetMethodID(r.cls, "<init>", "()V");
        r.self = r.env->GetMethodID(r.cls, "self", "()Lbench/CallTarget;");
        r.take = r.env->GetMethodID(r.cls, "take", "(Ljava/lang/String;)I");
        r.give = r.env->GetMethodID(r.cls, "give", "()Ljava/lang/String;");
        r.echo = r.env->GetMethodID(r.cls, "echo", "(Ljava/lang/String;)Ljava/lang/String;");
        r.length = r.env->GetMethodID(r.cls, "length", "([I)I");
        r.fail = r.env->GetMethodID(r.cls, "fail", "()V");
        r.value = r.env->GetFieldID(r.cls, "value", "I");
        r.counter = r.env->GetStaticFieldID(r.cls, "counter", "I");
        Proxy proxy;
        r.obj = r.env->NewGlobalRef(proxy);
        if (!r.get || !r.twice || !r.init || !r.self || !r.take || !r.give || !r.echo || !r.length || !r.fail ||
            !r.value || !r.counter || !r.obj) {
            std::fprintf(stderr, "bench.CallTarget is not as expected\n");
            return 1;
        }
        std::vector<Kind> all = kinds(r, proxy);
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&only](const Kind& k) { return std::string(k.name).find(only) == std::string::npos; }),
                  all.end());
        const int rc = callgrindCalls ? callgrind(all, callgrindCalls) : timed(all, rounds, calls);
        r.env->DeleteGlobalRef(r.obj);
        r.env->DeleteGlobalRef(r.cls);
        return rc;
    } catch (const BaseException& e) {
        std::fprintf(stderr, "failed: %s\n", static_cast<const char*>(e.getMessage()));
        return 1;
    }
}
