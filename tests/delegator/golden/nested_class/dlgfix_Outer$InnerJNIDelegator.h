#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace dlgfix{
#ifdef __JNIHDLL
    class __declspec(dllexport) Outer_InnerJNIDelegator: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) Outer_InnerJNIDelegator: public jni_helpers::JNIInterface{
#else
    class Outer_InnerJNIDelegator: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        Outer_InnerJNIDelegator(const Outer_InnerJNIDelegator& o):JNIInterface(o){}
        Outer_InnerJNIDelegator(JObject_t delegatedObj);
        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
        virtual jint hashCode();
        virtual ::jni_helpers::JStringHelper toString();
        virtual ::jni_helpers::JStringHelper where();
    };
namespace Outer_InnerJNIDelegator_Native{ extern "C" {
jboolean JNICALL Java_dlgfix_Outer_1InnerJNIDelegator_native0equals(JNIEnv *, jobject, jlong, jobject);
jint JNICALL Java_dlgfix_Outer_1InnerJNIDelegator_native0hashCode(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_Outer_1InnerJNIDelegator_native0toString(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_Outer_1InnerJNIDelegator_native0where(JNIEnv *, jobject, jlong);
}}
}}
