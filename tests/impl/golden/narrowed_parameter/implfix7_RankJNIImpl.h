#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace implfix7{
#ifdef __JNIHDLL
    class __declspec(dllexport) RankJNIImpl: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) RankJNIImpl: public jni_helpers::JNIInterface{
#else
    class RankJNIImpl: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        RankJNIImpl();
        RankJNIImpl(const RankJNIImpl& o):JNIInterface(o){}
        virtual jint compareTo(CPP_Java_Brovan::implfix7::Rank){return 0;}
        virtual jint weight(){return 0;}
    };
namespace RankJNIImpl_Native{ extern "C" {
jint JNICALL Java_implfix7_JNIImplementationOfRank_native0compareTo(JNIEnv *, jobject, jlong, jobject);
jint JNICALL Java_implfix7_JNIImplementationOfRank_native0weight(JNIEnv *, jobject, jlong);
}}
}}
