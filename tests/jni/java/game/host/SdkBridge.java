package game.host;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// A stand-in for the Android host's SDK bridge, for the embedded-VM test: it
// records every call, answers from a table the test fills, and answers a
// rewarded video from a thread of its own after a delay, as an ad SDK does.
public class SdkBridge {
    public static SdkBridge current;

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Integer> answers = new HashMap<>();
    private static String videoReply = "onCompleteCallBack";
    private static long videoDelayMillis = 50;
    private static String videoThread = "";
    private static String videoCaller = "";

    // Bound by the game when it loads this class.
    static native void nativeSendMessage(String object, String method, String payload);

    public SdkBridge() {
        current = this;
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }

    private static synchronized int answer(String key) {
        Integer value = answers.get(key);
        return value == null ? 0 : value;
    }

    // --- for the test ---------------------------------------------------------------
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static synchronized void setAnswer(String key, String value) {
        answers.put(key, Integer.parseInt(value));
    }

    public static synchronized void setVideoReply(String method, String delayMillis) {
        videoReply = method;
        videoDelayMillis = Long.parseLong(delayMillis);
    }

    public static synchronized String videoThreads() {
        return videoCaller + "|" + videoThread;
    }

    public static void takeBridge(SdkBridge bridge, String text) {
        record("takeBridge(" + (bridge == current) + "," + text + ")");
    }

    public boolean fails() {
        throw new IllegalStateException("stand-in failure");
    }

    // --- the bridge calls ---------------------------------------------------------------
    public void initSDK() { record("initSDK()"); }

    public void showRewardVideoAd(String scene) {
        record("showRewardVideoAd(" + scene + ")");
        final String reply;
        final long delay;
        synchronized (SdkBridge.class) {
            reply = videoReply;
            delay = videoDelayMillis;
            videoCaller = Thread.currentThread().getName();
        }
        if (reply.isEmpty()) return;
        Thread answer = new Thread(() -> {
            try {
                Thread.sleep(delay);
            } catch (InterruptedException e) {
                return;
            }
            synchronized (SdkBridge.class) {
                videoThread = Thread.currentThread().getName();
            }
            nativeSendMessage("SDKInterFaceTool", reply, "");
        }, "ad-sdk-answer");
        answer.setDaemon(true);
        answer.start();
    }

    public boolean isReadyInterstitialAd() { record("isReadyInterstitialAd()"); return answer("isReadyInterstitialAd") != 0; }
    public void loadInterstitialAd() { record("loadInterstitialAd()"); }
    public void showInterstitialAd(String scene) { record("showInterstitialAd(" + scene + ")"); }
    public int getLevelWin() { record("getLevelWin()"); return answer("getLevelWin"); }
    public boolean isIncludeAd() { record("isIncludeAd()"); return answer("isIncludeAd") != 0; }
    public boolean getSwitchState(String name) { record("getSwitchState(" + name + ")"); return answer(name) != 0; }
    public boolean isTestModel() { record("isTestModel()"); return answer("isTestModel") != 0; }
    public void showToast(String text) { record("showToast(" + text + ")"); }
    public void exitGame() { record("exitGame()"); }
    public void showUserCenter() { record("showUserCenter()"); }
    public boolean isZeltro() { record("isZeltro()"); return answer("isZeltro") != 0; }
    public void goToZeltro() { record("goToZeltro()"); }
    public void UmEvent(String name) { record("UmEvent(" + name + ")"); }
    public void UMStartLevel(String level) { record("UMStartLevel(" + level + ")"); }
    public void UMFinishLevel(String level) { record("UMFinishLevel(" + level + ")"); }
    public void UMFailLevel(String level) { record("UMFailLevel(" + level + ")"); }
    public void onUnlockLevel(String level) { record("onUnlockLevel(" + level + ")"); }
}
