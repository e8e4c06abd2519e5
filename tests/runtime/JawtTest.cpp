// The native window of an AWT Frame, under a virtual X display.
#include <gtest/gtest.h>

#include "JNIHelpers.h"

using namespace jni_helpers;
using H = JNIEnvHelper;

namespace {

class Awt : public ::testing::Test {
protected:
    // Loads the virtual machine only when none is in the process yet, so these options count only
    // then; java.awt.headless=false is what lets a Frame be created and shown at all.
    static void SetUpTestSuite() {
        if (!JVM::javaVM) {
            JVM::addOption("-Xrs");
            JVM::addOption("-Djava.awt.headless=false");
            JVM::load(CSmartString(RT_JVM_LIBRARY));
        }
    }
    // A new Frame; shown when asked.
    static JObject_t frame(bool show) {
        jclass cls = H::FindClass("java/awt/Frame");
        JStringHelper title("proxy runtime");
        jobject f = H::NewObject(cls, H::GetMethodID(cls, "<init>", "(Ljava/lang/String;)V"), static_cast<jobject>(title));
        H::CallVoidMethod(f, H::GetMethodID(cls, "setSize", "(II)V"), 200, 100);
        if (show) H::CallVoidMethod(f, H::GetMethodID(cls, "setVisible", "(Z)V"), JNI_TRUE);
        // The holder takes its own global reference, so both local references can go and the frame
        // outlives this call.
        JObject_t held(f);
        H::DeleteLocalRef(f);
        H::DeleteLocalRef(cls);
        return held;
    }
    static void dispose(const JObject_t& f) {
        jclass cls = H::FindClass("java/awt/Window");
        // dispose is looked up on java/awt/Window, which Frame extends.
        H::CallVoidMethod(f, H::GetMethodID(cls, "dispose", "()V"));
        H::DeleteLocalRef(cls);
    }
};

} // namespace

TEST_F(Awt, ShownFrameHasAWindowAndTheLibraryIsLoadedOnce) {
    JObject_t shown = frame(true);
    const long window = H::getNativeFromComponent(shown);
    EXPECT_NE(0, window);
    void* library = H::_hAWT;
    EXPECT_NE(nullptr, library);
    // A second query answers the same window and leaves the library handle unchanged, so the
    // library is not loaded again.
    EXPECT_EQ(window, H::getNativeFromComponent(shown));
    EXPECT_EQ(library, H::_hAWT);
    EXPECT_FALSE(H::ExceptionCheck());

    // Another shown frame has another window.
    JObject_t other = frame(true);
    const long otherWindow = H::getNativeFromComponent(other);
    EXPECT_NE(0, otherWindow);
    EXPECT_NE(window, otherWindow);
    dispose(other);
    dispose(shown);
}

TEST_F(Awt, FrameNotShownHasNoWindow) {
    JObject_t hidden = frame(false);
    EXPECT_EQ(0, H::getNativeFromComponent(hidden));
    // A null component answers 0 like a hidden frame, and neither leaves a Java exception pending.
    EXPECT_EQ(0, H::getNativeFromComponent(nullptr));
    EXPECT_FALSE(H::ExceptionCheck());
    dispose(hidden);
}
