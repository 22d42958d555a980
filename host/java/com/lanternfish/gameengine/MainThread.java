package com.lanternfish.gameengine;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * The engine's main thread as the host sees it: the thread that drives the frames. Work from
 * timers and other threads is posted here and run by the frame loop before the next frame,
 * so every native the host calls runs on the engine's main thread.
 */
final class MainThread {
    private static final ConcurrentLinkedQueue<Runnable> queue = new ConcurrentLinkedQueue<>();
    private static volatile Thread owner;

    private MainThread() {}

    /** Makes the calling thread the main thread (the frame loop does this once). */
    static void claim() {
        owner = Thread.currentThread();
    }

    static boolean isCurrent() {
        return Thread.currentThread() == owner;
    }

    /** Queues {@code task} for the next drain. Any thread. */
    static void post(Runnable task) {
        queue.add(task);
    }

    /** Runs what was queued so far. Main thread only. */
    static void drain() {
        for (int n = queue.size(); n > 0; n--) {
            Runnable task = queue.poll();
            if (task == null) return;
            try {
                task.run();
            } catch (RuntimeException | LinkageError e) {
                HostLog.line("main-thread task failed: " + e);
            }
        }
    }
}
