package com.lanternfish.gameengine;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;
import java.util.function.BiConsumer;

/**
 * Local notifications on the desktop: each identifier holds one timer; when it fires the text
 * is always logged and, where the desktop has a notification service (notify-send) and the
 * setting velvetnote.notifications.desktop is not false, shown there. Repeating ones fire
 * again every repeat interval. The setting velvetnote.notifications.timeScale shortens every
 * delay by that factor (demonstrations). Any thread.
 */
final class LocalNotifications {
    private static final class Entry {
        final String text;
        final boolean repeat;
        final long repeatSeconds;
        long dueMillis;
        ScheduledFuture<?> future;

        Entry(String text, boolean repeat, long repeatSeconds) {
            this.text = text;
            this.repeat = repeat;
            this.repeatSeconds = repeatSeconds;
        }
    }

    private final ScheduledExecutorService timers =
            Executors.newSingleThreadScheduledExecutor(new DaemonThreads("velvetnote-notifications"));
    private final Map<String, Entry> entries = new TreeMap<>();
    private final double timeScale;
    private final BiConsumer<String, String> shown;

    /** Shows fired notifications on the desktop. */
    LocalNotifications() {
        this(HostSettings.decimal("notifications.timeScale", 1.0), new BiConsumer<String, String>() {
            // Not a method reference: see DaemonThreads.
            @Override
            public void accept(String identifier, String text) {
                showOnDesktop(identifier, text);
            }
        });
    }

    /** {@code shown} receives identifier and text of each notification as it fires. */
    LocalNotifications(double timeScale, BiConsumer<String, String> shown) {
        this.timeScale = Math.max(1e-6, timeScale);
        this.shown = shown;
    }

    private static void showOnDesktop(String identifier, String text) {
        if (HostSettings.flag("notifications.desktop", true) && DesktopOpener.hasProgram("notify-send")) {
            DesktopOpener.start("notify-send", "Velvetnote", text);
        }
    }

    synchronized void schedule(String text, String identifier, int minutes, int seconds, boolean repeat,
                               int repeatMinutes) {
        cancel(identifier);
        // A delay already past fires at once; a repeat without an interval fires once.
        long delaySeconds = Math.max(0L, minutes * 60L + seconds);
        long repeatSeconds = repeat ? Math.max(0L, repeatMinutes * 60L) : 0L;
        Entry entry = new Entry(text == null ? "" : text, repeatSeconds > 0, repeatSeconds);
        long delayMillis = scaled(delaySeconds);
        entry.dueMillis = System.currentTimeMillis() + delayMillis;
        if (entry.repeat) {
            entry.future = timers.scheduleAtFixedRate(() -> fire(identifier, entry), delayMillis,
                    Math.max(1, scaled(repeatSeconds)), TimeUnit.MILLISECONDS);
        } else {
            entry.future = timers.schedule(() -> fire(identifier, entry), delayMillis, TimeUnit.MILLISECONDS);
        }
        entries.put(identifier, entry);
        HostLog.line("notification " + identifier + " scheduled in " + delaySeconds + " s"
                + (entry.repeat ? ", then every " + repeatSeconds + " s" : ""));
    }

    synchronized boolean isScheduled(String identifier) {
        return entries.containsKey(identifier);
    }

    /** One line per notification: identifier, seconds until it fires, repeat, text. */
    synchronized String list() {
        long now = System.currentTimeMillis();
        List<String> lines = new ArrayList<>();
        for (Map.Entry<String, Entry> e : entries.entrySet()) {
            Entry entry = e.getValue();
            long inSeconds = Math.max(0, Math.round((entry.dueMillis - now) / 1000.0 * timeScale));
            lines.add(e.getKey() + " in " + inSeconds + " s" + (entry.repeat ? " every " + entry.repeatSeconds + " s" : "")
                    + ": " + entry.text);
        }
        return String.join("\n", lines);
    }

    synchronized void cancel(String identifier) {
        Entry entry = entries.remove(identifier);
        if (entry != null) entry.future.cancel(false);
    }

    synchronized void cancelAll() {
        for (Entry entry : entries.values()) entry.future.cancel(false);
        entries.clear();
    }

    private long scaled(long seconds) {
        return Math.round(seconds * 1000.0 / timeScale);
    }

    private void fire(String identifier, Entry entry) {
        synchronized (this) {
            if (entries.get(identifier) != entry) return;  // cancelled or replaced meanwhile
            if (entry.repeat) {
                entry.dueMillis += scaled(entry.repeatSeconds);
            } else {
                entries.remove(identifier);
            }
        }
        HostLog.line("notification " + identifier + ": " + entry.text);
        shown.accept(identifier, entry.text);
    }
}
