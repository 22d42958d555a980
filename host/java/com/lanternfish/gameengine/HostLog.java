package com.lanternfish.gameengine;

/** The desktop host's log: one line per event on standard error, prefixed "Host: ". */
final class HostLog {
    private HostLog() {}

    static void line(String text) {
        System.err.println("Host: " + text);
        System.err.flush();
    }
}
