#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace dlggold7{
#ifdef __JNIHDLL
    class __declspec(dllexport) RankedJNIDelegator: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) RankedJNIDelegator: public jni_helpers::JNIInterface{
#else
    class RankedJNIDelegator: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        RankedJNIDelegator(const RankedJNIDelegator& o):JNIInterface(o){}
        RankedJNIDelegator(JObject_t delegatedObj);
        virtual jint compareTo(CPP_Java_Brovan::dlggold7::Rank p0);
        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
        virtual jint hashCode();
        virtual jint order();
        virtual ::jni_helpers::JStringHelper toString();
    };
namespace RankedJNIDelegator_Native{ extern "C" {
jint JNICALL Java_dlggold7_RankedJNIDelegator_native0compareTo(JNIEnv *, jobject, jlong, jobject);
jboolean JNICALL Java_dlggold7_RankedJNIDelegator_native0equals(JNIEnv *, jobject, jlong, jobject);
jint JNICALL Java_dlggold7_RankedJNIDelegator_native0hashCode(JNIEnv *, jobject, jlong);
jint JNICALL Java_dlggold7_RankedJNIDelegator_native0order(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlggold7_RankedJNIDelegator_native0toString(JNIEnv *, jobject, jlong);
}}
}}
