#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace dlgfix7{
#ifdef __JNIHDLL
    class __declspec(dllexport) NamedPairJNIDelegator: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) NamedPairJNIDelegator: public jni_helpers::JNIInterface{
#else
    class NamedPairJNIDelegator: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        NamedPairJNIDelegator(const NamedPairJNIDelegator& o):JNIInterface(o){}
        NamedPairJNIDelegator(JObject_t delegatedObj);
        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
        virtual ::jni_helpers::JStringHelper getKey();
        virtual ::jni_helpers::JStringHelper getValue();
        virtual jint hashCode();
        virtual ::jni_helpers::JStringHelper setValue(::jni_helpers::JStringHelper p0);
        virtual ::jni_helpers::JStringHelper toString();
    };
namespace NamedPairJNIDelegator_Native{ extern "C" {
jboolean JNICALL Java_dlgfix7_NamedPairJNIDelegator_native0equals(JNIEnv *, jobject, jlong, jobject);
jobject JNICALL Java_dlgfix7_NamedPairJNIDelegator_native0getKey__J_Ljava_lang_Object_2(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix7_NamedPairJNIDelegator_native0getKey__J_Ljava_lang_String_2(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix7_NamedPairJNIDelegator_native0getValue(JNIEnv *, jobject, jlong);
jint JNICALL Java_dlgfix7_NamedPairJNIDelegator_native0hashCode(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix7_NamedPairJNIDelegator_native0setValue(JNIEnv *, jobject, jlong, jobject);
jobject JNICALL Java_dlgfix7_NamedPairJNIDelegator_native0toString(JNIEnv *, jobject, jlong);
}}
}}
