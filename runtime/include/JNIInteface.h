// Base class of native implementations of Java interfaces and of delegators. A derived class
// embeds the bytes of a small Java class whose methods are native (an implementation of the
// interface, or a subclass of the delegated class) and keeps the address of its native object in
// the long field "peer"; its constructor calls init. A delegator also holds a Java delegate, to
// which the calls that it does not answer itself go.
#ifndef NUVIX_JNIINTEFACE_H
#define NUVIX_JNIINTEFACE_H

#include "JNIHelpers.h"

#include <map>

namespace jni_helpers {

class PROXYRT_API JNIInterface : public JObject_t {
public:
    JNIInterface();
    JNIInterface(const JNIInterface& other);
    virtual ~JNIInterface();
    JNIInterface& operator=(const JNIInterface& other);

    // Live objects per Java implementation class that took part in registering its natives.
    static std::map<CSmartString, long> m_oInterfaceMap;

    // A delegator's Java delegate. Throws JVMException when there is none: a call passed on to
    // no object would crash the virtual machine.
    jobject getDelegator() const;

    // What java.lang.Object's hashCode answers for an object (0 for null): the default of a
    // generated hashCode that C++ does not override, as Java's own implementors inherit it.
    static jint identityHashCode(jobject object);

    // What java.lang.Object's toString answers for an object (the class's name, "@" and its hash
    // code in hexadecimal; an empty object for null): the default of a generated toString that
    // C++ does not override, where the interface declares it again.
    static JObject_t objectToString(jobject object);

    // For a native entry point called with a peer of 0 on a delegator's Java object: the C++
    // object whose constructor is constructing that Java object, as a peer. Its members pass
    // the call on to the delegate (the derived part that would answer it does not exist yet).
    // Throws JVMException with a java.lang.IllegalStateException when that object has no
    // delegate either, and "The C++ object is gone." when no construction is under way.
    static jlong unboundPeer(jobject self);

protected:
    // Finds or defines the class name (slash-separated) from the bytes, registers its natives
    // once per class, creates the Java instance and binds it to this object.
    void init(CSmartString name, const JNINativeMethod* methods, int count,
              const signed char* bytes, int len);
    // The delegation form: keeps the delegate (which may be empty), finds or defines the class
    // from the bytes where its superclass is visible (a loader of the delegate's classes first),
    // registers its natives once per class and creates the Java object with the constructor of
    // that descriptor and those arguments (null for none). The object is bound to this one (its
    // peer set) only once its constructor has returned: the derived C++ object does not exist
    // yet, so methods that the constructor calls run the class's own Java code, and those that
    // the class has no code for go to the delegate (unboundPeer).
    void init(const JObject_t& delegate, CSmartString name, const JNINativeMethod* methods, int count,
              const signed char* bytes, int len, const char* constructorDescriptor, const jvalue* args);

private:
    jclass getClass(CSmartString name, const signed char* bytes, int len, jobject delegate = nullptr);
    jclass findClass(const CSmartString& name, const signed char* bytes, int len, jobject delegate);
    bool bindClass(jclass cls, const CSmartString& name, const JNINativeMethod* methods, int count);
    void bindClass(CSmartString name, const JNINativeMethod* methods, int count, const signed char* bytes, int len,
                   jobject delegate);
    void bindInstance(jobject instance);
    void unbind();

    jclass m_class;
    jmethodID m_ctor;
    CSmartString m_className;
    JObject_t m_delegate;
};

} // namespace jni_helpers

#endif
