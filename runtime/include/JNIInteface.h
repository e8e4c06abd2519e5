// Base class of native implementations of Java interfaces. A derived class embeds the bytes of a
// small Java class that implements the interface with native methods and keeps the address of
// its native object in the long field "peer"; its constructor calls init.
#ifndef NUVIX_JNIINTEFACE_H
#define NUVIX_JNIINTEFACE_H

#include "JNIHelpers.h"

namespace jni_helpers {

class PROXYRT_API JNIInterface : public JObject_t {
public:
    JNIInterface();
    JNIInterface(const JNIInterface& other);
    virtual ~JNIInterface();
    JNIInterface& operator=(const JNIInterface& other);

    // Live objects per Java implementation class that took part in registering its natives.
    static std::map<CSmartString, long> m_oInterfaceMap;

protected:
    // Finds or defines the class name (slash-separated) from the bytes, registers its natives
    // once per class, creates the Java instance and binds it to this object.
    void init(CSmartString name, const JNINativeMethod* methods, int count,
              const signed char* bytes, int len);

private:
    jclass getClass(CSmartString name, const signed char* bytes, int len);
    void bindTo(const JNIInterface& other);
    void unbind();

    jclass m_class;
    jmethodID m_ctor;
    CSmartString m_className;
};

} // namespace jni_helpers

#endif
