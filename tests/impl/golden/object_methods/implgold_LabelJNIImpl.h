#pragma once

#include "JNIInteface.h"

namespace CPP_Java_Brovan{
    namespace implgold{
#ifdef __JNIHDLL
    class __declspec(dllexport) LabelJNIImpl: public jni_helpers::JNIInterface{
#elif __USEDLL
    class __declspec(dllimport) LabelJNIImpl: public jni_helpers::JNIInterface{
#else
    class LabelJNIImpl: public jni_helpers::JNIInterface{
#endif
        static const JNINativeMethod methods[];
        static const unsigned char bytes[];
        static const char* _clazzName;
    public:
        LabelJNIImpl();
        LabelJNIImpl(const LabelJNIImpl& o):JNIInterface(o){}
        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0){return ::jni_helpers::JNIEnvHelper::IsSameObject(*this, p0);}
        virtual jint hashCode(){return ::jni_helpers::JNIInterface::identityHashCode(*this);}
        virtual JObject_t text(){return 0;}
        virtual JObject_t toString(){return ::jni_helpers::JNIInterface::objectToString(*this);}
    };
namespace LabelJNIImpl_Native{ extern "C" {
jboolean JNICALL Java_implgold_JNIImplementationOfLabel_native0equals(JNIEnv *, jobject, jlong, jobject);
jint JNICALL Java_implgold_JNIImplementationOfLabel_native0hashCode(JNIEnv *, jobject, jlong);
jobject JNICALL Java_implgold_JNIImplementationOfLabel_native0text(JNIEnv *, jobject, jlong);
jobject JNICALL Java_implgold_JNIImplementationOfLabel_native0toString(JNIEnv *, jobject, jlong);
}}
}}
