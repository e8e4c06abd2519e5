#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace implfix7{
#ifdef __JNIHDLL
    class __declspec(dllexport) NamedJNIImpl: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) NamedJNIImpl: public jni_helpers::JNIInterface{
#else
    class NamedJNIImpl: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        NamedJNIImpl();
        NamedJNIImpl(const NamedJNIImpl& o):JNIInterface(o){}
        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0){return ::jni_helpers::JNIEnvHelper::IsSameObject(*this, p0);}
        virtual JObject_t getKey(){return 0;}
        virtual JObject_t getValue(){return 0;}
        virtual jint hashCode(){return ::jni_helpers::JNIInterface::identityHashCode(*this);}
        virtual JObject_t setValue(CPP_Java_Brovan::java::lang::Object){return 0;}
    };
namespace NamedJNIImpl_Native{ extern "C" {
jboolean JNICALL Java_implfix7_JNIImplementationOfNamed_native0equals(JNIEnv *, jobject, jlong, jobject);
jobject JNICALL Java_implfix7_JNIImplementationOfNamed_native0getKey__J_Ljava_lang_Object_2(JNIEnv *, jobject, jlong);
jobject JNICALL Java_implfix7_JNIImplementationOfNamed_native0getKey__J_Ljava_lang_String_2(JNIEnv *, jobject, jlong);
jobject JNICALL Java_implfix7_JNIImplementationOfNamed_native0getValue(JNIEnv *, jobject, jlong);
jint JNICALL Java_implfix7_JNIImplementationOfNamed_native0hashCode(JNIEnv *, jobject, jlong);
jobject JNICALL Java_implfix7_JNIImplementationOfNamed_native0setValue(JNIEnv *, jobject, jlong, jobject);
}}
}}
