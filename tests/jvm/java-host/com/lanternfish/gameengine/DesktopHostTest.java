package com.lanternfish.gameengine;

import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.function.BooleanSupplier;

/**
 * The desktop host's own pieces that need no game library: the region taken from the
 * locale, the notification timers, and the dialog's line wrapping. A plain main so CTest can
 * run it with the JDK alone; exits 1 when a check fails.
 */
public final class DesktopHostTest {
    private static int failures;

    public static void main(String[] args) throws Exception {
        hostMethodsHaveTheSignaturesTheGameCalls();
        regionComesFromTheLocale();
        notificationsFireAsScheduled();
        dialogTextWrapsInsideThePanel();
        longButtonLabelsAreSetSmallerToFit();
        dialogLeavesOutAButtonWithoutLabel();
        onlyMailAndWebAddressesAreOpened();
        aSharedPictureIsSavedUnderAFreeName();
        hostTextsFollowTheGameLanguage();
        System.out.println(failures == 0 ? "DesktopHostTest: all checks passed" : "DesktopHostTest: " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void check(boolean condition, String what) {
        if (condition) return;
        failures++;
        System.out.println("FAILED: " + what);
    }

    /** Waits up to five seconds for {@code condition}. */
    private static boolean eventually(BooleanSupplier condition) throws InterruptedException {
        for (int i = 0; i < 500; i++) {
            if (condition.getAsBoolean()) return true;
            Thread.sleep(10);
        }
        return condition.getAsBoolean();
    }

    // The names and JNI signatures the game's library looks up; a mismatch would silently
    // turn a host call into its fallback.
    private static final String[][] HOST_METHODS = {
        {"setAppSession", "(Z)V"}, {"getAppSession", "()Z"}, {"getPackageName", "()Ljava/lang/String;"},
        {"getPackageVersion", "()Ljava/lang/String;"}, {"getOSVersion", "()Ljava/lang/String;"},
        {"getModelName", "()Ljava/lang/String;"}, {"getRegion", "()Ljava/lang/String;"}, {"getCurrentTime", "()J"},
        {"isAppInstalled", "(Ljava/lang/String;)Z"}, {"isTablet", "()Z"}, {"initLoadingIndicator", "()V"},
        {"showLoadingIndicator", "(Ljava/lang/String;)V"}, {"hideLoadingIndicator", "()V"},
        {"isGoogleApiAvailable", "()Z"}, {"isChinaRelease", "()Z"}, {"checkNotificationsPermission", "()Z"},
        {"registerNotifications", "()Z"}, {"unregisterNotifications", "()V"},
        {"scheduleNotification", "(Ljava/lang/String;Ljava/lang/String;IIZI)V"},
        {"isNotificationScheduled", "(Ljava/lang/String;)Z"}, {"getScheduledNotifications", "()Ljava/lang/String;"},
        {"cancelNotification", "(Ljava/lang/String;)V"}, {"cancelAllNotifications", "()V"}, {"initGameShare", "()V"},
        {"setGameShareInfo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"showGameShare", "()V"}, {"showGameShareMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"pauseAdsLoading", "()V"}, {"resumeAdsLoading", "()V"},
        {"showDialogAds", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"initUnion", "(Ljava/lang/String;)V"}, {"createUnionBanner", "(ILjava/lang/String;FFFFFFFF)V"},
        {"showUnionBanner", "(I)V"}, {"hideUnionBanner", "(I)V"}, {"createUnionInterstitial", "(Ljava/lang/String;Z)V"},
        {"createUnionInterstitialVideo", "(Ljava/lang/String;)V"}, {"isUnionInterstitialReady", "()Z"},
        {"showUnionInterstitial", "(Z)V"}, {"createUnionVideo", "(Ljava/lang/String;)V"}, {"isUnionVideoReady", "()Z"},
        {"showUnionVideo", "()V"}, {"showWebSite", "(Ljava/lang/String;)V"},
        {"showYNDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"openOtherApp", "(Ljava/lang/String;)V"}};
    private static final String[][] NATIVES = {
        {"onCommonCallback", "(Ljava/lang/String;Ljava/lang/String;)V"}, {"onAdsInterstitialReady", "()V"},
        {"onAdsInterstitialStarted", "()V"}, {"onAdsInterstitialReward", "()V"}, {"onAdsInterstitialClosed", "()V"},
        {"onAdsInterstitialFailed", "()V"}, {"onAdsVideoReady", "()V"}, {"onAdsVideoStarted", "()V"},
        {"onAdsVideoReward", "()V"}, {"onAdsVideoClosed", "()V"}, {"onAdsVideoFailed", "()V"}, {"onClickYes", "()V"},
        {"onClickNo", "()V"}};

    private static String descriptor(Class<?> type) {
        if (type == void.class) return "V";
        if (type == boolean.class) return "Z";
        if (type == int.class) return "I";
        if (type == long.class) return "J";
        if (type == float.class) return "F";
        return "L" + type.getName().replace('.', '/') + ";";
    }

    private static List<String> signaturesOf(String name, boolean wantStatic, boolean wantNative) {
        List<String> found = new ArrayList<>();
        for (Method m : CommonFunction.class.getDeclaredMethods()) {
            int mod = m.getModifiers();
            if (!m.getName().equals(name) || Modifier.isStatic(mod) != wantStatic || Modifier.isNative(mod) != wantNative) continue;
            StringBuilder sig = new StringBuilder("(");
            for (Class<?> p : m.getParameterTypes()) sig.append(descriptor(p));
            found.add(sig.append(')').append(descriptor(m.getReturnType())).toString());
        }
        return found;
    }

    static void hostMethodsHaveTheSignaturesTheGameCalls() throws Exception {
        for (String[] m : HOST_METHODS) {
            check(signaturesOf(m[0], false, false).contains(m[1]), "host method " + m[0] + m[1]);
        }
        for (String[] n : NATIVES) check(signaturesOf(n[0], true, true).contains(n[1]), "native " + n[0] + n[1]);
        Method getInstance = CommonFunction.class.getMethod("getInstance");
        check(Modifier.isStatic(getInstance.getModifiers()) && getInstance.getReturnType() == CommonFunction.class
                && getInstance.invoke(null) != null, "static getInstance() answers the host singleton");
    }

    static void regionComesFromTheLocale() {
        String[][] cases = {
            {"ja_JP.UTF-8", "JP"}, {"zh_CN.GB2312", "CN"}, {"zh-TW", "TW"}, {"en_US@euro", "US"},
            {"de_de", "DE"}, {"C.UTF-8", ""}, {"ja", ""}, {"", ""}};
        for (String[] c : cases) check(DeviceFacts.regionOf(c[0]).equals(c[1]), "region of \"" + c[0] + "\"");
    }

    static void notificationsFireAsScheduled() throws InterruptedException {
        Map<String, Integer> fired = new ConcurrentHashMap<>();
        // One game minute is 10 ms here.
        LocalNotifications notifications = new LocalNotifications(6000, (id, text) -> fired.merge(id + ":" + text, 1, Integer::sum));
        notifications.schedule("first", "DAY_1", 1, 0, false, 0);
        notifications.schedule("daily", "DAILY_2100", 0, 30, true, 1);
        notifications.schedule("later", "DAY_3", 4320, 0, false, 0);
        notifications.schedule("past", "nextMessage_F_1", 0, -5, false, 0);
        notifications.schedule("replaced", "FristMessage_F_2", 600, 0, false, 0);
        notifications.schedule("replacement", "FristMessage_F_2", 2, 0, false, 0);
        List<String> lines = List.of(notifications.list().split("\n"));
        check(lines.size() <= 5 && lines.stream().anyMatch(l -> l.startsWith("DAY_3 in ") && l.endsWith(": later")),
                "the list names each notification once with its text: " + lines);
        check(lines.stream().noneMatch(l -> l.endsWith(": replaced")), "scheduling an identifier again replaces it");

        check(eventually(() -> fired.containsKey("DAY_1:first") && fired.containsKey("nextMessage_F_1:past")
                && fired.containsKey("FristMessage_F_2:replacement") && fired.getOrDefault("DAILY_2100:daily", 0) >= 3),
                "due notifications fire, a past delay at once, a repeating one again and again: " + fired);
        check(!notifications.isScheduled("DAY_1") && notifications.isScheduled("DAILY_2100"),
                "a fired one-off is gone, a repeating one stays");
        check(!fired.containsKey("DAY_3:later") && notifications.isScheduled("DAY_3"), "a later one waits");
        check(!fired.containsKey("FristMessage_F_2:replaced"), "a replaced one never fires");

        notifications.cancel("DAY_3");
        check(!notifications.isScheduled("DAY_3"), "cancel withdraws one");
        notifications.cancelAll();
        int dailyCount = fired.getOrDefault("DAILY_2100:daily", 0);
        check(notifications.list().isEmpty(), "cancelAll leaves nothing listed");
        Thread.sleep(100);
        check(fired.getOrDefault("DAILY_2100:daily", 0) <= dailyCount + 1, "a cancelled repeating one stops firing");
    }

    static void dialogTextWrapsInsideThePanel() {
        Graphics2D g = new BufferedImage(10, 10, BufferedImage.TYPE_INT_ARGB).createGraphics();
        g.setFont(HostOverlay.font(720, 26, false));
        FontMetrics metrics = g.getFontMetrics();
        int width = 300;
        String japanese = "動画を見ると、すべての会話が五分間二倍の速さで進みます。見ますか？";
        List<String> lines = HostOverlay.wrap(japanese, metrics, width);
        check(lines.size() > 1 && String.join("", lines).equals(japanese), "text without spaces wraps by character");
        check(lines.stream().allMatch(l -> metrics.stringWidth(l) <= width), "no line is wider than the panel");
        List<String> words = HostOverlay.wrap("Watch a short video to double the speed of every chat", metrics, width);
        check(words.size() > 1 && words.stream().noneMatch(l -> l.startsWith(" ") || l.endsWith(" ")),
                "text with spaces breaks between words: " + words);
        check(String.join(" ", words).equals("Watch a short video to double the speed of every chat"), "no word is lost");
        check(HostOverlay.wrap("one\ntwo", metrics, width).equals(List.of("one", "two")), "line breaks are kept");
        g.dispose();
    }

    static void longButtonLabelsAreSetSmallerToFit() {
        Graphics2D g = new BufferedImage(10, 10, BufferedImage.TYPE_INT_ARGB).createGraphics();
        g.setFont(HostOverlay.font(720, 26, true));
        String label = "エンディングを見る";
        int room = g.getFontMetrics().stringWidth(label) * 2 / 3;
        Font fitted = HostOverlay.fitted(g, label, room);
        check(fitted.getSize2D() < g.getFont().getSize2D() && g.getFontMetrics(fitted).stringWidth(label) <= room,
                "a label wider than its button is set smaller until it fits");
        check(HostOverlay.fitted(g, "OK", room).equals(g.getFont()), "a label that fits keeps the font");
        g.dispose();

        // A long label takes the room a short neighbour leaves before it is set smaller.
        Object[][] rows = {
            // natural widths, available, expected widths
            {new int[] {100, 60}, 200, new int[] {120, 80}},
            {new int[] {250, 80}, 300, new int[] {220, 80}},
            {new int[] {250, 240}, 300, new int[] {150, 150}},
            {new int[] {90}, 60, new int[] {60}},
        };
        for (Object[] row : rows) {
            int[] widths = HostOverlay.buttonWidths((int[]) row[0], (int) row[1]);
            check(java.util.Arrays.equals(widths, (int[]) row[2]), "button widths for " + java.util.Arrays.toString((int[]) row[0])
                    + " in " + row[1] + ": " + java.util.Arrays.toString(widths));
        }
    }

    // The notice after a rewarded video is asked with an empty yes and "OK" as the no.
    static void dialogLeavesOutAButtonWithoutLabel() {
        String[] answered = {"none"};
        Runnable yes = () -> answered[0] = "yes";
        Runnable no = () -> answered[0] = "no";
        Object[][] cases = {
            {"", "OK", 1, "no"},
            {"Yes", "", 1, "yes"},
            {"Yes", "No", 2, "yes"},
            {"", "", 2, "yes"},  // nothing to go by: both stay so the dialog can be answered
        };
        for (Object[] c : cases) {
            answered[0] = "none";
            HostOverlay.DialogLayer layer = new HostOverlay.DialogLayer("", "message",
                    new String[] {(String) c[0], (String) c[1]}, new Runnable[] {yes, no});
            Graphics2D g = new BufferedImage(720, 1280, BufferedImage.TYPE_INT_ARGB).createGraphics();
            List<HostOverlay.Button> buttons = new ArrayList<>();
            layer.paint(g, 720, 1280, buttons);
            g.dispose();
            String what = "labels '" + c[0] + "', '" + c[1] + "'";
            check(buttons.size() == (int) c[2], what + ": " + c[2] + " buttons, got " + buttons.size());
            if (buttons.isEmpty()) continue;
            buttons.get(0).action.run();
            check(answered[0].equals(c[3]), what + ": the first button answers " + c[3] + ", got " + answered[0]);
        }
    }

    static void onlyMailAndWebAddressesAreOpened() {
        Object[][] cases = {
            {"https://velvetnote.example/", true}, {"http://velvetnote.example/", true},
            {"mailto:support@velvetnote.example?subject=a%20b", true}, {"  HTTPS://Example.org", true},
            {"file:///etc/passwd", false}, {"--help", false}, {"javascript:alert(1)", false}, {"", false},
            {null, false}, {"/usr/bin/xterm", false},
        };
        for (Object[] c : cases) {
            check(DesktopOpener.isOpenable((String) c[0]) == (boolean) c[1], "openable \"" + c[0] + "\": " + c[1]);
        }
        // A refused address is not handed to any program: the caller shows it instead.
        check(!DesktopOpener.open("file:///etc/passwd"), "a file address is not opened");
    }

    static void aSharedPictureIsSavedUnderAFreeName() throws Exception {
        java.nio.file.Path dir = java.nio.file.Files.createTempDirectory("velvetnote-share");
        java.nio.file.Path source = dir.resolve("capture.png");
        java.nio.file.Files.write(source, new byte[] {(byte) 0x89, 'P', 'N', 'G'});
        java.nio.file.Path pictures = dir.resolve("Pictures");
        java.time.LocalDateTime now = java.time.LocalDateTime.of(2026, 12, 24, 21, 5, 9);
        java.nio.file.Path first = DesktopSharing.savePicture(source, pictures, now);
        java.nio.file.Path second = DesktopSharing.savePicture(source, pictures, now);
        check(first != null && first.equals(pictures.resolve("velvetnote-20261224-210509.png")), "saved as " + first);
        check(second != null && second.equals(pictures.resolve("velvetnote-20261224-210509-2.png")),
                "a second picture in the same second keeps the first: " + second);
        check(first != null && java.util.Arrays.equals(java.nio.file.Files.readAllBytes(first),
                java.nio.file.Files.readAllBytes(source)), "the picture is copied whole");
        check(DesktopSharing.savePicture(dir.resolve("missing.png"), pictures, now) == null, "a missing picture saves nothing");
    }

    static void hostTextsFollowTheGameLanguage() {
        String[][] cases = {{"", "あと %d 秒"}, {"sh", "还剩 %d 秒"}, {"zh", "還剩 %d 秒"}, {"en", "Ends in %d s"}, {"xx", "Ends in %d s"}};
        for (String[] c : cases) {
            HostTexts.useLanguage(c[0]);
            check(HostTexts.text("video.endsIn").equals(c[1]), "countdown in \"" + c[0] + "\": " + HostTexts.text("video.endsIn"));
        }
        HostTexts.useLanguage("");
        for (String key : new String[] {"ok", "cancel", "loading", "video.rewarded", "video.ad", "video.thanks", "share.saved",
                                         "share.savedTo", "share.notSaved", "address.open"}) {
            for (String code : new String[] {"", "sh", "zh", "en"})
                check(!HostTexts.textIn(code, key).equals(key), "text " + key + " in \"" + code + "\"");
        }
    }
}
