/*
 * Exercises the bridge between the app and its platform host, using a host that does nothing and
 * one that plays answers from a JSON script. Calls return at once; a scripted reply is scheduled,
 * moved into the message queue by Update once simulated time reaches it, and handed to the
 * delivery callback by Drain. The tests therefore step Update and Drain separately to see where a
 * message is waiting. The last test feeds bad command lines and scripts to the host factory and
 * expects the silent host plus a log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/host/host_selection.h"
#include "engine/host/no_host.h"
#include "engine/host/scripted_host.h"
#include "engine/res/temp_tree.h"

namespace {

const std::string kScript = M3_SOURCE_ROOT "/tests/engine/host/fixtures/scripted_host.json";

// Collects what the app's delivery callback would hand to the scene.
struct Inbox {
    std::vector<eng::HostMessage> received;
    void Attach(eng::Host& host) {
        // The callback keeps a pointer to this Inbox, so the Inbox must stay in place while the
        // host can still drain. Returning true tells the queue that the message was taken.
        host.Messages().SetDelivery([this](const eng::HostMessage& m) {
            received.push_back(m);
            return true;
        });
    }
};

TEST(NoHost, AnswersFalseAndZeroAndNeverSendsAMessage) {
    // With no host set, TheHost still returns a usable object, which the cast below shows to be a
    // NoHost.
    eng::SetHost(nullptr);
    eng::Host& host = eng::TheHost();
    ASSERT_NE(dynamic_cast<eng::NoHost*>(&host), nullptr);
    Inbox inbox;
    inbox.Attach(host);

    const eng::HostObject bridge = host.NewObject("game.host.SdkBridge");
    EXPECT_FALSE(bridge);
    // The bridge is a null object here; calls on it must still be accepted and go nowhere.
    host.Call(bridge, "initSDK");
    host.Call(bridge, "showRewardVideoAd", {"revive"});
    for (const char* method : {"isIncludeAd", "isTestModel", "isReadyInterstitialAd", "isZeltro"}) {
        EXPECT_FALSE(host.CallBool(bridge, method)) << method;
    }
    EXPECT_FALSE(host.CallBool(bridge, "getSwitchState", {"incentive_ad_2"}));
    EXPECT_EQ(host.CallInt(bridge, "getLevelWin"), 0);
    const eng::HostObject activity =
        host.StaticObjectField("game.host.Player", "currentActivity", "android.app.Activity");
    EXPECT_FALSE(activity);
    host.CallStatic("game.host.ShareHelper", "sharePhoto", {activity, "Screenshot.png"});

    // 600 frames of 1/60 s make ten simulated seconds, enough for a late reply to the ad request
    // to show up if one had been scheduled.
    for (int frame = 0; frame < 600; ++frame) {
        host.Update(1.0 / 60);
        host.Messages().Drain();
    }
    EXPECT_TRUE(inbox.received.empty());
}

TEST(ScriptedHost, AnswersSwitchesAndFlagsFromItsScript) {
    eng::LogCapture log;
    // The unrelated --frames option comes first to show that the host choice is found anywhere in
    // the list. The word after "scripted" is the script's path.
    const std::vector<std::string> args = {"--frames", "3", "--host", "scripted", kScript};
    const std::shared_ptr<eng::Host> host = eng::CreateHostFromArgs(args);
    auto* scripted = dynamic_cast<eng::ScriptedHost*>(host.get());
    // On failure the last log line is printed, because the factory reports a bad script there and
    // not through its result.
    ASSERT_NE(scripted, nullptr) << (log.Lines().empty() ? "" : log.Lines().back());

    const eng::HostObject bridge = host->NewObject("game.host.SdkBridge");
    EXPECT_TRUE(bridge);
    EXPECT_TRUE(host->CallBool(bridge, "isIncludeAd"));
    EXPECT_TRUE(host->CallBool(bridge, "isTestModel"));
    EXPECT_FALSE(host->CallBool(bridge, "isReadyInterstitialAd"));
    EXPECT_FALSE(host->CallBool(bridge, "isZeltro"));  // not in the script
    EXPECT_TRUE(host->CallBool(bridge, "getSwitchState", {"incentive_ad_2"}));
    EXPECT_FALSE(host->CallBool(bridge, "getSwitchState", {"pay_estimate"}));
    EXPECT_FALSE(host->CallBool(bridge, "getSwitchState", {"no_such_switch"}));
    // A switch query without a switch name answers false, just like one for an unknown switch.
    EXPECT_FALSE(host->CallBool(bridge, "getSwitchState"));
    EXPECT_EQ(host->CallInt(bridge, "getLevelWin"), 8);
    // The same scripted answer serves both call types: true reads as 1 when asked for as an
    // integer.
    EXPECT_EQ(host->CallInt(bridge, "isTestModel"), 1);

    const eng::HostObject activity =
        host->StaticObjectField("game.host.Player", "currentActivity", "android.app.Activity");
    host->CallStatic("game.host.ShareHelper", "sharePhoto", {activity, "Screenshot.png"});
    // Calls are recorded in order, so the last entry is sharePhoto only as long as no other host
    // call comes in between.
    const eng::HostCall& share = scripted->Calls().back();
    EXPECT_EQ(share.className, "game.host.ShareHelper");
    EXPECT_EQ(std::get<eng::HostObject>(share.args[0]), activity);
    EXPECT_EQ(eng::DescribeHostCall(share),
              "game.host.ShareHelper.sharePhoto(<object " + std::to_string(activity.id) + ">, Screenshot.png)");
    EXPECT_TRUE(log.Contains("host (scripted): getSwitchState(incentive_ad_2) -> true"));
}

TEST(ScriptedHost, VideoOutcomeArrivesAfterItsDelayInSimulatedTime) {
    struct Case {
        const char* outcome;
        double delay;
    };
    for (const Case& c : {Case{"onCompleteCallBack", 2.0}, Case{"onCloseCallBack", 0.25}}) {
        // The script is built in memory, so that each case can set its own outcome and delay.
        const nlohmann::json doc = {
            {"replies",
             {{"showRewardVideoAd", {{"object", "SDKInterFaceTool"}, {"method", c.outcome}, {"delay", c.delay}}}}}};
        std::optional<eng::HostScript> script = eng::ParseHostScript(doc, "test");
        ASSERT_TRUE(script);
        eng::ScriptedHost host(std::move(*script));
        Inbox inbox;
        inbox.Attach(host);
        const eng::HostObject bridge = host.NewObject("game.host.SdkBridge");

        // Time is moved on before the request to prove that the delay counts from the call and not
        // from the host's creation. With a delay of 2.0 the reply is due at 2.5.
        host.Update(0.5);
        host.Call(bridge, "showRewardVideoAd", {"revive"});  // due at 0.5 + delay
        host.Messages().Drain();
        EXPECT_TRUE(inbox.received.empty()) << "never during the call itself";

        // Stops one millisecond short of the due time, at 2.499 for the 2.0 case.
        host.Update(c.delay - 0.001);
        host.Messages().Drain();
        EXPECT_TRUE(inbox.received.empty()) << c.outcome;

        // For the 2.0 case this request is made at 2.499 and falls due at 4.499, so it must not
        // come along with the first reply.
        host.Call(bridge, "showRewardVideoAd", {"strength"});  // a second request, answered later
        host.Update(0.001);
        // Update has moved the first reply into the queue, but delivery still waits for Drain.
        EXPECT_EQ(host.Messages().Pending(), 1u);
        EXPECT_TRUE(inbox.received.empty()) << "only when the app drains";
        host.Messages().Drain();
        ASSERT_EQ(inbox.received.size(), 1u) << c.outcome;
        EXPECT_EQ(inbox.received[0], (eng::HostMessage{"SDKInterFaceTool", c.outcome, ""}));

        // For the 2.0 case this goes from 2.5 to 4.5, past the second due time of 4.499.
        host.Update(c.delay);
        host.Messages().Drain();
        EXPECT_EQ(inbox.received.size(), 2u);
        EXPECT_EQ(host.ScheduledReplies(), 0u);
    }
}

// Replies are sorted by due time and not by call order. The calls run slow, fast, now, fast with
// due times 1.0, 0.2, 0 and 0.2; a reply without a delay is due at once.
TEST(ScriptedHost, RepliesDueInOneFrameArriveInDueOrder) {
    const nlohmann::json doc = {{"replies",
                                 {{"slow", {{"object", "A"}, {"method", "slow"}, {"delay", 1.0}}},
                                  {"fast", {{"object", "A"}, {"method", "fast"}, {"delay", 0.2}}},
                                  {"now", {{"object", "A"}, {"method", "now"}}}}}};
    eng::ScriptedHost host(*eng::ParseHostScript(doc, "test"));
    Inbox inbox;
    inbox.Attach(host);
    host.CallStatic("X", "slow");
    host.CallStatic("X", "fast");
    host.CallStatic("X", "now");
    host.CallStatic("X", "fast");
    // The single step passes every due time, so the order can't come from separate frames.
    host.Update(5.0);  // one long frame
    host.Messages().Drain();
    std::vector<std::string> order;
    for (const eng::HostMessage& m : inbox.received) order.push_back(m.method);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "fast", "fast", "slow"}));
}

TEST(HostSelection, BadChoicesFallBackToNoHostWithALogLine) {
    test::TempTree tree;
    const std::string dir = tree.Root().string();
    // Writes a script and returns its path, which lets the table below create its files while it
    // is being built. They last until the tree goes out of scope.
    auto write = [&](const std::string& name, const std::string& text) { return tree.Write(name, text).string(); };
    struct Case {
        std::vector<std::string> args;
        // Part of the expected log line, not the whole of it.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {{"--host"}, "--host needs a value"},
        {{"--host", "scripted"}, "needs a script file"},
        {{"--host", "scripted", "--frames", "3"}, "needs a script file"},
        {{"--host", "jni"}, "unknown host \"jni\""},
        {{"--host", "scripted", dir + "/m3_no_such_script.json"}, "cannot be opened"},
        {{"--host", "scripted", write("bad.json", "{\"answers\": ")}, "bad JSON"},
        {{"--host", "scripted", write("deep.json", std::string(100, '[') + std::string(100, ']'))},
         "nested deeper than 64 levels"},
        {{"--host", "scripted", dir}, "is a folder"},
        {{"--host", "scripted", write("escape.json", "{\"answers\": {\"\\u001b[2J\": \"x\"}}")},
         "\"answers.\\x1b[2J\" must be"},
        {{"--host", "scripted", write("key.json", "{\"answer\": {}}")}, "\"answer\" is not a known key"},
        {{"--host", "scripted", write("type.json", "{\"answers\": {\"isTestModel\": \"yes\"}}")},
         "\"answers.isTestModel\" must be true, false or an integer"},
        {{"--host", "scripted", write("reply.json", "{\"replies\": {\"showRewardVideoAd\": {\"object\": \"S\"}}}")},
         "\"replies.showRewardVideoAd.method\" is missing"},
        {{"--host", "scripted",
          write("delay.json", "{\"replies\": {\"v\": {\"object\": \"S\", \"method\": \"m\", \"delay\": -1}}}")},
         "\"replies.v.delay\" must be a number"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a line from an earlier case from satisfying this one.
        eng::LogCapture log;
        const std::shared_ptr<eng::Host> host = eng::CreateHostFromArgs(c.args);
        // The factory hands back a working NoHost and not null, so callers can go on after a bad
        // choice.
        EXPECT_NE(dynamic_cast<eng::NoHost*>(host.get()), nullptr) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged << " / " << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
    // Giving no --host and asking for "none" are both ordinary choices, so neither may log
    // anything.
    eng::LogCapture quiet;
    EXPECT_NE(dynamic_cast<eng::NoHost*>(eng::CreateHostFromArgs({}).get()), nullptr);
    EXPECT_NE(dynamic_cast<eng::NoHost*>(eng::CreateHostFromArgs(std::vector<std::string>{"--host", "none"}).get()),
              nullptr);
    EXPECT_TRUE(quiet.Lines().empty());
}

}  // namespace
