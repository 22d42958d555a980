package com.lanternfish.gameengine;

import java.io.File;

/**
 * The desktop host's main program: loads libvelvetnote.so, opens the game's window (or an
 * offscreen frame), launches the game and drives its frames on this thread, which thereby is
 * the engine's main thread. Minimising the window sends the game to the background,
 * restoring it brings the game back.
 *
 * <pre>
 * DesktopLauncher --library libvelvetnote.so [--resources DIR] [--size WxH | --offscreen WxH] [--frames N]
 *                 [--capture file.png] [--host-check [--auto-click] [--capture-dir DIR] [--timeout S]]
 * </pre>
 */
public final class DesktopLauncher {
    private static final double FRAME_SECONDS = 1.0 / 60.0;

    private String library = System.getProperty("velvetnote.library", "");
    private int width;
    private int height;
    private boolean offscreen;
    private long maxFrames = -1;
    private String capture;
    private String resources = System.getProperty("velvetnote.resources", "");
    private boolean hostCheck;
    private boolean autoClick;
    private String captureDir;
    private double timeoutSeconds = 60;

    private boolean background;
    private int clicks;

    public static void main(String[] args) {
        DesktopLauncher launcher = new DesktopLauncher();
        if (!launcher.parse(args)) {
            System.err.println("usage: DesktopLauncher --library libvelvetnote.so [--resources DIR] [--size WxH | --offscreen WxH] "
                    + "[--frames N] [--capture file.png] [--host-check [--auto-click] [--capture-dir DIR] [--timeout S]]");
            System.exit(2);
        }
        System.exit(launcher.run());
    }

    private boolean parse(String[] args) {
        try {
            for (int i = 0; i < args.length; i++) {
                switch (args[i]) {
                    case "--library": library = args[++i]; break;
                    case "--resources": resources = args[++i]; break;
                    case "--size": size(args[++i]); break;
                    case "--offscreen": size(args[++i]); offscreen = true; break;
                    case "--frames": maxFrames = Long.parseLong(args[++i]); break;
                    case "--capture": capture = args[++i]; break;
                    case "--host-check": hostCheck = true; break;
                    case "--auto-click": autoClick = true; break;
                    case "--capture-dir": captureDir = args[++i]; break;
                    case "--timeout": timeoutSeconds = Double.parseDouble(args[++i]); break;
                    default: return false;
                }
            }
        } catch (RuntimeException e) {
            return false;
        }
        return !library.isEmpty();
    }

    private void size(String text) {
        String[] parts = text.toLowerCase().split("x");
        width = Integer.parseInt(parts[0]);
        height = Integer.parseInt(parts[1]);
    }

    /** Milliseconds after the process started of the moment {@code nanos}, given one known moment. */
    private static long before(long shownMs, long shownNanos, long nanos) {
        return shownMs < 0 ? -1 : shownMs - Math.round((shownNanos - nanos) / 1e6);
    }

    private int run() {
        // The stages are timed on the monotonic clock; /proc is read once, at the first frame.
        long atMain = System.nanoTime();
        System.load(new File(library).getAbsolutePath());
        long atLibrary = System.nanoTime();
        MainThread.claim();
        if (!resources.isEmpty()) DesktopEngine.setResourceRoot(new File(resources).getAbsolutePath());
        if (!DesktopEngine.holdSingleInstance(!offscreen)) return 1;
        boolean made = offscreen ? DesktopEngine.createOffscreen(width, height)
                                 : DesktopEngine.createWindow("Velvetnote", width, height);
        if (!made) {
            HostLog.line(offscreen ? "cannot make an offscreen frame" : "no display to open the window on");
            return 2;
        }
        long atWindow = System.nanoTime();
        CommonFunction host = CommonFunction.getInstance();
        host.setFrameSize(DesktopEngine.frameWidth(), DesktopEngine.frameHeight());
        DesktopEngine.launch();
        long atLaunch = System.nanoTime();
        if (hostCheck) DesktopEngine.startHostCheck();

        long started = System.nanoTime();
        long last = started;
        long frames = 0;
        int stillVersion = -1;
        long stillSince = started;
        int exitCode = 0;
        while (true) {
            MainThread.drain();
            host.overlay().frame();
            long now = System.nanoTime();
            float dt = (float) Math.min(0.1, (now - last) / 1e9);
            last = now;
            int flags = DesktopEngine.step(dt);
            frames++;
            if (frames == 1) {
                long shown = DesktopEngine.msSinceProcessStart();
                long shownNanos = System.nanoTime();
                HostLog.line("first frame shown " + shown + " ms after the process started (Java running at "
                        + before(shown, shownNanos, atMain) + " ms, library loaded at " + before(shown, shownNanos, atLibrary)
                        + ", window open at " + before(shown, shownNanos, atWindow) + ", game launched at "
                        + before(shown, shownNanos, atLaunch) + ")");
            }
            if ((flags & DesktopEngine.QUIT) != 0) break;
            if ((flags & DesktopEngine.HIDDEN) != 0 && !background) {
                background = true;
                HostLog.line("window hidden: the game goes to the background");
                DesktopEngine.enterBackground();
            }
            if ((flags & DesktopEngine.SHOWN) != 0 && background) {
                background = false;
                HostLog.line("window shown: the game comes back");
                DesktopEngine.enterForeground();
            }
            if (maxFrames >= 0 && frames >= maxFrames) break;
            if (hostCheck) {
                int result = DesktopEngine.hostCheckResult();
                if (result != 0) {
                    exitCode = result > 0 ? 0 : 1;
                    break;
                }
                if ((now - started) / 1e9 > timeoutSeconds) {
                    HostLog.line("host check timed out");
                    exitCode = 3;
                    break;
                }
            }
            if (autoClick) {
                // Answers whatever the overlay shows once its picture has stood still for a
                // moment: the dialog at once, the video after it has played to its end.
                HostOverlay overlay = host.overlay();
                if (overlay.isEmpty() || overlay.version() != stillVersion) {
                    stillVersion = overlay.version();
                    stillSince = now;
                } else if ((now - stillSince) / 1e9 > 1.5) {
                    int[] centre = overlay.buttonCentre(0);
                    if (centre != null) {
                        captureStep("before-click-" + (++clicks) + ".png");
                        HostLog.line("clicking at " + centre[0] + "," + centre[1]);
                        DesktopEngine.click(centre[0], centre[1]);
                    }
                    stillSince = now;
                }
            }
            sleepUntil(now, background ? 0.05 : FRAME_SECONDS);
        }
        if (capture != null) DesktopEngine.capture(new File(capture).getAbsolutePath());
        captureStep("end.png");
        DesktopEngine.shutdown();
        return exitCode;
    }

    private void captureStep(String name) {
        if (captureDir == null) return;
        new File(captureDir).mkdirs();
        DesktopEngine.capture(new File(captureDir, name).getAbsolutePath());
    }

    private static void sleepUntil(long frameStart, double seconds) {
        long remaining = frameStart + (long) (seconds * 1e9) - System.nanoTime();
        if (remaining <= 0) return;
        try {
            Thread.sleep(remaining / 1_000_000, (int) (remaining % 1_000_000));
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
