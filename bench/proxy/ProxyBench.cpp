// Generates the proxies of every public class of java.util and java.io (packages only, nested
// classes included) from java.base into a temporary folder, starting from an empty parse
// cache, and prints classes per second and the total time.
#include "ClassFileLoader.hpp"
#include "ProxyGenerator.hpp"
#include "PublicClasses.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main()
{
    const std::string jmod = PROXY_JAVA_BASE;
    std::vector<std::string> classes = publicClasses(jmod, {"java/util/", "java/io/"}, false);
    char pattern[] = "/tmp/proxybenchXXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr)
        return 1;
    const std::string out = std::string(dir) + "/";

    const auto start = std::chrono::steady_clock::now();
    resetClassPath(std::string());
    addClassPathEntry(jmod);
    for (const std::string& name : classes) {
        ProxyGenerator generator(name);
        if (!generator.writeProxy(out, true))
            return 1;
    }
    if (!generateDefProxies(out, true))
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("proxies: %zu classes in %.3f s, %.1f classes/s (class loading included)\n", classes.size(), seconds,
                classes.size() / seconds);
    std::system(("rm -rf '" + out + "'").c_str());
    return 0;
}
