#pragma once
// The Android host for real: calls the Java methods of the host's classes by
// name through JNI, with Java strings, and receives the host's messages
// through a native method.
//
// Calls are made on the main thread (the JNI environment of that thread is
// looked up, and the thread attached once if it is not yet). Each call's
// method signature is built from its arguments and answer kind: a text is a
// java.lang.String, a host object is of the class it was made from (or the
// field type given to StaticObjectField); the answer is void, boolean or int.
// A Java exception, a missing class or method, or an empty target is logged
// and the call answers 0, as the desktop default would.
//
// Messages: every class the host loads is offered the native method
//   static native void nativeSendMessage(String object, String method, String payload);
// (bound with RegisterNatives when the class declares it). Java may call it
// from any thread; it posts to this host's message queue, drained on the main
// thread.
//
// Classes are found through `classLoader` when one is given (on Android, the
// activity's loader: FindClass on a native thread sees only system classes),
// else with FindClass.
#include <jni.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/host/host.h"

namespace eng {

class JniHost final : public Host {
public:
    // `vm` must outlive the host. `classLoader` may be null.
    explicit JniHost(JavaVM* vm, jobject classLoader = nullptr);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    HostObject NewObject(std::string_view className) override;
    HostObject StaticObjectField(std::string_view className, std::string_view field,
                                 std::string_view fieldClass) override;
    int Invoke(const HostCall& call) override;

    // The Java object behind a handle (a global reference owned by the host), or null.
    jobject JavaObject(HostObject object) const;

private:
    struct Held {
        jobject ref = nullptr;  // global reference
        std::string className;  // dotted name
    };

    JNIEnv* Env();
    jclass FindClass(JNIEnv* env, const std::string& dottedName);
    // Logs and clears a pending Java exception; true when there was one.
    bool Failed(JNIEnv* env, std::string_view what);
    HostObject Keep(JNIEnv* env, jobject local, std::string className);

    JavaVM* vm_;
    jobject classLoader_ = nullptr;  // global reference
    jmethodID loadClass_ = nullptr;
    std::map<std::string, jclass, std::less<>> classes_;  // global references
    // (class, method, signature, static) -> method id
    std::map<std::tuple<std::string, std::string, std::string, bool>, jmethodID> methods_;
    std::vector<Held> objects_;  // handle id - 1
};

// UTF-8 <-> Java strings. Invalid UTF-8 becomes U+FFFD; characters outside
// the BMP travel as surrogate pairs (NewStringUTF's modified UTF-8 would
// mangle them).
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
std::string FromJavaString(JNIEnv* env, jstring text);

}  // namespace eng
