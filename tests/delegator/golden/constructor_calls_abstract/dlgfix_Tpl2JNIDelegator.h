#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace dlgfix{
#ifdef __JNIHDLL
    class __declspec(dllexport) Tpl2JNIDelegator: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) Tpl2JNIDelegator: public jni_helpers::JNIInterface{
#else
    class Tpl2JNIDelegator: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        Tpl2JNIDelegator(const Tpl2JNIDelegator& o):JNIInterface(o){}
        Tpl2JNIDelegator(JObject_t delegatedObj);
        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
        virtual jint hashCode();
        virtual ::jni_helpers::JStringHelper made();
        virtual ::jni_helpers::JStringHelper make(::jni_helpers::JStringHelper p0);
        virtual ::jni_helpers::JStringHelper toString();
    };
namespace Tpl2JNIDelegator_Native{ extern "C" {
jboolean JNICALL Java_dlgfix_Tpl2JNIDelegator_native0equals(JNIEnv *, jobject, jlong, jobject);
jint JNICALL Java_dlgfix_Tpl2JNIDelegator_native0hashCode(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_Tpl2JNIDelegator_native0made(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_Tpl2JNIDelegator_native0make(JNIEnv *, jobject, jlong, jobject);
jobject JNICALL Java_dlgfix_Tpl2JNIDelegator_native0toString(JNIEnv *, jobject, jlong);
}}
}}
