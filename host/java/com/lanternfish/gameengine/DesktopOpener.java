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

    /** Opens {@code address} with xdg-open when the desktop has it and opening is on. */
    static void open(String address) {
        if (!HostSettings.flag("openLinks", true) || !hasProgram("xdg-open")) {
            HostLog.line("no desktop handler; not opening " + address);
            return;
        }
        start("xdg-open", address);
    }

    static void start(String... command) {
        try {
            new ProcessBuilder(command).redirectErrorStream(true).redirectOutput(ProcessBuilder.Redirect.DISCARD).start();
        } catch (IOException e) {
            HostLog.line("cannot run " + command[0] + ": " + e.getMessage());
        }
    }
}
