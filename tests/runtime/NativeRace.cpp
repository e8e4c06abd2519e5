// A program with data races in our own code, run by the virtual machine. Built with
// ThreadSanitizer only, where its tests expect the races reported: the suppressions of races
// inside the virtual machine must not hide races of native code that it calls or loads.
//   runtime_native_race natives   two Java threads call native methods that write, without a
//                                 lock, a C++ global and a cell of memory the virtual machine
//                                 allocated (a direct buffer)
//   runtime_native_race load      a C++ thread writes a global of the program while Java loads a
//                                 native library whose static constructor writes it too
#include "JNIHelpers.h"

#include <cstdio>
#include <cstring>
#include <thread>

using namespace jni_helpers;

long cellOfTheProgram = 0; // written by a C++ thread and by the loaded library, with no lock

namespace {

long unguardedCount = 0; // written by both threads, with no lock

void JNICALL bumpCountWithoutALock(JNIEnv*, jclass) { unguardedCount = unguardedCount + 1; }

void JNICALL bumpCellWithoutALock(JNIEnv* env, jclass, jobject buffer)
{
    long* cell = static_cast<long*>(env->GetDirectBufferAddress(buffer));
    *cell = *cell + 1;
}

__attribute__((noinline)) void writeCellFromACppThread() { cellOfTheProgram = cellOfTheProgram + 1; }

} // namespace

int main(int argc, char** argv)
{
    const bool load = argc == 2 && std::strcmp(argv[1], "load") == 0;
    if (!load && !(argc == 2 && std::strcmp(argv[1], "natives") == 0)) {
        std::fprintf(stderr, "usage: runtime_native_race natives|load\n");
        return 2;
    }
    JVM::clearClassPath();
    JVM::initClassPath(RACE_CLASSES);
    JVM::addOption("-Xrs");
    JVM::addOption("-Djava.library.path=" RACE_LIBRARY_FOLDER);
    static JNINativeMethod methods[] = {
        {const_cast<char*>("bumpCount"), const_cast<char*>("()V"), reinterpret_cast<void*>(&bumpCountWithoutALock)},
        {const_cast<char*>("bumpCell"), const_cast<char*>("(Ljava/nio/ByteBuffer;)V"),
         reinterpret_cast<void*>(&bumpCellWithoutALock)}};
    JVM::registerNatives("tsanfix/Racer", methods, 2);
    JVM::load(CSmartString(RACE_JVM_LIBRARY));
    jclass racer = JNIEnvHelper::FindClass("tsanfix/Racer");
    if (load) {
        std::thread writer(writeCellFromACppThread);
        JStringHelper library(RACE_LIBRARY_NAME);
        JNIEnvHelper::CallStaticVoidMethod(racer, JNIEnvHelper::GetStaticMethodID(racer, "load", "(Ljava/lang/String;)V"),
                                           static_cast<jobject>(library));
        writer.join();
        std::printf("cell %ld\n", cellOfTheProgram);
    } else {
        JNIEnvHelper::CallStaticVoidMethod(racer, JNIEnvHelper::GetStaticMethodID(racer, "race", "()V"));
        std::printf("%ld bumps\n", unguardedCount);
    }
    return 0;
}
