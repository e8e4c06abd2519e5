// The example program: uses the Java classes of com.example.calc through their generated
// proxies, as an ordinary C++ program would.
#include "defproxies.h"
#include "com_example_calc_GreeterJNIImpl.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

using namespace CPP_Java_Brovan::com::example::calc;
using jni_helpers::CSmartString;
using jni_helpers::JStringHelper;

namespace {

std::string text(const JStringHelper& s) { return static_cast<const char*>(s.getString()); }

// The Java interface Greeter, implemented in C++.
class Shouting : public GreeterJNIImpl {
public:
    JObject_t greet(JStringHelper who) override { return JStringHelper(("HELLO, " + text(who) + "!").c_str()); }
};

void show(const char* what, const std::string& value) { std::printf("%s: %s\n", what, value.c_str()); }
void show(const char* what, long long value) { std::printf("%s: %lld\n", what, value); }
void show(const char* what, int value) { show(what, static_cast<long long>(value)); }
void show(const char* what, double value) { std::printf("%s: %g\n", what, value); }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: calc CLASSES_DIR NATIVES_DIR\n");
        return 2;
    }
    try {
        // The JVM is the one the registry names; the example's classes are on its class path.
        jni_helpers::JVM::initClassPath(argv[1]);
        jni_helpers::JVM::addOption("-Xrs");
        jni_helpers::JVM::addOption(CSmartString((std::string("-Djava.library.path=") + argv[2]).c_str()));
        // NativeMath loads its library itself: JDK 24 and later warn of that unless native access is granted.
        jni_helpers::JVM::addOption("--enable-native-access=ALL-UNNAMED");
        jni_helpers::JVM::load();

        // Constants come from the class file, without the JVM.
        show("MAX_DIGITS", CalculatorJNIProxy::MAX_DIGITS);
        show("BIG", static_cast<long long>(CalculatorJNIProxy::BIG));
        show("RATIO", CalculatorJNIProxy::RATIO);
        show("NAME", text(CalculatorJNIProxy::get_NAME()));

        // Objects, overloads, fields and static members.
        CalculatorJNIProxy calc(JStringHelper("first"));
        show("add(int)", calc.add(2, 3));
        show("add(int) again", calc.add(10, 20));
        show("add(double)", calc.add(1.5, 2.25));
        show("add(String)", text(calc.add(JStringHelper("foo"), JStringHelper("bar"))));
        show("total", calc.get_total());
        calc.put_total(100);
        show("total after put", calc.get_total());
        show("label", text(calc.get_label()));
        calc.put_label(JStringHelper("renamed"));
        show("label after put", text(calc.get_label()));
        CalculatorJNIProxy other;
        show("instances", CalculatorJNIProxy::get_instances());
        show("lastLabel", text(CalculatorJNIProxy::get_lastLabel()));
        CalculatorJNIProxy::put_lastLabel(JStringHelper("set from C++"));
        show("lastLabel after put", text(CalculatorJNIProxy::get_lastLabel()));

        // Arrays both ways.
        jni_helpers::JIntArray values(std::vector<jint>{1, 2, 3, 4});
        show("sum", CalculatorJNIProxy::sum(CPP_Java_Brovan::JIntArray1D(values)));
        std::vector<jint> squares = jni_helpers::JIntArray(calc.squares(5)).getValues();
        std::string list;
        for (jint v : squares)
            list += (list.empty() ? "" : " ") + std::to_string(v);
        show("squares", list);
        jni_helpers::JStringArrayHelper parts(CalculatorJNIProxy::split(JStringHelper("a,b,c")));
        show("split", std::to_string(parts.length()) + " " + static_cast<const char*>(parts.getString(2)));

        // An interface implemented in Java, and the same interface implemented in C++: Java
        // code holds the C++ object and calls it.
        PolitelyJNIProxy polite;
        show("describe", text(calc.describe(CPP_Java_Brovan::com::example::calc::Greeter(polite))));
        show("greet", text(polite.greet(JStringHelper("you"))));
        Shouting loud;
        show("describe in C++", text(calc.describe(CPP_Java_Brovan::com::example::calc::Greeter(loud))));

        // A nested class.
        Calculator_MemoryJNIProxy memory(7);
        show("memory", memory.recall());

        // Java exceptions arrive as JVMException.
        try {
            ThrowerJNIProxy::fail(JStringHelper("on purpose"));
            show("fail", "no exception");
        } catch (const jni_helpers::JVMException& e) {
            std::string message = static_cast<const char*>(e.getMessage());
            show("fail", message.find("java.lang.IllegalStateException: on purpose") != std::string::npos
                             ? "IllegalStateException caught"
                             : message);
        }
        try {
            ThrowerJNIProxy thrower;
            thrower.divide(1, 0);
            show("divide", "no exception");
        } catch (const jni_helpers::JVMException& e) {
            std::string message = static_cast<const char*>(e.getMessage());
            show("divide", message.find("java.lang.ArithmeticException") != std::string::npos ? "ArithmeticException caught"
                                                                                               : message);
        }

        // A second thread attaches itself on first use.
        std::string fromThread;
        std::thread worker([&] {
            CalculatorJNIProxy mine(JStringHelper("worker"));
            fromThread = text(mine.add(JStringHelper("from "), JStringHelper("thread")));
        });
        worker.join();
        show("thread", fromThread);

        // Java calls the natives that the skeletons of NativeMath forward to C++.
        NativeMathJNIProxy natives;
        show("natives", text(natives.run(6)));
    } catch (const jni_helpers::BaseException& e) {
        std::printf("FAILED: %s\n", static_cast<const char*>(e.getMessage()));
        return 1;
    }
    return 0;
}
