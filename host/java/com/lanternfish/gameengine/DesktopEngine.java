package com.lanternfish.gameengine;

/**
 * The native entry points of libvelvetnote.so that the desktop launcher drives, all called on
 * the frame thread (the engine's main thread).
 */
final class DesktopEngine {
    /** Bits of step()'s answer. */
    static final int QUIT = 1;
    static final int HIDDEN = 2;
    static final int SHOWN = 4;

    private DesktopEngine() {}

    /** Where the game's assets are read from. */
    static native void setResourceRoot(String path);
    /** Opens the game window (0 x 0 picks the preferred size); false without a display. */
    static native boolean createWindow(String title, int width, int height);
    /** Draws into an offscreen frame instead of a window. */
    static native boolean createOffscreen(int width, int height);
    static native int frameWidth();
    static native int frameHeight();

    /**
     * Takes the lock that keeps one game per saved game. False when another game holds it:
     * that has then been said in the log (and in a dialog when {@code dialog}), and this
     * process must exit without starting.
     */
    static native boolean holdSingleInstance(boolean dialog);

    /** Milliseconds since this process started, as the native launcher reports it (-1: unknown). */
    static native long msSinceProcessStart();
    /** Runs the game's launch (after the view exists). */
    static native void launch();
    /** The game's chosen language code ("" Japanese, "sh", "zh"), for the host's own texts. */
    static native String gameLanguage();
    /** Handles pending window events, then runs one frame of {@code dt} seconds; see the bits. */
    static native int step(float dt);
    /** The game's background and foreground entry points. */
    static native void enterBackground();
    static native void enterForeground();

    /** Shows {@code argb} (width x height, the frame's size) over the game; clicks go to the host. */
    static native void setOverlay(int[] argb, int width, int height);
    static native void clearOverlay();
    /** Clicks on the overlay since the last call, as frame-pixel x, y pairs (origin top-left). */
    static native int[] takeOverlayClicks();
    /** Injects a click at a frame pixel as the mouse would (scripted checks). */
    static native void click(int x, int y);

    /** Writes the current frame to a PNG file. */
    static native boolean capture(String path);
    /** Starts the host self-check: a yes/no question from the game, then a rewarded video. */
    static native void startHostCheck();
    /** 0 while the self-check runs, 1 when it passed, -1 when it failed. */
    static native int hostCheckResult();

    /** Closes the window and the view. */
    static native void shutdown();
}
