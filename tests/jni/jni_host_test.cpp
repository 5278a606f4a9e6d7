// The JNI host against a Java stand-in of the host's SDK bridge in an embedded
// Java VM: calls by name with Java strings and their answers, failures that
// answer 0, and rewarded videos answered from another Java thread, whose
// messages reach the main thread through the host's queue.
//
// The stand-in answers on its own thread after a short real delay, so the
// video tests wait (bounded) for the message to be queued; everything after
// that runs on the simulated clock.
#include <jni.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/host/jni/jni_host.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/sdk_bridge.h"
#include "game/core/sdk_inter_face_tool.h"
#include "game/game_registration.h"
#include "support/game_test.h"

namespace {

// One VM per process (a second JNI_CreateJavaVM is refused); never destroyed.
JavaVM* Vm() {
    // The lambda runs once, on the first call, and its result is kept for the life of the process.
    // A failed start is kept too: every later call then returns null, which SetUp checks before a
    // host is built.
    static JavaVM* vm = [] {
        std::string classPath = "-Djava.class.path=" M3_JAVA_CLASSES;
        // The option strings are only pointed to, so classPath has to stay alive until
        // JNI_CreateJavaVM has returned. -Xcheck:jni makes the VM check how JNI is used, and -Xrs
        // cuts down its own use of signals.
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the VM does not know makes the start fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return made;
    }();
    return vm;
}

JNIEnv* Env() {
    // GetEnv finds an environment only for a thread attached to the VM. The thread that created
    // the VM is attached; on an unattached one this stays null.
    void* env = nullptr;
    Vm()->GetEnv(&env, JNI_VERSION_1_6);
    return static_cast<JNIEnv*>(env);
}

// A static String method of the stand-in with no arguments, read directly.
std::string StandInText(const char* method) {
    JNIEnv* env = Env();
    jclass cls = env->FindClass("game/host/SdkBridge");
    jmethodID id = env->GetStaticMethodID(cls, method, "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
    // A pending exception has to be cleared before more ordinary JNI calls are made. The call's
    // result means nothing in that case, so null replaces it.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        text = nullptr;
    }
    std::string out = eng::FromJavaString(env, text);
    // No native method returns to Java here, which would release local references, so without
    // these deletes they would pile up on the attached thread.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    return out;
}
std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    const std::string all = StandInText("takeCalls");
    size_t start = 0;
    // Text of "a()\nb()" gives two entries. A final newline adds no empty entry, and empty text
    // gives an empty list.
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        calls.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return calls;
}

// Waits, at most five seconds of real time, until the Java side has queued a message.
bool WaitForMessage(eng::Host& host) {
    for (int i = 0; i < 5000 && host.Messages().Pending() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The count is read again after the loop, so a message queued during the last sleep still
    // counts. Nothing is drained here; delivery is left to the test.
    return host.Messages().Pending() > 0;
}

class JniHostTest : public test::GameTest {
protected:
    void SetUp() override {
        ASSERT_NE(Vm(), nullptr) << "the Java VM did not start";
        host = std::make_shared<eng::JniHost>(Vm());
        eng::SetHost(host);
        TakeCalls();
        // Puts the reply back to a completed video, since a test may have switched it to a closed
        // one.
        host->CallStatic("game.host.SdkBridge", "setVideoReply", {"onCompleteCallBack", "20"});
    }

    std::shared_ptr<eng::JniHost> host;
    eng::LogCapture log{true};
};

TEST_F(JniHostTest, CallsReachTheJavaBridgeByNameWithJavaStringsAndAnswer) {
    eng::HostObject bridge = host->NewObject(kSdkBridgeClass);
    ASSERT_TRUE(bridge);
    // Answers are staged as text under a key: the method's name for isIncludeAd and getLevelWin,
    // but the argument for getSwitchState. The text "-8" must come back as the int -8.
    host->CallStatic("game.host.SdkBridge", "setAnswer", {"isIncludeAd", "1"});
    host->CallStatic("game.host.SdkBridge", "setAnswer", {"pay_estimate", "1"});
    host->CallStatic("game.host.SdkBridge", "setAnswer", {"getLevelWin", "-8"});

    EXPECT_TRUE(host->CallBool(bridge, "isIncludeAd"));
    EXPECT_FALSE(host->CallBool(bridge, "isTestModel"));
    EXPECT_TRUE(host->CallBool(bridge, "getSwitchState", {"pay_estimate"}));
    EXPECT_FALSE(host->CallBool(bridge, "getSwitchState", {"incentive_ad_2"}));
    EXPECT_EQ(host->CallInt(bridge, "getLevelWin"), -8);
    host->Call(bridge, "showToast", {"再次点击返回退出游戏"});
    // The first character takes four bytes in UTF-8 but a surrogate pair in a Java string, and
    // JNI's modified UTF-8 spells it differently, so handing over the raw bytes would damage it.
    // The accent must stay a separate code point.
    host->Call(bridge, "UmEvent", {"\xF0\x9F\x98\x80 e\xCC\x81"});  // outside the BMP, and a combining accent
    // The lone C3 becomes one U+FFFD and the parenthesis after it survives. ED A0 80 encodes a
    // surrogate, which UTF-8 forbids, and becomes three, one per byte.
    host->Call(bridge, "UmEvent", {"bad \xC3( \xED\xA0\x80 end"});  // invalid UTF-8 arrives as U+FFFD

    // A field's object, passed back as an argument of its own class.
    eng::HostObject current = host->StaticObjectField("game.host.SdkBridge", "current", "game.host.SdkBridge");
    ASSERT_TRUE(current);
    host->CallStatic("game.host.SdkBridge", "takeBridge", {current, "x"});

    // One exact comparison checks the text, the order and that nothing else was recorded. The
    // setAnswer calls, the object's creation and the field read leave no entry.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{
                  "isIncludeAd()", "isTestModel()", "getSwitchState(pay_estimate)", "getSwitchState(incentive_ad_2)",
                  "getLevelWin()", "showToast(再次点击返回退出游戏)", "UmEvent(\xF0\x9F\x98\x80 e\xCC\x81)",
                  "UmEvent(bad \xEF\xBF\xBD( \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD end)", "takeBridge(true,x)"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JniHostTest, FailuresAnswerZeroLogAndLeaveTheBridgeWorking) {
    eng::HostObject bridge = host->NewObject(kSdkBridgeClass);
    ASSERT_TRUE(bridge);
    host->CallStatic("game.host.SdkBridge", "setAnswer", {"getLevelWin", "5"});
    // Every kind of answer is reduced to an int, a bool by conversion and an object by its id, so
    // one check for 0 covers them all.
    struct Case {
        const char* what;
        std::function<int()> call;
        const char* logged;
    };
    // The wrong answer kind fails as a missing method because a JNI lookup includes the return
    // type: isIncludeAd exists, but not as a method returning int.
    const std::vector<Case> cases = {
        {"a Java exception", [&] { return int{host->CallBool(bridge, "fails")}; }, "stand-in failure"},
        {"no such method", [&] { return host->CallInt(bridge, "getLevelLost"); }, "NoSuchMethodError"},
        {"wrong answer kind", [&] { return host->CallInt(bridge, "isIncludeAd"); }, "NoSuchMethodError"},
        {"no such class", [&] { return host->NewObject("game.host.Missing").id; }, "game.host.Missing"},
        {"no such field",
         [&] { return host->StaticObjectField("game.host.SdkBridge", "gone", "game.host.SdkBridge").id; },
         "NoSuchFieldError"},
        {"an unknown object", [&] { return host->CallInt(eng::HostObject{99}, "getLevelWin"); }, "does not know"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must log its own message, not pass on one left by the case before.
        log.Clear();
        EXPECT_EQ(c.call(), 0);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0]);
        // An exception left pending would spoil the next JNI call, which might have nothing to do
        // with the failure.
        EXPECT_FALSE(Env()->ExceptionCheck());
        EXPECT_EQ(host->CallInt(bridge, "getLevelWin"), 5) << "the next call works";
    }
}

TEST_F(JniHostTest, AVideoAnsweredOnAJavaThreadIsDeliveredOnTheMainThread) {
    eng::HostObject bridge = host->NewObject(kSdkBridgeClass);
    std::vector<eng::HostMessage> got;
    std::vector<std::thread::id> threads;
    // The vectors have no lock. That holds as long as the handler runs inside Drain on this
    // thread, which the checks below establish.
    host->Messages().SetDelivery([&](const eng::HostMessage& m) {
        got.push_back(m);
        threads.push_back(std::this_thread::get_id());
        return true;
    });
    host->Call(bridge, "showRewardVideoAd", {"revive"});
    EXPECT_TRUE(got.empty()) << "the answer comes later";
    ASSERT_TRUE(WaitForMessage(*host));
    EXPECT_TRUE(got.empty()) << "nothing is delivered until the main thread drains";
    EXPECT_EQ(host->Messages().Drain(), 1u);
    EXPECT_EQ(got, (std::vector<eng::HostMessage>{{"SDKInterFaceTool", "onCompleteCallBack", ""}}));
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(StandInText("videoThreads"), "main|ad-sdk-answer") << "asked on the main thread, answered on another";
}

// The whole path: the game's bridge over the JNI host, a screen asking for a video.
class JniGameTest : public JniHostTest {
protected:
    // Notes each callback in a list owned by the fixture, so the list can still be read after the
    // screen is destroyed. The pointer must be set before a callback arrives.
    class Screen : public eng::Cloneable<Screen>, public iCabkll {
    public:
        std::vector<std::string>* heard = nullptr;
        void onCloseCallBack() override { heard->push_back("close"); }
        void onCompleteCallBack() override { heard->push_back("complete"); }
    };

    void SetUp() override {
        // The base set-up comes first, so the JNI host is in place before components are
        // registered and the scene is loaded. The screen's node then needs the Canvas that the
        // scene creates.
        JniHostTest::SetUp();
        RegisterGameComponents();
        eng::Scenes::Register("Main", [](eng::Scene&) { eng::Node::CreateRect("Canvas"); });
        ASSERT_TRUE(eng::Scenes::Load("Main"));
        // Queued answers are delivered only while frames run, so a test must call RunFrames after
        // WaitForMessage before it looks at what was heard.
        app.AddInputHook([] { eng::TheHost().Messages().Drain(); });
        eng::Node* node = eng::Node::CreateRect("lives", eng::Node::FindGlobal("Canvas"));
        screen = node->AddComponent<Screen>();
        screen->heard = &heard;
    }
    static bool PanelUp() { return eng::Node::FindGlobal("Canvas/buyLoad") != nullptr; }

    eng::App app;
    Screen* screen = nullptr;
    std::vector<std::string> heard;
};

TEST_F(JniGameTest, ARewardedVideoCompletesOrClosesThroughTheJavaBridge) {
    SDKApiToolClass::Instance().initAdSDK();
    // The second call must not reach Java: the list at the end holds a single initSDK().
    SDKApiToolClass::Instance().initAdSDK();
    SDKApiToolClass::Instance().showRewardedAds("strength", screen);
    EXPECT_TRUE(PanelUp());
    ASSERT_TRUE(WaitForMessage(eng::TheHost()));
    app.RunFrames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"complete"});
    EXPECT_FALSE(PanelUp());

    // The second round skips SDKApiToolClass and asks through SDKInterFaceTool directly, with a
    // closed video as the answer.
    host->CallStatic("game.host.SdkBridge", "setVideoReply", {"onCloseCallBack", "20"});
    SDKInterFaceTool::showRewardVideoAd("preProp", screen);
    ASSERT_TRUE(WaitForMessage(eng::TheHost()));
    app.RunFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"complete", "close"}));
    EXPECT_FALSE(PanelUp());
    // The event is recorded once, between the two requests; the closed video adds none.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"initSDK()", "showRewardVideoAd(strength)", "UmEvent(event_1)",
                                        "showRewardVideoAd(preProp)"}));
}

TEST_F(JniGameTest, AnAnswerAfterTheScreenWasClosedGrantsNothingAndCrashesNothing) {
    SDKApiToolClass::Instance().initAdSDK();
    SDKApiToolClass::Instance().showRewardedAds("strength", screen);
    // The request is still out when its screen goes. The screen pointer must not be used after the
    // next frame, while heard belongs to the fixture and stays valid.
    eng::Destroy(screen->GetNode());
    app.RunFrames(1);  // the screen is freed
    ASSERT_TRUE(WaitForMessage(eng::TheHost()));
    app.RunFrames(2);
    EXPECT_TRUE(heard.empty());
    // The waiting panel has to come down even though no screen is left to hear the answer.
    EXPECT_FALSE(PanelUp());
}

}  // namespace
