package com.lanternfish.gameengine;

import java.util.Map;

/**
 * The desktop host's own texts (the simulated video, the loading indicator, the notices of
 * sharing and of addresses), in the language the game shows: "" (Japanese), "sh"
 * (simplified Chinese), "zh" (traditional Chinese); English for anything else.
 */
final class HostTexts {
    private HostTexts() {}

    private static final Map<String, String[]> TEXTS = Map.ofEntries(
            // key:                  Japanese, simplified Chinese, traditional Chinese, English
            Map.entry("ok", new String[] {"OK", "确定", "確定", "OK"}),
            Map.entry("cancel", new String[] {"キャンセル", "取消", "取消", "Cancel"}),
            Map.entry("loading", new String[] {"読み込み中", "加载中", "載入中", "Loading"}),
            Map.entry("video.rewarded", new String[] {"動画広告", "视频广告", "影片廣告", "Rewarded video"}),
            Map.entry("video.ad", new String[] {"広告", "广告", "廣告", "Advertisement"}),
            Map.entry("video.endsIn", new String[] {"あと %d 秒", "还剩 %d 秒", "還剩 %d 秒", "Ends in %d s"}),
            Map.entry("video.thanks", new String[] {"ご視聴ありがとうございました", "感谢观看", "感謝觀看", "Thank you for watching"}),
            Map.entry("share.saved", new String[] {"画像を保存しました", "图片已保存", "圖片已儲存", "Picture saved"}),
            Map.entry("share.savedTo", new String[] {"保存先：\n%s", "保存位置：\n%s", "儲存位置：\n%s", "Saved to:\n%s"}),
            Map.entry("share.notSaved", new String[] {"画像を保存できませんでした", "无法保存图片", "無法儲存圖片",
                                                      "The picture could not be saved"}),
            Map.entry("address.open", new String[] {"このアドレスを開いてください", "请打开这个地址", "請打開這個網址",
                                                    "Open this address"}));

    private static volatile String language = "";

    /** Follows the game's chosen language (its saved code). */
    static void useLanguage(String code) {
        language = code == null ? "" : code;
    }

    static String language() {
        return language;
    }

    /** The text of {@code key} in the current language; the key itself when unknown. */
    static String text(String key) {
        return textIn(language, key);
    }

    static String textIn(String code, String key) {
        String[] texts = TEXTS.get(key);
        if (texts == null) return key;
        switch (code == null ? "" : code) {
            case "": return texts[0];
            case "sh": return texts[1];
            case "zh": return texts[2];
            default: return texts[3];
        }
    }
}
