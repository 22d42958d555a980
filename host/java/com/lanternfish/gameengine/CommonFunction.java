package com.lanternfish.gameengine;

import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.time.LocalDateTime;

/**
 * The desktop host's companion class: what the game asks of its host application (device
 * facts, dialogs, local notifications, sharing, the loading indicator, the ad network),
 * provided for a desktop. The game reaches the singleton through getInstance() and calls the
 * instance methods on its main thread; the host answers through the natives below, always
 * from the main thread (see MainThread).
 */
public class CommonFunction {
    private static final CommonFunction instance = new CommonFunction();

    private final HostOverlay overlay = new HostOverlay();
    private final LocalNotifications notifications = new LocalNotifications();
    private final SimulatedAdNetwork ads = new SimulatedAdNetwork(overlay, new SimulatedAdNetwork.Events() {
        public void ready() { deliver(CommonFunction::onAdsVideoReady); }
        public void started() { deliver(CommonFunction::onAdsVideoStarted); }
        public void reward() { deliver(CommonFunction::onAdsVideoReward); }
        public void closed() { deliver(CommonFunction::onAdsVideoClosed); }
        public void failed() { deliver(CommonFunction::onAdsVideoFailed); }
    }, new SimulatedAdNetwork.Events() {
        public void ready() { deliver(CommonFunction::onAdsInterstitialReady); }
        public void started() { deliver(CommonFunction::onAdsInterstitialStarted); }
        public void reward() { deliver(CommonFunction::onAdsInterstitialReward); }
        public void closed() { deliver(CommonFunction::onAdsInterstitialClosed); }
        public void failed() { deliver(CommonFunction::onAdsInterstitialFailed); }
    });

    private volatile boolean appSession = true;
    private volatile int frameWidth = 720;
    private volatile int frameHeight = 1280;
    private HostOverlay.Layer loading;
    private String shareTitle = "";
    private String shareText = "";
    private String shareAddress = "";
    private String shareImage = "";

    public static CommonFunction getInstance() {
        return instance;
    }

    // --- for the launcher -------------------------------------------------------------------

    HostOverlay overlay() {
        return overlay;
    }

    void setFrameSize(int width, int height) {
        frameWidth = width;
        frameHeight = height;
        overlay.setFrame(width, height);
    }

    /** Runs a native on the main thread, at the next drain; a host never fails on one. */
    private static void deliver(Runnable nativeCall) {
        MainThread.post(() -> {
            try {
                nativeCall.run();
            } catch (UnsatisfiedLinkError e) {
                HostLog.line("native not registered: " + e.getMessage());
            }
        });
    }

    // --- session and device facts -----------------------------------------------------------

    public void setAppSession(boolean active) {
        appSession = active;
    }

    public boolean getAppSession() {
        return appSession;
    }

    public String getPackageName() {
        return HostSettings.text("packageName", "com.lanternfish.velvetnote");
    }

    public String getPackageVersion() {
        return HostSettings.text("packageVersion", "1.0.0");
    }

    public String getOSVersion() {
        return DeviceFacts.osVersion();
    }

    public String getModelName() {
        return DeviceFacts.modelName();
    }

    /** The two-letter region of the locale ("JP"); the bridge turns it into a number. */
    public String getRegion() {
        return DeviceFacts.region();
    }

    /** Epoch seconds. */
    public long getCurrentTime() {
        return System.currentTimeMillis() / 1000;
    }

    /** A desktop has no other apps of the maker installed. */
    public boolean isAppInstalled(String packageName) {
        return false;
    }

    /** Frames squarer than 2:3 (height / width below 1.5) are tablets. */
    public boolean isTablet() {
        return frameWidth > 0 && (double) frameHeight / frameWidth < 1.5;
    }

    // --- loading indicator ------------------------------------------------------------------

    public void initLoadingIndicator() {
        HostLog.line("loading indicator ready");
    }

    public void showLoadingIndicator(String text) {
        if (loading != null) overlay.remove(loading);
        followGameLanguage();
        loading = new HostOverlay.LoadingLayer(text == null || text.isEmpty() ? HostTexts.text("loading") : text);
        overlay.push(loading);
    }

    public void hideLoadingIndicator() {
        if (loading == null) return;
        overlay.remove(loading);
        loading = null;
    }

    public boolean isGoogleApiAvailable() {
        return false;
    }

    public boolean isChinaRelease() {
        return HostSettings.flag("chinaRelease", false);
    }

    // --- local notifications ----------------------------------------------------------------

    public boolean checkNotificationsPermission() {
        return HostSettings.flag("notifications.permission", true);
    }

    public boolean registerNotifications() {
        return checkNotificationsPermission();
    }

    public void unregisterNotifications() {
        HostLog.line("notifications unregistered");
    }

    public void scheduleNotification(String text, String identifier, int minutes, int seconds, boolean repeat,
                                     int repeatMinutes) {
        notifications.schedule(text, identifier, minutes, seconds, repeat, repeatMinutes);
    }

    public boolean isNotificationScheduled(String identifier) {
        return notifications.isScheduled(identifier);
    }

    public String getScheduledNotifications() {
        return notifications.list();
    }

    public void cancelNotification(String identifier) {
        notifications.cancel(identifier);
    }

    public void cancelAllNotifications() {
        notifications.cancelAll();
    }

    // --- sharing ----------------------------------------------------------------------------

    public void initGameShare() {
        HostLog.line("sharing ready");
    }

    public void setGameShareInfo(String title, String text, String address, String image) {
        shareTitle = title == null ? "" : title;
        shareText = text == null ? "" : text;
        shareAddress = address == null ? "" : address;
        shareImage = image == null ? "" : image;
    }

    /**
     * A desktop shares by saving: a shared capture goes to the pictures folder and a notice
     * says where; a share without a picture shows its text and address to copy.
     */
    public void showGameShare() {
        HostLog.line("share \"" + shareTitle + "\": " + shareText.replace('\n', ' ') + " " + shareAddress
                + (shareImage.isEmpty() ? "" : " [" + shareImage + "]"));
        followGameLanguage();
        Path image = shareImage.isEmpty() ? null : Paths.get(shareImage);
        if (image != null && image.isAbsolute()) {
            Path saved = DesktopSharing.savePicture(image, DesktopSharing.picturesFolder(), LocalDateTime.now());
            if (saved != null) {
                HostLog.line("shared picture saved as " + saved);
                showNotice(HostTexts.text("share.saved"), String.format(HostTexts.text("share.savedTo"), saved));
            } else {
                showNotice(HostTexts.text("share.notSaved"), shareText);
            }
        } else {
            showNotice(shareTitle, shareText + (shareAddress.isEmpty() ? "" : "\n" + shareAddress));
        }
        deliver(() -> onCommonCallback("GameShare", "1"));
    }

    /** Opens the mail program; without one the address and subject are shown to copy. */
    public void showGameShareMail(String address, String subject, String body) {
        HostLog.line("mail to " + address + ": " + subject);
        String mailto = "mailto:" + (address == null ? "" : address) + "?subject=" + encode(subject) + "&body="
                + encode(body);
        if (!DesktopOpener.open(mailto)) {
            followGameLanguage();
            showNotice(HostTexts.text("address.open"), (address == null ? "" : address) + "\n" + (subject == null ? "" : subject));
        }
    }

    /** Web and mail addresses open on the desktop; otherwise a notice shows the address. */
    private void openOrShow(String address) {
        if (DesktopOpener.open(address)) return;
        followGameLanguage();
        showNotice(HostTexts.text("address.open"), address);
    }

    /** A notice over the game with one button that closes it. */
    private void showNotice(String title, String message) {
        final HostOverlay.Layer[] layer = new HostOverlay.Layer[1];
        layer[0] = new HostOverlay.DialogLayer(title == null ? "" : title, message == null ? "" : message,
                new String[] {HostTexts.text("ok"), ""}, new Runnable[] {() -> overlay.remove(layer[0]), () -> {}});
        overlay.push(layer[0]);
    }

    /** The host's own texts follow the language the game shows (read on the main thread). */
    private static void followGameLanguage() {
        try {
            HostTexts.useLanguage(DesktopEngine.gameLanguage());
        } catch (UnsatisfiedLinkError e) {
            // A host without the game library (its own tests) keeps the language it was given.
        }
    }

    private static String encode(String text) {
        return URLEncoder.encode(text == null ? "" : text, StandardCharsets.UTF_8).replace("+", "%20");
    }

    // --- ads --------------------------------------------------------------------------------

    public void pauseAdsLoading() {
        ads.pauseLoading();
    }

    public void resumeAdsLoading() {
        ads.resumeLoading();
    }

    /** An alert with a link: the confirm button opens it. */
    public void showDialogAds(String title, String message, String cancelText, String confirmText, String link) {
        final HostOverlay.Layer[] layer = new HostOverlay.Layer[1];
        layer[0] = new HostOverlay.DialogLayer(title, message,
                new String[] {confirmText == null ? HostTexts.text("ok") : confirmText,
                              cancelText == null ? HostTexts.text("cancel") : cancelText},
                new Runnable[] {
                    () -> {
                        overlay.remove(layer[0]);
                        if (link != null && !link.isEmpty()) openOrShow(link);
                    },
                    () -> overlay.remove(layer[0])});
        overlay.push(layer[0]);
    }

    public void initUnion(String applicationId) {
        ads.init(applicationId);
    }

    public void createUnionBanner(int number, String unitId, float a, float b, float c, float d, float e, float f,
                                  float g, float h) {
        HostLog.line("banner " + number + " (" + unitId + ") not shown on the desktop");
    }

    public void showUnionBanner(int number) {}

    public void hideUnionBanner(int number) {}

    public void createUnionInterstitial(String unitId, boolean flag) {
        ads.interstitial.load(unitId);
    }

    public void createUnionInterstitialVideo(String unitId) {
        ads.interstitial.load(unitId);
    }

    public boolean isUnionInterstitialReady() {
        return ads.interstitial.isReady();
    }

    public void showUnionInterstitial(boolean flag) {
        followGameLanguage();
        ads.interstitial.show();
    }

    public void createUnionVideo(String unitId) {
        ads.video.load(unitId);
    }

    public boolean isUnionVideoReady() {
        return ads.video.isReady();
    }

    public void showUnionVideo() {
        followGameLanguage();
        ads.video.show();
    }

    // --- dialogs and the rest ---------------------------------------------------------------

    public void showWebSite(String address) {
        HostLog.line("web site " + address);
        openOrShow(address);
    }

    /** A yes/no dialog over the game; the first button answers yes, the second no. */
    public void showYNDialog(String title, String message, String firstButton, String secondButton) {
        final HostOverlay.Layer[] layer = new HostOverlay.Layer[1];
        layer[0] = new HostOverlay.DialogLayer(title, message,
                new String[] {firstButton == null ? "" : firstButton, secondButton == null ? "" : secondButton},
                new Runnable[] {
                    () -> {
                        overlay.remove(layer[0]);
                        HostLog.line("dialog answered: " + firstButton);
                        deliver(CommonFunction::onClickYes);
                    },
                    () -> {
                        overlay.remove(layer[0]);
                        HostLog.line("dialog answered: " + secondButton);
                        deliver(CommonFunction::onClickNo);
                    }});
        overlay.push(layer[0]);
    }

    public void openOtherApp(String packageName) {
        HostLog.line("no other app to open on the desktop: " + packageName);
    }

    // --- natives, registered by the game's library ------------------------------------------

    static native void onCommonCallback(String key, String value);
    static native void onAdsInterstitialReady();
    static native void onAdsInterstitialStarted();
    static native void onAdsInterstitialReward();
    static native void onAdsInterstitialClosed();
    static native void onAdsInterstitialFailed();
    static native void onAdsVideoReady();
    static native void onAdsVideoStarted();
    static native void onAdsVideoReward();
    static native void onAdsVideoClosed();
    static native void onAdsVideoFailed();
    static native void onClickYes();
    static native void onClickNo();
}
