package com.lanternfish.gameengine;

/**
 * Settings of the desktop host, read from system properties ("-Dvelvetnote.ads.fail=play").
 * They shape the simulated services only; the game cannot tell them apart from a phone's.
 */
final class HostSettings {
    private HostSettings() {}

    static String text(String name, String fallback) {
        String value = System.getProperty("velvetnote." + name);
        return value == null || value.isEmpty() ? fallback : value;
    }

    static long number(String name, long fallback) {
        try {
            return Long.parseLong(text(name, Long.toString(fallback)).trim());
        } catch (NumberFormatException e) {
            HostLog.line("setting velvetnote." + name + " is not a number; using " + fallback);
            return fallback;
        }
    }

    static double decimal(String name, double fallback) {
        try {
            return Double.parseDouble(text(name, Double.toString(fallback)).trim());
        } catch (NumberFormatException e) {
            HostLog.line("setting velvetnote." + name + " is not a number; using " + fallback);
            return fallback;
        }
    }

    static boolean flag(String name, boolean fallback) {
        return Boolean.parseBoolean(text(name, Boolean.toString(fallback)));
    }
}
