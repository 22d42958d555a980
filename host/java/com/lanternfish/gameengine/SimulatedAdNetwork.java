package com.lanternfish.gameengine;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * A stand-in ad network for the desktop, shaped like a phone's: a unit loads after a delay
 * and reports ready; showing it plays a short full-screen "video" with a close button; a
 * rewarded video earns its reward when it has played to the end; closing it reports closed
 * and loads the next one. Every event reaches the game on the main thread.
 *
 * Settings: velvetnote.ads.loadDelayMs (default 2500), velvetnote.ads.videoSeconds (5), and
 * velvetnote.ads.fail: "load" (loading fails, reported as failed) or "play" (the video
 * starts, then fails); anything else plays normally.
 */
final class SimulatedAdNetwork {
    /** The game's natives for one kind of ad. */
    interface Events {
        void ready();
        void started();
        void reward();
        void closed();
        void failed();
    }

    /** One ad unit: a rewarded video or an interstitial. */
    final class Unit {
        private final String kind;
        private final boolean rewarded;
        private final Events events;
        private String unitId;
        private boolean loading;
        private boolean ready;
        private boolean loadedWhilePaused;

        Unit(String kind, boolean rewarded, Events events) {
            this.kind = kind;
            this.rewarded = rewarded;
            this.events = events;
        }

        /** Starts loading {@code id}; a unit already loading or ready stays as it is. */
        void load(String id) {
            unitId = id == null ? "" : id;
            if (loading || ready) return;
            loading = true;
            HostLog.line(kind + " " + unitId + " loading");
            timers.schedule(() -> MainThread.post(this::loaded), loadDelayMillis, TimeUnit.MILLISECONDS);
        }

        private void loaded() {
            if (paused) {
                loadedWhilePaused = true;
                return;
            }
            loading = false;
            if (failMode.equals("load")) {
                HostLog.line(kind + " " + unitId + " failed to load");
                events.failed();
                return;
            }
            ready = true;
            HostLog.line(kind + " " + unitId + " ready");
            events.ready();
        }

        boolean isReady() {
            return ready;
        }

        void show() {
            if (!ready) {
                HostLog.line(kind + " not ready; nothing shown");
                return;
            }
            ready = false;
            HostLog.line(kind + " " + unitId + " started");
            events.started();
            if (failMode.equals("play")) {
                timers.schedule(() -> MainThread.post(() -> {
                    HostLog.line(kind + " " + unitId + " failed while playing");
                    events.failed();
                    load(unitId);
                }), 1, TimeUnit.SECONDS);
                return;
            }
            final HostOverlay.Layer[] layer = new HostOverlay.Layer[1];
            Runnable finished = () -> {
                if (!rewarded) return;
                HostLog.line(kind + " " + unitId + " reward earned");
                MainThread.post(events::reward);
            };
            Runnable close = () -> {
                overlay.remove(layer[0]);
                HostLog.line(kind + " " + unitId + " closed");
                MainThread.post(events::closed);
                load(unitId);
            };
            layer[0] = new HostOverlay.VideoLayer(HostTexts.text(rewarded ? "video.rewarded" : "video.ad"),
                    rewarded ? videoMillis : 0, finished, close);
            overlay.push(layer[0]);
        }
    }

    private final ScheduledExecutorService timers = Executors.newSingleThreadScheduledExecutor(new DaemonThreads("velvetnote-ads"));
    private final HostOverlay overlay;
    private final long loadDelayMillis = Math.max(0, HostSettings.number("ads.loadDelayMs", 2500));
    private final long videoMillis = Math.max(0, HostSettings.number("ads.videoSeconds", 5)) * 1000;
    private final String failMode = HostSettings.text("ads.fail", "none");
    private boolean paused;
    final Unit video;
    final Unit interstitial;

    SimulatedAdNetwork(HostOverlay overlay, Events videoEvents, Events interstitialEvents) {
        this.overlay = overlay;
        this.video = new Unit("rewarded video", true, videoEvents);
        this.interstitial = new Unit("interstitial", false, interstitialEvents);
    }

    void init(String applicationId) {
        HostLog.line("ad network " + applicationId + " set up" + (failMode.equals("none") ? "" : ", failing: " + failMode));
    }

    /** While paused, loads that finish wait and report when loading resumes. */
    void pauseLoading() {
        paused = true;
    }

    void resumeLoading() {
        paused = false;
        for (Unit unit : new Unit[] {video, interstitial}) {
            if (unit.loadedWhilePaused) {
                unit.loadedWhilePaused = false;
                unit.loaded();
            }
        }
    }
}
