#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace dlgfix{
#ifdef __JNIHDLL
    class __declspec(dllexport) NestJNIDelegator: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) NestJNIDelegator: public jni_helpers::JNIInterface{
#else
    class NestJNIDelegator: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        NestJNIDelegator(const NestJNIDelegator& o):JNIInterface(o){}
        NestJNIDelegator(JObject_t delegatedObj, CPP_Java_Brovan::dlgfix::Nest_Part p0);
        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
        virtual jint hashCode();
        virtual ::jni_helpers::JStringHelper name(CPP_Java_Brovan::dlgfix::Nest_Part p0);
        virtual ::jni_helpers::JStringHelper name(CPP_Java_Brovan::dlgfix::Nest_Part p0, ::jni_helpers::JStringHelper p1);
        virtual CPP_Java_Brovan::dlgfix::Nest_Part part();
        virtual ::jni_helpers::JStringHelper tag_x();
        virtual ::jni_helpers::JStringHelper tag();
        virtual ::jni_helpers::JStringHelper toString();
    };
namespace NestJNIDelegator_Native{ extern "C" {
jboolean JNICALL Java_dlgfix_NestJNIDelegator_native0equals(JNIEnv *, jobject, jlong, jobject);
jint JNICALL Java_dlgfix_NestJNIDelegator_native0hashCode(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_NestJNIDelegator_native0name__JLdlgfix_Nest_00024Part_2(JNIEnv *, jobject, jlong, jobject);
jobject JNICALL Java_dlgfix_NestJNIDelegator_native0name__JLdlgfix_Nest_00024Part_2Ljava_lang_String_2(JNIEnv *, jobject, jlong, jobject, jobject);
jobject JNICALL Java_dlgfix_NestJNIDelegator_native0part(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_NestJNIDelegator_native0tag_00024x(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_NestJNIDelegator_native0tag(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_NestJNIDelegator_native0toString(JNIEnv *, jobject, jlong);
}}
}}
