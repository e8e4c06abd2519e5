// A program with data races in our own code, run by the virtual machine. Built with
// ThreadSanitizer only, where its tests expect the races reported: the suppressions of races
// inside the virtual machine must not hide races of native code that it calls or loads.
//   runtime_native_race natives   two Java threads call native methods that write, without a
//                                 lock, a C++ global and a cell of memory the virtual machine
//                                 allocated (a direct buffer)
//   runtime_native_race copies    a Java thread's native method lends the copies that the virtual
//                                 machine made for it of an array and of a string, and another
//                                 Java thread's native method writes the one, in no order with its
//                                 release (the virtual machine's free), and reads the other, in no
//                                 order with its allocation (the virtual machine's malloc)
//   runtime_native_race load      a C++ thread writes a global of the program while Java loads a
//                                 native library whose static constructor writes it too
#include "JNIHelpers.h"

#include <atomic>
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

// The copies one thread lends the other. The array's is handed on with release and acquire,
// which orders its allocation before the other thread's write, but not that write before its
// release; the string's with a relaxed store, which orders nothing, not even its allocation.
std::atomic<jint*> lentArray{nullptr};
std::atomic<const char*> lentText{nullptr};
std::atomic<bool> lentCopiesUsed{false};

void JNICALL lendCopies(JNIEnv* env, jclass, jintArray array, jstring text)
{
    jint* elements = env->GetIntArrayElements(array, nullptr);
    lentArray.store(elements, std::memory_order_release);
    lentText.store(env->GetStringUTFChars(text, nullptr), std::memory_order_relaxed);
    while (!lentCopiesUsed.load(std::memory_order_relaxed))
        std::this_thread::yield();
    env->ReleaseStringUTFChars(text, lentText.load(std::memory_order_relaxed));
    env->ReleaseIntArrayElements(array, elements, 0);
}

// Kept whole and out of line, so that a report's first frame names them.
__attribute__((noipa)) void writeLentArrayCopy(jint* elements) { elements[0] = 7; }

__attribute__((noipa)) char readLentStringCopy(const char* chars) { return chars[0]; }

void JNICALL useLentCopies(JNIEnv*, jclass)
{
    jint* elements;
    while (!(elements = lentArray.load(std::memory_order_acquire)))
        std::this_thread::yield();
    writeLentArrayCopy(elements);
    const char* chars;
    while (!(chars = lentText.load(std::memory_order_relaxed)))
        std::this_thread::yield();
    std::printf("text begins with %c\n", readLentStringCopy(chars));
    lentCopiesUsed.store(true, std::memory_order_relaxed);
}

__attribute__((noinline)) void writeCellFromACppThread() { cellOfTheProgram = cellOfTheProgram + 1; }

} // namespace

int main(int argc, char** argv)
{
    const char* mode = argc == 2 ? argv[1] : "";
    const bool load = std::strcmp(mode, "load") == 0, copies = std::strcmp(mode, "copies") == 0;
    if (!load && !copies && std::strcmp(mode, "natives") != 0) {
        std::fprintf(stderr, "usage: runtime_native_race natives|copies|load\n");
        return 2;
    }
    JVM::clearClassPath();
    JVM::initClassPath(RACE_CLASSES);
    JVM::addOption("-Xrs");
    JVM::addOption("-Djava.library.path=" RACE_LIBRARY_FOLDER);
    static JNINativeMethod methods[] = {
        {const_cast<char*>("bumpCount"), const_cast<char*>("()V"), reinterpret_cast<void*>(&bumpCountWithoutALock)},
        {const_cast<char*>("bumpCell"), const_cast<char*>("(Ljava/nio/ByteBuffer;)V"),
         reinterpret_cast<void*>(&bumpCellWithoutALock)},
        {const_cast<char*>("lendCopies"), const_cast<char*>("([ILjava/lang/String;)V"),
         reinterpret_cast<void*>(&lendCopies)},
        {const_cast<char*>("useLentCopies"), const_cast<char*>("()V"), reinterpret_cast<void*>(&useLentCopies)}};
    JVM::registerNatives("tsanfix/Racer", methods, sizeof methods / sizeof methods[0]);
    JVM::load(CSmartString(RACE_JVM_LIBRARY));
    jclass racer = JNIEnvHelper::FindClass("tsanfix/Racer");
    if (load) {
        std::thread writer(writeCellFromACppThread);
        JStringHelper library(RACE_LIBRARY_NAME);
        JNIEnvHelper::CallStaticVoidMethod(racer, JNIEnvHelper::GetStaticMethodID(racer, "load", "(Ljava/lang/String;)V"),
                                           static_cast<jobject>(library));
        writer.join();
        std::printf("cell %ld\n", cellOfTheProgram);
    } else if (copies) {
        JNIEnvHelper::CallStaticVoidMethod(racer, JNIEnvHelper::GetStaticMethodID(racer, "shareCopies", "()V"));
    } else {
        JNIEnvHelper::CallStaticVoidMethod(racer, JNIEnvHelper::GetStaticMethodID(racer, "race", "()V"));
        std::printf("%ld bumps\n", unguardedCount);
    }
    return 0;
}
