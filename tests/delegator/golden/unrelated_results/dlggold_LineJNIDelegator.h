#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace dlggold{
#ifdef __JNIHDLL
    class __declspec(dllexport) LineJNIDelegator: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) LineJNIDelegator: public jni_helpers::JNIInterface{
#else
    class LineJNIDelegator: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        LineJNIDelegator(const LineJNIDelegator& o):JNIInterface(o){}
        LineJNIDelegator(JObject_t delegatedObj);
        virtual void addFirst_void(CPP_Java_Brovan::java::lang::Object p0);
        virtual jboolean addFirst(CPP_Java_Brovan::java::lang::Object p0);
        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
        virtual jint hashCode();
        virtual jint size();
        virtual ::jni_helpers::JStringHelper toString();
    };
namespace LineJNIDelegator_Native{ extern "C" {
void JNICALL Java_dlggold_LineJNIDelegator_native0addFirst__JLjava_lang_Object_2_V(JNIEnv *, jobject, jlong, jobject);
jboolean JNICALL Java_dlggold_LineJNIDelegator_native0addFirst__JLjava_lang_Object_2_Z(JNIEnv *, jobject, jlong, jobject);
jboolean JNICALL Java_dlggold_LineJNIDelegator_native0equals(JNIEnv *, jobject, jlong, jobject);
jint JNICALL Java_dlggold_LineJNIDelegator_native0hashCode(JNIEnv *, jobject, jlong);
jint JNICALL Java_dlggold_LineJNIDelegator_native0size(JNIEnv *, jobject, jlong);
jobject JNICALL Java_dlggold_LineJNIDelegator_native0toString(JNIEnv *, jobject, jlong);
}}
}}
