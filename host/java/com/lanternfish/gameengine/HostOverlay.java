package com.lanternfish.gameengine;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.util.ArrayList;
import java.util.List;

/**
 * What the desktop host draws over the game in its window: dialogs, the loading indicator
 * and the ad video. Layers stack; the picture is painted here (Java2D, off screen) and handed
 * to the engine, which shows it on top of the running scene and passes the clicks on it back.
 * Only the topmost layer's buttons answer. Main thread only.
 */
final class HostOverlay {
    /** A clickable area of a layer. */
    static final class Button {
        final Rectangle bounds;
        final Runnable action;

        Button(Rectangle bounds, Runnable action) {
            this.bounds = bounds;
            this.action = action;
        }
    }

    /** One thing on the overlay. */
    abstract static class Layer {
        /** Paints itself into a frame of {@code w} x {@code h} and lists its buttons. */
        abstract void paint(Graphics2D g, int w, int h, List<Button> buttons);

        /** Advances with the clock; true when the picture changed. */
        boolean tick(long nowMillis) {
            return false;
        }
    }

    private final List<Layer> layers = new ArrayList<>();
    private final List<Button> buttons = new ArrayList<>();
    private int width;
    private int height;
    private boolean dirty;
    private boolean shown;
    private int version;

    void setFrame(int width, int height) {
        this.width = width;
        this.height = height;
        dirty = true;
    }

    void push(Layer layer) {
        layers.add(layer);
        dirty = true;
    }

    void remove(Layer layer) {
        if (layers.remove(layer)) dirty = true;
    }

    boolean contains(Layer layer) {
        return layers.contains(layer);
    }

    boolean isEmpty() {
        return layers.isEmpty();
    }

    /** Once per frame, before the engine's step: clicks, clocks, repaint when needed. */
    void frame() {
        int[] clicks = DesktopEngine.takeOverlayClicks();
        for (int i = 0; i + 1 < clicks.length; i += 2) click(clicks[i], clicks[i + 1]);
        long now = System.currentTimeMillis();
        for (Layer layer : new ArrayList<>(layers)) {
            if (layer.tick(now)) dirty = true;
        }
        if (dirty) repaint();
    }

    /** The centre of the topmost layer's button {@code index}, or null (scripted checks). */
    int[] buttonCentre(int index) {
        if (dirty) repaint();
        if (index < 0 || index >= buttons.size()) return null;
        Rectangle r = buttons.get(index).bounds;
        return new int[] {r.x + r.width / 2, r.y + r.height / 2};
    }

    private void click(int x, int y) {
        for (Button button : new ArrayList<>(buttons)) {
            if (button.bounds.contains(x, y)) {
                button.action.run();
                return;
            }
        }
    }

    /** Counts repaints, so a driver can tell when the picture has stood still. */
    int version() {
        return version;
    }

    private void repaint() {
        dirty = false;
        version++;
        buttons.clear();
        if (layers.isEmpty() || width <= 0 || height <= 0) {
            if (shown) DesktopEngine.clearOverlay();
            shown = false;
            return;
        }
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = image.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        for (Layer layer : layers) {
            buttons.clear();
            layer.paint(g, width, height, buttons);
        }
        g.dispose();
        int[] pixels = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
        DesktopEngine.setOverlay(pixels, width, height);
        shown = true;
    }

    // --- painting helpers shared by the layers ---------------------------------------------

    static Font font(int w, float points, boolean bold) {
        return new Font(Font.SANS_SERIF, bold ? Font.BOLD : Font.PLAIN, Math.max(8, Math.round(points * w / 640f)));
    }

    /** Splits {@code text} into lines no wider than {@code maxWidth}; honours line breaks. */
    static List<String> wrap(String text, FontMetrics metrics, int maxWidth) {
        List<String> lines = new ArrayList<>();
        for (String paragraph : text.split("\n", -1)) {
            StringBuilder line = new StringBuilder();
            int[] points = paragraph.codePoints().toArray();
            for (int cp : points) {
                String next = line.toString() + new String(Character.toChars(cp));
                if (metrics.stringWidth(next) > maxWidth && line.length() > 0) {
                    int space = line.lastIndexOf(" ");
                    if (space > 0 && cp != ' ') {
                        lines.add(line.substring(0, space));
                        line.delete(0, space + 1);
                    } else {
                        lines.add(line.toString());
                        line.setLength(0);
                    }
                    if (cp == ' ') continue;
                }
                line.appendCodePoint(cp);
            }
            lines.add(line.toString());
        }
        return lines;
    }

    static void dim(Graphics2D g, int w, int h, int alpha) {
        g.setColor(new Color(0, 0, 0, alpha));
        g.fillRect(0, 0, w, h);
    }

    static void centred(Graphics2D g, String text, int centreX, int baseline) {
        FontMetrics metrics = g.getFontMetrics();
        g.drawString(text, centreX - metrics.stringWidth(text) / 2, baseline);
    }

    static Rectangle button(Graphics2D g, Rectangle r, String label, Color fill, Color ink) {
        int arc = r.height / 2;
        g.setColor(fill);
        g.fillRoundRect(r.x, r.y, r.width, r.height, arc, arc);
        g.setColor(ink);
        Font font = g.getFont();
        // A long label (a translation, or a yes such as "see the ending") keeps clear of the
        // rounded ends, half the height on each side.
        g.setFont(fitted(g, label, r.width - r.height));
        FontMetrics metrics = g.getFontMetrics();
        centred(g, label, r.x + r.width / 2, r.y + (r.height + metrics.getAscent() - metrics.getDescent()) / 2);
        g.setFont(font);
        return r;
    }

    /**
     * Widths for buttons in one row of {@code available} points whose labels need
     * {@code natural} points each: every button gets what it needs and the rest is shared
     * evenly; when the row is too narrow, labels that need less than an even share keep
     * their width and the longer ones share the rest, so only they are set smaller, and
     * only as far as the row demands.
     */
    static int[] buttonWidths(int[] natural, int available) {
        int count = natural.length;
        int[] widths = new int[count];
        if (count == 0) return widths;
        int needed = 0;
        for (int n : natural) needed += n;
        if (needed <= available) {
            int extra = (available - needed) / count;
            for (int i = 0; i < count; i++) widths[i] = natural[i] + extra;
            return widths;
        }
        boolean[] fixed = new boolean[count];
        int left = available;
        int open = count;
        boolean changed = true;
        while (changed && open > 0) {
            changed = false;
            int share = left / open;
            for (int i = 0; i < count; i++) {
                if (fixed[i] || natural[i] > share) continue;
                widths[i] = natural[i];
                fixed[i] = true;
                left -= natural[i];
                open--;
                changed = true;
            }
        }
        for (int i = 0; i < count; i++)
            if (!fixed[i]) widths[i] = left / Math.max(1, open);
        return widths;
    }

    /** The graphics' font, or a smaller one (not below 8 points) in which {@code text} fits {@code room}. */
    static Font fitted(Graphics2D g, String text, int room) {
        Font font = g.getFont();
        int width = g.getFontMetrics(font).stringWidth(text);
        if (width <= room || room <= 0) return font;
        Font smaller = font.deriveFont(Math.max(8f, (float) Math.floor(font.getSize2D() * room / width)));
        // Glyph widths do not scale exactly with the size; step down until it fits.
        while (smaller.getSize2D() > 8f && g.getFontMetrics(smaller).stringWidth(text) > room)
            smaller = smaller.deriveFont(smaller.getSize2D() - 1f);
        return smaller;
    }

    // --- the layers -------------------------------------------------------------------------

    /** A panel with a title, a message and one or two buttons, over a dimmed game. */
    static final class DialogLayer extends Layer {
        private final String title;
        private final String message;
        private final String[] labels;
        private final Runnable[] actions;

        DialogLayer(String title, String message, String[] labels, Runnable[] actions) {
            this.title = title == null ? "" : title;
            this.message = message == null ? "" : message;
            // A button without a label is left out, as a phone's dialog leaves it out: a notice
            // asked with an empty yes shows its one answer only. With no label at all every
            // button stays, so the dialog can still be answered.
            List<String> shownLabels = new ArrayList<>();
            List<Runnable> shownActions = new ArrayList<>();
            for (int i = 0; i < labels.length; i++) {
                if (labels[i] == null || labels[i].isEmpty()) continue;
                shownLabels.add(labels[i]);
                shownActions.add(actions[i]);
            }
            if (shownLabels.isEmpty()) {
                this.labels = labels;
                this.actions = actions;
            } else {
                this.labels = shownLabels.toArray(new String[0]);
                this.actions = shownActions.toArray(new Runnable[0]);
            }
        }

        @Override
        void paint(Graphics2D g, int w, int h, List<Button> buttons) {
            dim(g, w, h, 140);
            int panelWidth = w * 80 / 100;
            int padding = w / 24;
            g.setFont(font(w, 26, false));
            List<String> lines = wrap(message, g.getFontMetrics(), panelWidth - 2 * padding);
            int lineHeight = g.getFontMetrics().getHeight();
            int titleHeight = title.isEmpty() ? 0 : font(w, 30, true).getSize() * 2;
            int buttonHeight = w / 9;
            int panelHeight = padding * 3 + titleHeight + lines.size() * lineHeight + buttonHeight;
            int x = (w - panelWidth) / 2;
            int y = (h - panelHeight) / 2;
            g.setColor(new Color(252, 248, 250));
            g.fillRoundRect(x, y, panelWidth, panelHeight, w / 20, w / 20);
            g.setColor(new Color(214, 120, 160));
            g.setStroke(new BasicStroke(Math.max(1f, w / 320f)));
            g.drawRoundRect(x, y, panelWidth, panelHeight, w / 20, w / 20);
            int baseline = y + padding;
            if (!title.isEmpty()) {
                g.setFont(font(w, 30, true));
                g.setColor(new Color(60, 40, 50));
                centred(g, title, w / 2, baseline + g.getFontMetrics().getAscent());
                baseline += titleHeight;
            }
            g.setFont(font(w, 26, false));
            g.setColor(new Color(70, 60, 65));
            for (String line : lines) {
                centred(g, line, w / 2, baseline + g.getFontMetrics().getAscent());
                baseline += lineHeight;
            }
            int count = labels.length;
            int gap = padding / 2;
            int buttonY = y + panelHeight - padding - buttonHeight;
            g.setFont(font(w, 26, true));
            // A long label ("see the ending") widens its button into the room a short one
            // ("close") leaves, before it is set smaller.
            int[] natural = new int[count];
            for (int i = 0; i < count; i++) natural[i] = g.getFontMetrics().stringWidth(labels[i]) + buttonHeight;
            int[] widths = buttonWidths(natural, panelWidth - 2 * padding - (count - 1) * gap);
            int buttonX = x + padding;
            for (int i = 0; i < count; i++) {
                Rectangle r = new Rectangle(buttonX, buttonY, widths[i], buttonHeight);
                buttonX += widths[i] + gap;
                boolean primary = i == 0;
                button(g, r, labels[i], primary ? new Color(214, 120, 160) : new Color(225, 220, 223),
                        primary ? Color.WHITE : new Color(70, 60, 65));
                buttons.add(new Button(r, actions[i]));
            }
        }
    }

    /** A small panel with a text and running dots; it takes every click and answers none. */
    static final class LoadingLayer extends Layer {
        private final String text;
        private int dots = -1;

        LoadingLayer(String text) {
            this.text = text == null ? "" : text;
        }

        @Override
        boolean tick(long nowMillis) {
            int next = (int) (nowMillis / 400 % 4);
            if (next == dots) return false;
            dots = next;
            return true;
        }

        @Override
        void paint(Graphics2D g, int w, int h, List<Button> buttons) {
            dim(g, w, h, 90);
            int size = w * 45 / 100;
            g.setColor(new Color(30, 25, 28, 220));
            g.fillRoundRect((w - size) / 2, (h - size / 2) / 2, size, size / 2, w / 24, w / 24);
            g.setColor(Color.WHITE);
            g.setFont(font(w, 26, false));
            String label = (text.isEmpty() ? HostTexts.text("loading") : text) + ".".repeat(Math.max(0, dots));
            centred(g, label, w / 2, h / 2 + g.getFontMetrics().getAscent() / 2);
        }
    }

    /**
     * The simulated ad: a full-screen "video" with a countdown. When the countdown ends the
     * reward is earned (rewarded videos only); the close button ends it at any time.
     */
    static final class VideoLayer extends Layer {
        private final String heading;
        private final long endMillis;
        private final long lengthMillis;
        private final Runnable onFinished;
        private final Runnable onClose;
        private long shownSecond = -1;
        private boolean finished;

        VideoLayer(String heading, long lengthMillis, Runnable onFinished, Runnable onClose) {
            this.heading = heading;
            this.lengthMillis = Math.max(0, lengthMillis);
            this.endMillis = System.currentTimeMillis() + this.lengthMillis;
            this.onFinished = onFinished;
            this.onClose = onClose;
        }

        private long remainingMillis(long now) {
            return Math.max(0, endMillis - now);
        }

        @Override
        boolean tick(long nowMillis) {
            if (!finished && remainingMillis(nowMillis) == 0) {
                finished = true;
                if (onFinished != null) onFinished.run();
                return true;
            }
            long second = (remainingMillis(nowMillis) + 999) / 1000;
            if (second == shownSecond) return false;
            shownSecond = second;
            return true;
        }

        @Override
        void paint(Graphics2D g, int w, int h, List<Button> buttons) {
            g.setColor(new Color(16, 12, 24));
            g.fillRect(0, 0, w, h);
            g.setColor(new Color(214, 120, 160));
            g.setFont(font(w, 40, true));
            centred(g, heading, w / 2, h * 40 / 100);
            g.setColor(Color.WHITE);
            g.setFont(font(w, 30, false));
            long remaining = remainingMillis(System.currentTimeMillis());
            centred(g, finished ? HostTexts.text("video.thanks")
                                : String.format(HostTexts.text("video.endsIn"), (remaining + 999) / 1000),
                    w / 2, h * 50 / 100);
            int barWidth = w * 70 / 100;
            int barHeight = Math.max(4, w / 80);
            int barX = (w - barWidth) / 2;
            int barY = h * 55 / 100;
            g.setColor(new Color(70, 60, 80));
            g.fillRect(barX, barY, barWidth, barHeight);
            double done = lengthMillis == 0 ? 1.0 : 1.0 - (double) remaining / lengthMillis;
            g.setColor(new Color(214, 120, 160));
            g.fillRect(barX, barY, (int) (barWidth * done), barHeight);
            int size = w / 10;
            g.setFont(font(w, 30, true));
            Rectangle close = new Rectangle(w - size - w / 30, w / 30, size, size);
            button(g, close, "\u00D7", new Color(255, 255, 255, 60), Color.WHITE);
            buttons.add(new Button(close, onClose));
        }
    }
}
