#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace dlgfix{
#ifdef __JNIHDLL
    class __declspec(dllexport) ShapeJNIDelegator: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) ShapeJNIDelegator: public jni_helpers::JNIInterface{
#else
    class ShapeJNIDelegator: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        ShapeJNIDelegator(const ShapeJNIDelegator& o):JNIInterface(o){}
        ShapeJNIDelegator(JObject_t delegatedObj);
        virtual jdouble area();
        virtual ::jni_helpers::JStringHelper describe();
        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
        virtual jint hashCode();
        virtual ::jni_helpers::JStringHelper name();
        virtual ::jni_helpers::JStringHelper toString();
    };
namespace ShapeJNIDelegator_Native{ extern "C" {
jdouble JNICALL Java_dlgfix_ShapeJNIDelegator_native0area(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_ShapeJNIDelegator_native0describe(JNIEnv *, jobject, jlong);
jboolean JNICALL Java_dlgfix_ShapeJNIDelegator_native0equals(JNIEnv *, jobject, jlong, jobject);
jint JNICALL Java_dlgfix_ShapeJNIDelegator_native0hashCode(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_ShapeJNIDelegator_native0name(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlgfix_ShapeJNIDelegator_native0toString(JNIEnv *, jobject, jlong);
}}
}}
