// The example project's program: it uses the Java classes of com.example.orders through the
// proxies the add-in generated into this project. It creates Java objects and calls them,
// reads and writes their fields, walks a java.util.ArrayList, implements the Java interface
// OrderListener in C++ for Java to call back, and implements the native methods of Pricing,
// which Java calls.
#include "stdafx.h"

#include "defproxies.h"
#include "com_example_orders_OrderListenerJNIImpl.h"

#include <cstdio>
#include <string>

using namespace CPP_Java_Brovan::com::example::orders;
using CPP_Java_Brovan::java::util::ArrayListJNIProxy;
using jni_helpers::JStringHelper;

// The native methods of Pricing as the generated skeleton names them. A program is not a
// library that System.loadLibrary could load, so it hands them to the JVM itself.
extern "C" {
JNIEXPORT jint JNICALL Java_com_example_orders_Pricing_discountPercent(JNIEnv*, jclass, jint);
JNIEXPORT jobject JNICALL Java_com_example_orders_Pricing_label(JNIEnv*, jobject, jobject, jdouble);
}

namespace {

std::string text(const JStringHelper& s) { return static_cast<const char*>(s.getString()); }

// Java's OrderListener, implemented in C++: the warehouse calls it for every order.
class PrintingListener : public OrderListenerJNIImpl {
public:
    jboolean accepts(jint qty) override {
        std::printf("  C++ listener asked to accept %d pieces: %s\n", static_cast<int>(qty), qty <= 10 ? "yes" : "no");
        return qty <= 10 ? JNI_TRUE : JNI_FALSE;
    }
    void shipped(JStringHelper customer, JStringHelper item, jint qty) override {
        std::printf("  C++ listener told: %d x %s shipped to %s\n", static_cast<int>(qty), text(item).c_str(),
                    text(customer).c_str());
    }
};

void registerPricingNatives() {
    static JNINativeMethod methods[] = {
        {const_cast<char*>("discountPercent"), const_cast<char*>("(I)I"),
         reinterpret_cast<void*>(&Java_com_example_orders_Pricing_discountPercent)},
        {const_cast<char*>("label"), const_cast<char*>("(Ljava/lang/String;D)Ljava/lang/String;"),
         reinterpret_cast<void*>(&Java_com_example_orders_Pricing_label)},
    };
    jni_helpers::JVM::registerNatives("com/example/orders/Pricing", methods, 2);
}

} // namespace

// Pricing's native methods, where the generated skeleton asks for them.
jint PricingJNIProxy::discountPercent(jint qty) { return qty >= 5 ? 10 : 0; }

JStringHelper PricingJNIProxy::label(JStringHelper customer, jdouble amount) {
    char line[200];
    std::snprintf(line, sizeof line, "invoice for %s: %.2f (made in C++)", text(customer).c_str(), amount);
    return JStringHelper(line);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: Orders CLASS_PATH\n");
        return 2;
    }
    try {
        // The JVM is the one the registry names; the example's JAR is on its class path.
        registerPricingNatives();
        jni_helpers::JVM::initClassPath(argv[1]);
        jni_helpers::JVM::addOption("-Xrs");
        jni_helpers::JVM::load();
        std::printf("JVM loaded\n");

        // Java objects created, called, and their fields read and written.
        OrderJNIProxy ann(JStringHelper("Ann"), JStringHelper("teapot"), 3, 12.5);
        OrderJNIProxy bob(JStringHelper("Bob"), JStringHelper("cup"), 6, 4.0);
        OrderJNIProxy cid(JStringHelper("Cid"), JStringHelper("saucer"), 40, 1.5);
        std::printf("order of %s: %d x %s, total %.2f\n", text(ann.get_customer()).c_str(),
                    static_cast<int>(ann.get_quantity()), text(ann.getItem()).c_str(), ann.total());
        ann.put_quantity(4);
        ann.put_customer(JStringHelper("Ann Smith"));
        std::printf("changed from C++: %d x %s for %s, total %.2f\n", static_cast<int>(ann.get_quantity()),
                    text(ann.getItem()).c_str(), text(ann.get_customer()).c_str(), ann.total());

        // Java calls back the C++ implementation of its interface.
        PrintingListener listener;
        WarehouseJNIProxy warehouse;
        for (OrderJNIProxy* order : {&ann, &bob, &cid}) {
            std::printf("ship %s's order\n", text(order->get_customer()).c_str());
            const bool shipped = warehouse.ship(Order(*order), OrderListener(listener));
            std::printf("  shipped: %s\n", shipped ? "yes" : "no");
        }

        // A class of the JDK: the warehouse's list of shipped orders.
        ArrayListJNIProxy shipped(warehouse.getShipped());
        std::printf("the warehouse shipped %d orders:", static_cast<int>(shipped.size()));
        for (jint i = 0; i < shipped.size(); ++i)
            std::printf(" %s", text(OrderJNIProxy(shipped.get(i)).get_customer()).c_str());
        std::printf("\n");

        // Java calls the native methods implemented above.
        PricingJNIProxy pricing;
        std::printf("%s\n", text(pricing.invoice(Order(ann))).c_str());
        std::printf("%s\n", text(pricing.invoice(Order(bob))).c_str());
    } catch (const jni_helpers::BaseException& e) {
        std::printf("FAILED: %s\n", static_cast<const char*>(e.getMessage()));
        return 1;
    }
    return 0;
}
