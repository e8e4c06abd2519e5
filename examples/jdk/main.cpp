// Classes of the JDK itself used from C++ through proxies generated from its module archive.
#include "defproxies.h"

#include <cstdio>
#include <string>

using namespace CPP_Java_Brovan::java::util;
using namespace CPP_Java_Brovan::java::lang;
using jni_helpers::JStringHelper;

namespace {
// Wraps the returned object as a Java string and copies its characters, so it suits only results
// that are strings, such as get and toString here.
std::string text(const JObject_t& o) { return static_cast<const char*>(JStringHelper(o).getString()); }
// The collection methods take Object, so each C string goes in as a Java String wrapped as Object.
Object obj(const char* s) { return Object(JStringHelper(s)); }
} // namespace

int main()
{
    try {
        // Options must be added before load, and the JVM must be loaded before any proxy is made.
        jni_helpers::JVM::addOption("-Xrs");
        jni_helpers::JVM::load();

        ArrayListJNIProxy list;
        list.add(obj("one"));
        list.add(obj("two"));
        list.add(obj("three"));
        std::printf("list size: %d\n", list.size());
        std::printf("list[1]: %s\n", text(list.get(1)).c_str());
        std::printf("contains two: %s\n", list.contains(obj("two")) ? "yes" : "no");
        list.remove(0);
        std::printf("after remove: %s\n", text(list.toString()).c_str());

        HashMapJNIProxy map;
        map.put(obj("k1"), obj("v1"));
        map.put(obj("k2"), obj("v2"));
        std::printf("map size: %d\n", map.size());
        std::printf("map[k2]: %s\n", text(map.get(obj("k2"))).c_str());
        // A missing key gives a null reference, which is tested with isNullObject instead of being
        // read as text.
        std::printf("missing is null: %s\n", map.get(obj("nope")).isNullObject() ? "yes" : "no");

        StringBuilderJNIProxy sb(JStringHelper("abc"));
        sb.append(JStringHelper("def"));
        // "abcdef" plus "42", reversed next, prints "24fedcba" with length 8.
        sb.append(42);
        sb.reverse();
        std::printf("builder: %s (length %d)\n", text(sb.toString()).c_str(), sb.length());
    } catch (const jni_helpers::BaseException& e) {
        std::printf("FAILED: %s\n", static_cast<const char*>(e.getMessage()));
        return 1;
    }
    return 0;
}
