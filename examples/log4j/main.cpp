// Logs through the generated proxies of a real third-party library (log4j 1.2).
#include "defproxies.h"

#include <cstdio>

using namespace CPP_Java_Brovan::org::apache::log4j;
using jni_helpers::JStringHelper;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: log4j LOG4J_JAR\n");
        return 2;
    }
    try {
        // The jar given is the JVM's class path, so it must be set before load.
        jni_helpers::JVM::initClassPath(argv[1]);
        jni_helpers::JVM::addOption("-Xrs");
        jni_helpers::JVM::load();

        // Without a configured appender, log4j would print nothing for the calls below.
        BasicConfiguratorJNIProxy::configure();
        LoggerJNIProxy logger(LoggerJNIProxy::getLogger(JStringHelper("example")));
        logger.info(CPP_Java_Brovan::java::lang::Object(JStringHelper("Hello from C++ through log4j")));
        // With the level at WARN, the next info call is dropped, the warn call still prints, and
        // isInfoEnabled reports "no".
        logger.setLevel(LevelJNIProxy::get_WARN());
        logger.info(CPP_Java_Brovan::java::lang::Object(JStringHelper("this is filtered out")));
        logger.warn(CPP_Java_Brovan::java::lang::Object(JStringHelper("a warning")));
        std::printf("enabled for INFO: %s\n", logger.isInfoEnabled() ? "yes" : "no");
    } catch (const jni_helpers::BaseException& e) {
        // A failure in loading the JVM or in any call ends with status 1, apart from the 2 for a
        // missing argument.
        std::printf("FAILED: %s\n", static_cast<const char*>(e.getMessage()));
        return 1;
    }
    return 0;
}
