package com.lanternfish.gameengine;

import java.util.concurrent.ThreadFactory;

/**
 * Makes the named daemon threads of the host's timers. A class of its own rather than a
 * lambda: the host's companion class is set up while the library loads, before the window
 * opens, and the first lambda of a process sets up the method-handle machinery, some
 * milliseconds the first frame would wait for.
 */
final class DaemonThreads implements ThreadFactory {
    private final String name;

    DaemonThreads(String name) {
        this.name = name;
    }

    @Override
    public Thread newThread(Runnable task) {
        Thread thread = new Thread(task, name);
        thread.setDaemon(true);
        return thread;
    }
}
