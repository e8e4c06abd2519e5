#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace implfix7{
#ifdef __JNIHDLL
    class __declspec(dllexport) StrBoxJNIImpl: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) StrBoxJNIImpl: public jni_helpers::JNIInterface{
#else
    class StrBoxJNIImpl: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        StrBoxJNIImpl();
        StrBoxJNIImpl(const StrBoxJNIImpl& o):JNIInterface(o){}
        virtual JObject_t get(){return 0;}
        virtual void set(::jni_helpers::JStringHelper){}
    };
namespace StrBoxJNIImpl_Native{ extern "C" {
jobject JNICALL Java_implfix7_JNIImplementationOfStrBox_native0get__J_Ljava_lang_Object_2(JNIEnv *, jobject, jlong);
jobject JNICALL Java_implfix7_JNIImplementationOfStrBox_native0get__J_Ljava_lang_String_2(JNIEnv *, jobject, jlong);
void JNICALL Java_implfix7_JNIImplementationOfStrBox_native0set(JNIEnv *, jobject, jlong, jobject);
}}
}}
