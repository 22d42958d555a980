package com.lanternfish.gameengine;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The host class as the bridge test sees it: records every call with its arguments and
 * answers what the test told it to. Non-ASCII characters are recorded as backslash-u{hex} code
 * points, so the native side can check conversions without trusting its own decoder.
 *
 * "isAppInstalled" is left out on purpose: the bridge must fall back when a method is missing.
 */
public class CommonFunction {
    private static volatile CommonFunction instance = new CommonFunction();
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new ConcurrentHashMap<>();

    public static CommonFunction getInstance() {
        return instance;
    }

    // --- controls used by the test ----------------------------------------------------------

    /** Loads the game library from Java code, as the desktop host does. */
    public static void loadLibrary(String path) {
        System.load(path);
    }

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        instance = new CommonFunction();
    }

    /** With false, getInstance() answers null: the host singleton is missing. */
    public static void setPresent(boolean present) {
        instance = present ? new CommonFunction() : null;
    }

    /**
     * What `method` answers next: "true"/"false", a decimal number, "null", "!throw" (the
     * method throws), or text: space-separated words, concatenated, where a word "U+hex" stands
     * for that code point ("U+3053 U+1F600").
     */
    public static void answer(String method, String value) {
        answers.put(method, value);
    }

    /** Every call recorded since the last take, one per line. */
    public static synchronized String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

    /** Calls one of the natives the bridge registered. */
    public static void fire(String nativeName, String key, String value) {
        switch (nativeName) {
            case "onCommonCallback": onCommonCallback(decode(key), decode(value)); break;
            case "onAdsInterstitialReady": onAdsInterstitialReady(); break;
            case "onAdsInterstitialStarted": onAdsInterstitialStarted(); break;
            case "onAdsInterstitialReward": onAdsInterstitialReward(); break;
            case "onAdsInterstitialClosed": onAdsInterstitialClosed(); break;
            case "onAdsInterstitialFailed": onAdsInterstitialFailed(); break;
            case "onAdsVideoReady": onAdsVideoReady(); break;
            case "onAdsVideoStarted": onAdsVideoStarted(); break;
            case "onAdsVideoReward": onAdsVideoReward(); break;
            case "onAdsVideoClosed": onAdsVideoClosed(); break;
            case "onAdsVideoFailed": onAdsVideoFailed(); break;
            case "onClickYes": onClickYes(); break;
            case "onClickNo": onClickNo(); break;
            default: throw new IllegalArgumentException(nativeName);
        }
    }

    // Space-separated words, concatenated; a word "U+hex" stands for that code point.
    private static String decode(String text) {
        if (text == null || text.equals("null")) return null;
        StringBuilder out = new StringBuilder();
        for (String word : text.split(" ")) {
            if (word.startsWith("U+")) out.appendCodePoint(Integer.parseInt(word.substring(2), 16));
            else out.append(word);
        }
        return out.toString();
    }

    private static String escape(String text) {
        if (text == null) return "null";
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(cp -> {
            if (cp >= 0x20 && cp < 0x7f) out.append((char) cp);
            else out.append(String.format("\\u{%X}", cp));
        });
        return out.toString();
    }

    private static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append('|');
            line.append(args[i] instanceof String ? escape((String) args[i]) : String.valueOf(args[i]));
        }
        calls.add(line.append(')').toString());
    }

    private static String answerFor(String method, String fallback) {
        String value = answers.getOrDefault(method, fallback);
        if (value.equals("!throw")) throw new IllegalStateException(method + " told to throw");
        return value;
    }

    private static boolean answerBool(String method, boolean fallback) {
        return Boolean.parseBoolean(answerFor(method, Boolean.toString(fallback)));
    }

    private static String answerString(String method) {
        return decode(answerFor(method, ""));
    }

    // --- the host methods ------------------------------------------------------------------

    public void setAppSession(boolean active) { record("setAppSession", active); }
    public boolean getAppSession() { record("getAppSession"); return answerBool("getAppSession", false); }
    public String getPackageName() { record("getPackageName"); return answerString("getPackageName"); }
    public String getPackageVersion() { record("getPackageVersion"); return answerString("getPackageVersion"); }
    public String getOSVersion() { record("getOSVersion"); return answerString("getOSVersion"); }
    public String getModelName() { record("getModelName"); return answerString("getModelName"); }
    public String getRegion() { record("getRegion"); return answerString("getRegion"); }
    public long getCurrentTime() { record("getCurrentTime"); return Long.parseLong(answerFor("getCurrentTime", "0")); }
    public boolean isTablet() { record("isTablet"); return answerBool("isTablet", false); }
    public void initLoadingIndicator() { record("initLoadingIndicator"); }
    public void showLoadingIndicator(String text) { record("showLoadingIndicator", text); }
    public void hideLoadingIndicator() { record("hideLoadingIndicator"); }
    public boolean isGoogleApiAvailable() { record("isGoogleApiAvailable"); return answerBool("isGoogleApiAvailable", false); }
    public boolean isChinaRelease() { record("isChinaRelease"); return answerBool("isChinaRelease", false); }
    public boolean checkNotificationsPermission() {
        record("checkNotificationsPermission");
        return answerBool("checkNotificationsPermission", false);
    }
    public boolean registerNotifications() { record("registerNotifications"); return answerBool("registerNotifications", false); }
    public void unregisterNotifications() { record("unregisterNotifications"); }
    public void scheduleNotification(String text, String identifier, int minutes, int seconds, boolean repeat, int repeatMinutes) {
        record("scheduleNotification", text, identifier, minutes, seconds, repeat, repeatMinutes);
    }
    public boolean isNotificationScheduled(String identifier) {
        record("isNotificationScheduled", identifier);
        return answerBool("isNotificationScheduled", false);
    }
    public String getScheduledNotifications() { record("getScheduledNotifications"); return answerString("getScheduledNotifications"); }
    public void cancelNotification(String identifier) { record("cancelNotification", identifier); }
    public void cancelAllNotifications() { record("cancelAllNotifications"); }
    public void initGameShare() { record("initGameShare"); }
    public void setGameShareInfo(String title, String text, String address, String image) {
        record("setGameShareInfo", title, text, address, image);
    }
    public void showGameShare() { record("showGameShare"); }
    public void showGameShareMail(String address, String subject, String body) { record("showGameShareMail", address, subject, body); }
    public void pauseAdsLoading() { record("pauseAdsLoading"); }
    public void resumeAdsLoading() { record("resumeAdsLoading"); }
    public void showDialogAds(String title, String message, String cancel, String confirm, String link) {
        record("showDialogAds", title, message, cancel, confirm, link);
    }
    public void initUnion(String applicationId) { record("initUnion", applicationId); }
    public void createUnionBanner(int number, String unitId, float a, float b, float c, float d, float e, float f, float g, float h) {
        record("createUnionBanner", number, unitId, a, b, c, d, e, f, g, h);
    }
    public void showUnionBanner(int number) { record("showUnionBanner", number); }
    public void hideUnionBanner(int number) { record("hideUnionBanner", number); }
    public void createUnionInterstitial(String unitId, boolean flag) { record("createUnionInterstitial", unitId, flag); }
    public void createUnionInterstitialVideo(String unitId) { record("createUnionInterstitialVideo", unitId); }
    public boolean isUnionInterstitialReady() { record("isUnionInterstitialReady"); return answerBool("isUnionInterstitialReady", false); }
    public void showUnionInterstitial(boolean flag) { record("showUnionInterstitial", flag); }
    public void createUnionVideo(String unitId) { record("createUnionVideo", unitId); }
    public boolean isUnionVideoReady() { record("isUnionVideoReady"); return answerBool("isUnionVideoReady", false); }
    public void showUnionVideo() { record("showUnionVideo"); }
    public void showWebSite(String address) { record("showWebSite", address); }
    public void showYNDialog(String title, String message, String first, String second) {
        record("showYNDialog", title, message, first, second);
    }
    public void openOtherApp(String packageName) { record("openOtherApp", packageName); }

    // --- natives the bridge registers ------------------------------------------------------

    public static native void onCommonCallback(String key, String value);
    public static native void onAdsInterstitialReady();
    public static native void onAdsInterstitialStarted();
    public static native void onAdsInterstitialReward();
    public static native void onAdsInterstitialClosed();
    public static native void onAdsInterstitialFailed();
    public static native void onAdsVideoReady();
    public static native void onAdsVideoStarted();
    public static native void onAdsVideoReward();
    public static native void onAdsVideoClosed();
    public static native void onAdsVideoFailed();
    public static native void onClickYes();
    public static native void onClickNo();
}
