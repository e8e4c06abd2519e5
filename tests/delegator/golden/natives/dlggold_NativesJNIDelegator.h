#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace dlggold{
#ifdef __JNIHDLL
    class __declspec(dllexport) NativesJNIDelegator: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) NativesJNIDelegator: public jni_helpers::JNIInterface{
#else
    class NativesJNIDelegator: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        NativesJNIDelegator(const NativesJNIDelegator& o):JNIInterface(o){}
        NativesJNIDelegator(JObject_t delegatedObj, jlong p0);
        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
        virtual jint hashCode();
        virtual ::jni_helpers::JStringHelper name();
        virtual ::jni_helpers::JStringHelper toString();
    };
namespace NativesJNIDelegator_Native{ extern "C" {
jboolean JNICALL Java_dlggold_NativesJNIDelegator_native0equals(JNIEnv *, jobject, jlong, jobject);
jint JNICALL Java_dlggold_NativesJNIDelegator_native0hashCode(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlggold_NativesJNIDelegator_native0name(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlggold_NativesJNIDelegator_native0toString(JNIEnv *, jobject, jlong);
}}
}}
