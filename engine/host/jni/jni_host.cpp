/*
 * Carries out host calls through JNI lookups by name and keeps what it looked up: classes and
 * objects as global references, method ids by signature. A call goes from `Invoke` through
 * `FindClass`, signature building and a method lookup to the Java call; lookups and calls are
 * followed by `Failed`, which clears an exception before more JNI work. In the other direction
 * `NativeSendMessage` converts the strings and posts to the queue of the host in `gReceiver`,
 * under a lock shared with the constructor and destructor. The string helpers convert between
 * UTF-8 and the UTF-16 that Java uses.
 */
#include "engine/host/jni/jni_host.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "engine/base/log.h"

namespace eng {

namespace {

// The host that receives messages from Java; the native method may run on
// any Java thread, so it is reached under a lock.
std::mutex gReceiverMutex;
// Not owned: the most recently built `JniHost` sets it and its destructor clears it.
JniHost* gReceiver = nullptr;

constexpr char32_t kReplacement = 0xFFFD;

// Each malformed byte gives one U+FFFD and decoding resumes at the next byte, so `41 FF 42`
// becomes A, U+FFFD, B.
std::u16string Utf8ToUtf16(std::string_view in) {
    std::u16string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        char32_t cp = kReplacement;
        size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b <= 0xF4) {
            // Lead bytes C0 and C1 could only start overlong forms, and those above F4 only values
            // past U+10FFFF, so they never get here.
            len = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            if (i + len <= in.size()) {
                // Keeps the payload bits of the lead byte: masks 1F, 0F and 07 for lengths 2, 3
                // and 4. F0 9F 98 80 starts at 0 and its three continuation bytes build it up to
                // 1F600.
                char32_t v = b & (0x3F >> (len - 1));
                bool ok = true;
                for (size_t k = 1; k < len; ++k) {
                    const auto c = static_cast<unsigned char>(in[i + k]);
                    if ((c & 0xC0) != 0x80) ok = false;
                    v = (v << 6) | (c & 0x3F);
                }
                // Refuses overlong forms, surrogates and values past the Unicode range. E0 80 AF
                // decodes to 2F, below 800, so it is rejected and its three bytes give three
                // replacement characters.
                const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
                if (ok && v >= minimum && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
                    cp = v;
                } else {
                    len = 1;
                }
            } else {
                len = 1;
            }
        }
        i += len;
        if (cp >= 0x10000) {
            // U+1F600 leaves F600 here; its top ten bits, 3D, give D83D and its low ten, 200, give
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC, for example, splits into 2, 02 and 2C and comes out as E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Slashed(std::string_view dotted) {
    std::string name(dotted);
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// JNI's type descriptor for a class: `android.app.Activity` becomes `Landroid/app/Activity;`.
std::string TypeOf(std::string_view dottedClass) {
    return "L" + Slashed(dottedClass) + ";";
}

// static native void nativeSendMessage(String object, String method, String payload)
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring payload) {
    HostMessage message{FromJavaString(env, object), FromJavaString(env, method), FromJavaString(env, payload)};
    // Held until the post is done, so the destructor cannot remove the host between the null check
    // and `Post`. The strings are converted earlier, which keeps those Java calls outside the
    // lock.
    std::lock_guard lock(gReceiverMutex);
    if (!gReceiver) {
        LogWarning("host message " + EscapeForLog(message.object) + "." + EscapeForLog(message.method) +
                   " dropped: the host is gone");
        return;
    }
    gReceiver->Messages().Post(std::move(message));
}

}  // namespace

jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string text = Utf8ToUtf16(utf8);
    // An explicit length is passed, so a NUL inside the text is kept.
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::string FromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return {};
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t cp = chars[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 10000 + F400 + 200 = 1F600; the extra increment skips the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // a lone surrogate
        }
        AppendUtf8(out, cp);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

JniHost::JniHost(JavaVM* vm, jobject classLoader) : vm_(vm) {
    JNIEnv* env = Env();
    if (env && classLoader) {
        classLoader_ = env->NewGlobalRef(classLoader);
        jclass loaderClass = env->GetObjectClass(classLoader);
        loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        env->DeleteLocalRef(loaderClass);
        // Without `loadClass_`, `FindClass` falls back to the JNI environment's own lookup.
        if (Failed(env, "ClassLoader.loadClass")) loadClass_ = nullptr;
    }
    std::lock_guard lock(gReceiverMutex);
    gReceiver = this;
}

JniHost::~JniHost() {
    {
        // Unhook first, so no Java thread can post to a queue that is being destroyed. The
        // comparison leaves a newer host in place if one has taken over.
        std::lock_guard lock(gReceiverMutex);
        if (gReceiver == this) gReceiver = nullptr;
    }
    JNIEnv* env = Env();
    if (!env) return;
    for (const Held& held : objects_) env->DeleteGlobalRef(held.ref);
    for (const auto& entry : classes_) env->DeleteGlobalRef(entry.second);
    if (classLoader_) env->DeleteGlobalRef(classLoader_);
}

JNIEnv* JniHost::Env() {
    if (!vm_) return nullptr;
    void* env = nullptr;
    if (vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    // The main thread is attached once and stays attached for the process.
    if (vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) return static_cast<JNIEnv*>(env);
    LogError("host: cannot attach this thread to the Java VM");
    return nullptr;
}

bool JniHost::Failed(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // Cleared before the lookups below, since JNI forbids most calls while an exception is
    // pending. `toString` may throw as well; that is cleared too and the general text is kept.
    env->ExceptionClear();
    std::string text = "a Java exception";
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto description = static_cast<jstring>(env->CallObjectMethod(error, toString));
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
            } else {
                text = FromJavaString(env, description);
            }
            env->DeleteLocalRef(description);
        }
        env->DeleteLocalRef(throwable);
    }
    env->DeleteLocalRef(error);
    LogWarning("host: " + std::string(what) + " failed: " + EscapeForLog(text));
    return true;
}

// Answers from the cache first; a class that failed to load is not remembered, so the next use
// tries and logs again. The returned reference belongs to `classes_`, and callers must not delete
// it.
jclass JniHost::FindClass(JNIEnv* env, const std::string& dottedName) {
    if (auto found = classes_.find(dottedName); found != classes_.end()) return found->second;
    jclass local = nullptr;
    if (classLoader_ && loadClass_) {
        // `loadClass` takes the dotted name, whereas JNI's `FindClass` wants slashes.
        jstring name = NewJavaString(env, dottedName);
        local = static_cast<jclass>(env->CallObjectMethod(classLoader_, loadClass_, name));
        env->DeleteLocalRef(name);
    } else {
        local = env->FindClass(Slashed(dottedName).c_str());
    }
    if (Failed(env, "loading class " + dottedName) || !local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    classes_.emplace(dottedName, global);
    // A class that declares the message method gets it bound; the others have none to bind.
    static const JNINativeMethod kNative{const_cast<char*>("nativeSendMessage"),
                                         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                                         reinterpret_cast<void*>(&NativeSendMessage)};
    // For a class without the method, `RegisterNatives` fails and leaves an exception pending,
    // which is expected here and dropped without a log line.
    if (env->RegisterNatives(global, &kNative, 1) != JNI_OK) env->ExceptionClear();
    return global;
}

// Takes over the local reference and returns its index plus one, so the first object is 1 and 0
// remains the empty handle. Entries stay until the destructor runs, because removing one would
// shift the later handles.
HostObject JniHost::Keep(JNIEnv* env, jobject local, std::string className) {
    objects_.push_back({env->NewGlobalRef(local), std::move(className)});
    env->DeleteLocalRef(local);
    return HostObject{static_cast<int>(objects_.size())};
}

jobject JniHost::JavaObject(HostObject object) const {
    if (object.id <= 0 || static_cast<size_t>(object.id) > objects_.size()) return nullptr;
    return objects_[static_cast<size_t>(object.id) - 1].ref;
}

HostObject JniHost::NewObject(std::string_view className) {
    JNIEnv* env = Env();
    if (!env) return {};
    const std::string name(className);
    jclass cls = FindClass(env, name);
    if (!cls) return {};
    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    if (Failed(env, "constructor of " + name) || !init) return {};
    jobject object = env->NewObject(cls, init);
    if (Failed(env, "new " + name) || !object) return {};
    return Keep(env, object, name);
}

HostObject JniHost::StaticObjectField(std::string_view className, std::string_view field, std::string_view fieldClass) {
    JNIEnv* env = Env();
    if (!env) return {};
    const std::string name(className);
    jclass cls = FindClass(env, name);
    if (!cls) return {};
    const std::string what = name + "." + std::string(field);
    jfieldID id = env->GetStaticFieldID(cls, std::string(field).c_str(), TypeOf(fieldClass).c_str());
    if (Failed(env, "field " + what) || !id) return {};
    jobject value = env->GetStaticObjectField(cls, id);
    if (Failed(env, "reading " + what) || !value) return {};
    // Stored under the declared field type, not the object's runtime class, because later
    // signatures and method lookups use that name.
    return Keep(env, value, std::string(fieldClass));
}

int JniHost::Invoke(const HostCall& call) {
    JNIEnv* env = Env();
    if (!env) return 0;
    const bool isStatic = !call.target;
    jobject target = nullptr;
    std::string className = call.className;
    if (!isStatic) {
        target = JavaObject(call.target);
        if (!target) {
            LogWarning("host: " + DescribeHostCall(call) + " on an object the host does not know");
            return 0;
        }
        // An instance call is looked up on the class the handle was kept under, not on
        // `call.className`.
        className = objects_[static_cast<size_t>(call.target.id) - 1].className;
    }
    jclass cls = FindClass(env, className);
    if (!cls) return 0;

    // The signature from the arguments and the answer kind.
    std::string signature = "(";
    // A Bool call with one text gives `(Ljava/lang/String;)Z`. JNI matches signatures exactly, so
    // an object argument must have been kept under the type the parameter declares; a subclass
    // name finds no method.
    for (const HostArg& arg : call.args) {
        if (const auto* object = std::get_if<HostObject>(&arg)) {
            if (!JavaObject(*object)) {
                LogWarning("host: " + DescribeHostCall(call) + " passes an object the host does not know");
                return 0;
            }
            signature += TypeOf(objects_[static_cast<size_t>(object->id) - 1].className);
        } else {
            signature += "Ljava/lang/String;";
        }
    }
    signature += call.answer == HostAnswer::Bool ? ")Z" : call.answer == HostAnswer::Int ? ")I" : ")V";

    // The signature is part of the key so that overloads stay apart, and the static flag because
    // the two lookups differ. The ids stay valid because `classes_` holds the classes by global
    // references.
    auto key = std::make_tuple(className, call.method, signature, isStatic);
    jmethodID method = nullptr;
    if (auto found = methods_.find(key); found != methods_.end()) {
        method = found->second;
    } else {
        method = isStatic ? env->GetStaticMethodID(cls, call.method.c_str(), signature.c_str())
                          : env->GetMethodID(cls, call.method.c_str(), signature.c_str());
        if (Failed(env, "finding " + className + "." + call.method + signature) || !method) return 0;
        methods_.emplace(std::move(key), method);
    }

    // Local references made for this call go when it returns.
    if (env->PushLocalFrame(static_cast<jint>(call.args.size() + 4)) != JNI_OK) {
        Failed(env, "PushLocalFrame");
        return 0;
    }
    std::vector<jvalue> args(call.args.size());
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&call.args[i])) {
            args[i].l = NewJavaString(env, *text);
        } else {
            args[i].l = JavaObject(std::get<HostObject>(call.args[i]));
        }
    }
    const jvalue* argv = args.empty() ? nullptr : args.data();
    int answer = 0;
    switch (call.answer) {
        case HostAnswer::Bool:
            answer = (isStatic ? env->CallStaticBooleanMethodA(cls, method, argv)
                               : env->CallBooleanMethodA(target, method, argv))
                ? 1
                : 0;
            break;
        case HostAnswer::Int:
            answer =
                isStatic ? env->CallStaticIntMethodA(cls, method, argv) : env->CallIntMethodA(target, method, argv);
            break;
        case HostAnswer::None:
            if (isStatic) {
                env->CallStaticVoidMethodA(cls, method, argv);
            } else {
                env->CallVoidMethodA(target, method, argv);
            }
            break;
    }
    // A call that threw has no usable return value, so 0 replaces it; the exception must also be
    // cleared before the next ordinary JNI call.
    if (Failed(env, DescribeHostCall(call))) answer = 0;
    env->PopLocalFrame(nullptr);
    return answer;
}

}  // namespace eng
