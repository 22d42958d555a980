package com.lanternfish.gameengine;

import java.io.File;
import java.io.IOException;

/**
 * Hands an address (web page, mail) to the desktop's handler when there is one. The address
 * goes to the handler as one argument, never through a shell.
 */
final class DesktopOpener {
    private DesktopOpener() {}

    static boolean hasProgram(String name) {
        String path = System.getenv("PATH");
        if (path == null) return false;
        for (String dir : path.split(File.pathSeparator)) {
            if (new File(dir, name).canExecute()) return true;
        }
        return false;
    }

    /** Whether {@code address} is one the host hands to the desktop: mail and web only. */
    static boolean isOpenable(String address) {
        if (address == null) return false;
        String lower = address.trim().toLowerCase(java.util.Locale.ROOT);
        return lower.startsWith("mailto:") || lower.startsWith("http://") || lower.startsWith("https://");
    }

    /**
     * Opens {@code address} with xdg-open when it is a mail or web address, the desktop has
     * xdg-open and opening is on; whether it was handed over (otherwise the caller shows it).
     */
    static boolean open(String address) {
        if (!isOpenable(address)) {
            HostLog.line("not a mail or web address; not opening " + address);
            return false;
        }
        if (!HostSettings.flag("openLinks", true) || !hasProgram("xdg-open")) {
            HostLog.line("no desktop handler; not opening " + address);
            return false;
        }
        return start("xdg-open", address.trim());
    }

    static boolean start(String... command) {
        try {
            new ProcessBuilder(command).redirectErrorStream(true).redirectOutput(ProcessBuilder.Redirect.DISCARD).start();
            return true;
        } catch (IOException e) {
            HostLog.line("cannot run " + command[0] + ": " + e.getMessage());
            return false;
        }
    }
}
