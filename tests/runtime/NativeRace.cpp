// A program with data races in our own code on Java threads: two Java threads call native
// methods that write, without a lock, a C++ global and a cell of memory the virtual machine
// allocated (a direct buffer). Built with ThreadSanitizer only, where its test expects both races
// reported: the suppressions of races inside the virtual machine must not hide races of native
// code that the virtual machine calls.
#include "JNIHelpers.h"

#include <cstdio>

using namespace jni_helpers;

namespace {

long unguardedCount = 0; // written by both threads, with no lock

void JNICALL bumpCountWithoutALock(JNIEnv*, jclass) { unguardedCount = unguardedCount + 1; }

void JNICALL bumpCellWithoutALock(JNIEnv* env, jclass, jobject buffer)
{
    long* cell = static_cast<long*>(env->GetDirectBufferAddress(buffer));
    *cell = *cell + 1;
}

} // namespace

int main()
{
    JVM::clearClassPath();
    JVM::initClassPath(RACE_CLASSES);
    JVM::addOption("-Xrs");
    static JNINativeMethod methods[] = {
        {const_cast<char*>("bumpCount"), const_cast<char*>("()V"), reinterpret_cast<void*>(&bumpCountWithoutALock)},
        {const_cast<char*>("bumpCell"), const_cast<char*>("(Ljava/nio/ByteBuffer;)V"),
         reinterpret_cast<void*>(&bumpCellWithoutALock)}};
    JVM::registerNatives("tsanfix/Racer", methods, 2);
    JVM::load(CSmartString(RACE_JVM_LIBRARY));
    jclass racer = JNIEnvHelper::FindClass("tsanfix/Racer");
    JNIEnvHelper::CallStaticVoidMethod(racer, JNIEnvHelper::GetStaticMethodID(racer, "race", "()V"));
    std::printf("%ld bumps\n", unguardedCount);
    return 0;
}
