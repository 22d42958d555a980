package com.lanternfish.gameengine;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Locale;

/** What the desktop tells about itself: model, system, region. */
final class DeviceFacts {
    private DeviceFacts() {}

    /** The machine's product name where the firmware reports one, else the architecture. */
    static String modelName() {
        try {
            String product = new String(Files.readAllBytes(Path.of("/sys/devices/virtual/dmi/id/product_name")),
                    StandardCharsets.UTF_8).trim();
            if (!product.isEmpty()) return product;
        } catch (IOException | SecurityException e) {
            // no firmware facts on this machine
        }
        return "Desktop " + System.getProperty("os.arch", "unknown");
    }

    static String osVersion() {
        return System.getProperty("os.name", "Linux") + " " + System.getProperty("os.version", "");
    }

    /**
     * The two-letter region of the locale the game runs in, from the same variables the
     * engine reads the language from (LC_ALL, LC_MESSAGES, LANG), else Java's default locale.
     */
    static String region() {
        for (String name : new String[] {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            String value = System.getenv(name);
            if (value == null || value.isEmpty()) continue;
            return regionOf(value);
        }
        return Locale.getDefault().getCountry().toUpperCase(Locale.ROOT);
    }

    /** "ja_JP.UTF-8" gives "JP"; a locale without a country gives "". */
    static String regionOf(String locale) {
        String base = locale.split("[.@]", 2)[0];
        int separator = base.indexOf('_');
        if (separator < 0) separator = base.indexOf('-');
        if (separator < 0 || separator + 3 > base.length()) return "";
        return base.substring(separator + 1, separator + 3).toUpperCase(Locale.ROOT);
    }
}
