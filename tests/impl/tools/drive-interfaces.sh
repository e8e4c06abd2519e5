#!/bin/sh
# Implements real interfaces (the JDK's and those of Debian's JARs) in C++ with the generated
# default bodies, and has Java call every abstract method of each through reflection: an
# implementation must answer every call Java makes, and Java's own collections must find it. Not part of the test run (it compiles some
# forty generated pairs); run it by hand after changes to the implementation generator:
#   tests/impl/tools/drive-interfaces.sh [build folder] [work folder]
# Prints one line per interface and a total; exits 1 when any interface failed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../../.." && pwd)
build=$(cd "${1:-$source_root/build}" && pwd)
work=${2:-$(mktemp -d)}
java_home=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
jars=/usr/share/java
classpath="$jars/slf4j-api.jar:$jars/guava.jar:$jars/guice.jar:$jars/atinject-jsr330-api.jar:$jars/hamcrest.jar"
classpath="$classpath:$jars/maven-artifact-3.x.jar:$jars/commons-lang3.jar:$jars/junit4.jar:$jars/aopalliance.jar"
classpath="$classpath:$jars/commons-io.jar:$jars/sisu-inject.jar"

interfaces="java.lang.Runnable java.util.concurrent.Callable java.util.Comparator java.lang.Comparable
java.util.Iterator java.lang.Iterable java.lang.AutoCloseable java.io.Closeable
java.util.function.UnaryOperator java.util.function.BinaryOperator java.util.function.Function
java.util.function.BiFunction java.util.function.Supplier java.util.function.Consumer
java.util.function.Predicate java.util.function.IntUnaryOperator java.util.function.IntBinaryOperator
java.util.Map\$Entry java.lang.CharSequence java.lang.Thread\$UncaughtExceptionHandler java.io.FileFilter
java.io.FilenameFilter java.beans.PropertyChangeListener java.util.concurrent.ThreadFactory
java.lang.reflect.InvocationHandler java.util.ListIterator java.util.Enumeration java.nio.file.PathMatcher
java.text.AttributedCharacterIterator
org.slf4j.ILoggerFactory com.google.common.base.Function com.google.common.base.Predicate
com.google.common.base.Supplier com.google.common.collect.PeekingIterator com.google.inject.Provider
com.google.inject.Module com.google.inject.Binder com.google.inject.PrivateBinder org.hamcrest.Matcher org.apache.maven.artifact.versioning.ArtifactVersion
org.apache.commons.lang3.function.FailableFunction org.junit.rules.TestRule
org.aopalliance.intercept.MethodInterceptor org.apache.commons.io.filefilter.IOFileFilter org.eclipse.sisu.BeanEntry"

mkdir -p "$work/gen" "$work/classes"
"$java_home/bin/javac" -nowarn --release 8 -d "$work/classes" "$source_root/tests/impl/java/implfix/Drive.java" \
    "$source_root/tests/impl/java/implfix/Finds.java"
args=""
for i in $interfaces; do args="$args --implement $i"; done
for entry in $(echo "$classpath" | tr ':' ' '); do args="$args --classpath $entry"; done
# shellcheck disable=SC2086
"$build/generator/cli/nuvix_generate" --out "$work/gen" --jre "$java_home" $args \
    > "$work/generate.log" 2>&1 || { cat "$work/generate.log"; exit 1; }
: > "$work/gen/stdafx.h"

main="$work/gen/drive_main.cpp"
line() { printf '%s\n' "$1"; }
{
    line '#include "defproxies.h"'
    line '#include <cstdio>'
    line '#include <string>'
    line 'using namespace jni_helpers;'
    line 'static int failed = 0;'
    line 'template <class T> void drive(const char* name) {'
    line '    std::string answer;'
    line '    try {'
    line '        T impl;'
    line '        jclass d = JNIEnvHelper::FindClass("implfix/Drive");'
    line '        jmethodID m = JNIEnvHelper::GetStaticMethodID(d, "drive", "(Ljava/lang/Object;Ljava/lang/String;)Ljava/lang/String;");'
    line '        JStringHelper n{CSmartString(name)};'
    line '        jobject r = JNIEnvHelper::CallStaticObjectMethod(d, m, static_cast<jobject>(impl), static_cast<jobject>(n));'
    line '        answer = static_cast<const char*>(JStringHelper(r).getString());'
    line '        JNIEnvHelper::DeleteLocalRef(r);'
    line '        JNIEnvHelper::DeleteLocalRef(d);'
    line '        jclass f = JNIEnvHelper::FindClass("implfix/Finds");'
    line '        jmethodID find = JNIEnvHelper::GetStaticMethodID(f, "find", "(Ljava/lang/Object;)Ljava/lang/String;");'
    line '        jobject found = JNIEnvHelper::CallStaticObjectMethod(f, find, static_cast<jobject>(impl));'
    line '        const std::string finds = static_cast<const char*>(JStringHelper(found).getString());'
    line '        JNIEnvHelper::DeleteLocalRef(found);'
    line '        JNIEnvHelper::DeleteLocalRef(f);'
    line '        if (finds != "true,true,1,true,1,v") answer += "; collections: " + finds;'
    line '    } catch (const BaseException& e) {'
    line '        answer = std::string("C++ exception: ") + static_cast<const char*>(e.getMessage());'
    line '    }'
    line '    const bool ok = answer.find(" answered") != std::string::npos && answer.find(";") == std::string::npos;'
    line '    if (!ok) ++failed;'
    line '    std::printf("%-55s %s %s\n", name, ok ? "ok  " : "FAIL", answer.c_str());'
    line '}'
    line 'int main() {'
    line "    JVM::initClassPath(\"$work/classes:$classpath\");"
    line '    JVM::addOption("-Xrs");'
    line '    JVM::addOption("-Xcheck:jni");'
    line "    JVM::load(CSmartString(\"$java_home/lib/server/libjvm.so\"));"
    for i in $interfaces; do
        cpp=$(printf '%s' "$i" | sed 's/\$/_/g; s/\./::/g')
        line "    drive<CPP_Java_Brovan::${cpp}JNIImpl>(\"$i\");"
    done
    line "    std::printf(\"%d interfaces, %d failed\\n\", $(echo $interfaces | wc -w), failed);"
    line '    return failed == 0 ? 0 : 1;'
    line '}'
} > "$main"

includes="-I$work/gen -I$source_root/runtime/include -I$java_home/include -I$java_home/include/linux"
for f in "$work"/gen/*.cpp; do
    # The generator leaves unchanged files alone: a second run in one work folder compiles less.
    [ "${f%.cpp}.o" -nt "$f" ] && [ "${f%.cpp}.o" -nt "$work/gen/defproxies.h" ] && continue
    g++ -std=c++17 -Wall -Werror -c $includes "$f" -o "${f%.cpp}.o" &
    while [ "$(jobs -p | wc -l)" -ge 4 ]; do sleep 0.2; done
done
wait
g++ -o "$work/drive" "$work"/gen/*.o -L"$build/runtime" -lproxyrt -Wl,-rpath,"$build/runtime" -ldl -lpthread
"$work/drive" 2>&1
