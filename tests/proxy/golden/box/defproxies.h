#ifndef NUVIX_DEFPROXIES_DECLARATIONS
#define NUVIX_DEFPROXIES_DECLARATIONS

#ifdef _MSC_VER
#pragma warning(disable: 4305 4309 4715)
#endif
#include "JNIHelpers.h"

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0JByteArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0JByteArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
#ifdef __JNIHDLL
    class __declspec(dllexport) JByteArray1D: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) JByteArray1D: public JObject_t {
#else
    class JByteArray1D: public JObject_t {
#endif
    public:
        JByteArray1D(){}
        JByteArray1D(const JObject_t& o);
        JByteArray1D& operator = (const jobject o);
        JByteArray1D(JObject_t&& o):JObject_t(static_cast<JObject_t&&>(o)){}
        operator jobject() const { return arrayRef(); }
    };
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0JIntArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0JIntArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
#ifdef __JNIHDLL
    class __declspec(dllexport) JIntArray1D: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) JIntArray1D: public JObject_t {
#else
    class JIntArray1D: public JObject_t {
#endif
    public:
        JIntArray1D(){}
        JIntArray1D(const JObject_t& o);
        JIntArray1D& operator = (const jobject o);
        JIntArray1D(JObject_t&& o):JObject_t(static_cast<JObject_t&&>(o)){}
        operator jobject() const { return arrayRef(); }
    };
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0JIntArray2D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0JIntArray2D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
#ifdef __JNIHDLL
    class __declspec(dllexport) JIntArray2D: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) JIntArray2D: public JObject_t {
#else
    class JIntArray2D: public JObject_t {
#endif
    public:
        JIntArray2D(){}
        JIntArray2D(const JObject_t& o);
        JIntArray2D& operator = (const jobject o);
    };
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0Class
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0Class
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) Class: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) Class: public JObject_t {
#else
            class Class: public JObject_t {
#endif
            public:
                Class(){}
                Class(const JObject_t& o);
                Class& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0Object
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0Object
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) Object: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) Object: public JObject_t {
#else
            class Object: public JObject_t {
#endif
            public:
                Object(){}
                Object(const JObject_t& o);
                Object& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0ObjectArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0ObjectArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) ObjectArray1D: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) ObjectArray1D: public JObject_t {
#else
            class ObjectArray1D: public JObject_t {
#endif
            public:
                ObjectArray1D(){}
                ObjectArray1D(const JObject_t& o);
                ObjectArray1D& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0StringArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0StringArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) StringArray1D: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) StringArray1D: public JObject_t {
#else
            class StringArray1D: public JObject_t {
#endif
            public:
                StringArray1D(){}
                StringArray1D(const JObject_t& o);
                StringArray1D& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0StringArray2D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0StringArray2D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) StringArray2D: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) StringArray2D: public JObject_t {
#else
            class StringArray2D: public JObject_t {
#endif
            public:
                StringArray2D(){}
                StringArray2D(const JObject_t& o);
                StringArray2D& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0util_0List
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0util_0List
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace util {
#ifdef __JNIHDLL
            class __declspec(dllexport) List: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) List: public JObject_t {
#else
            class List: public JObject_t {
#endif
            public:
                List(){}
                List(const JObject_t& o);
                List& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Box
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Box
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace p {
#ifdef __JNIHDLL
        class __declspec(dllexport) Box: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) Box: public JObject_t {
#else
        class Box: public JObject_t {
#endif
        public:
            Box(){}
            Box(const JObject_t& o);
            Box& operator = (const jobject o);
        };
    }
};
#endif
#endif
#if !defined(NUVIX_DEFPROXIES_DECLARATIONS_ONLY) && !defined(NUVIX_DEFPROXIES_HEADERS)
#define NUVIX_DEFPROXIES_HEADERS
#include "p_BoxJNIProxy.h"
#endif
