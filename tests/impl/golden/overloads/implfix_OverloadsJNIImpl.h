#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace implfix{
#ifdef __JNIHDLL
    class __declspec(dllexport) OverloadsJNIImpl: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) OverloadsJNIImpl: public jni_helpers::JNIInterface{
#else
    class OverloadsJNIImpl: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        OverloadsJNIImpl();
        OverloadsJNIImpl(const OverloadsJNIImpl& o):JNIInterface(o){}
        virtual void put(jint){}
        virtual void put(::jni_helpers::JStringHelper){}
        virtual jint size(){return 0;}
    };
namespace OverloadsJNIImpl_Native{ extern "C" {
void JNICALL Java_implfix_JNIImplementationOfOverloads_native0put__JI(JNIEnv *, jobject, jlong, jint);
void JNICALL Java_implfix_JNIImplementationOfOverloads_native0put__JLjava_lang_String_2(JNIEnv *, jobject, jlong, jobject);
jint JNICALL Java_implfix_JNIImplementationOfOverloads_native0size(JNIEnv *, jobject, jlong);
}}
}}
