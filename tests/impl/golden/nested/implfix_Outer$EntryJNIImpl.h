#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace implfix{
#ifdef __JNIHDLL
    class __declspec(dllexport) Outer_EntryJNIImpl: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) Outer_EntryJNIImpl: public jni_helpers::JNIInterface{
#else
    class Outer_EntryJNIImpl: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        Outer_EntryJNIImpl();
        Outer_EntryJNIImpl(const Outer_EntryJNIImpl& o):JNIInterface(o){}
        virtual JObject_t key(){return 0;}
    };
namespace Outer_EntryJNIImpl_Native{ extern "C" {
jobject JNICALL Java_implfix_JNIImplementationOfOuter_1Entry_native0key(JNIEnv *, jobject, jlong);
}}
}}
