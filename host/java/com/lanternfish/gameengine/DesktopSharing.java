package com.lanternfish.gameengine;

import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;

/**
 * What share means on a desktop: the shared picture is saved in the user's pictures folder,
 * where the player can find it and post it anywhere.
 */
final class DesktopSharing {
    private DesktopSharing() {}

    private static final DateTimeFormatter STAMP = DateTimeFormatter.ofPattern("yyyyMMdd-HHmmss");

    /** The user's pictures folder: what xdg-user-dir says when it names a folder, else home. */
    static Path picturesFolder() {
        String home = System.getProperty("user.home", ".");
        if (DesktopOpener.hasProgram("xdg-user-dir")) {
            try {
                Process process = new ProcessBuilder("xdg-user-dir", "PICTURES").redirectErrorStream(true).start();
                String line;
                try (BufferedReader out = new BufferedReader(
                        new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8))) {
                    line = out.readLine();
                }
                process.waitFor();
                if (line != null && !line.isBlank() && new File(line.trim()).isDirectory()) return Paths.get(line.trim());
            } catch (IOException e) {
                HostLog.line("xdg-user-dir failed: " + e.getMessage());
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        return Paths.get(home);
    }

    /**
     * Copies the picture {@code source} into {@code folder} as "velvetnote-<date>-<time>.png"
     * (with "-2", "-3"... when that name is taken) and returns where; null when it could not.
     */
    static Path savePicture(Path source, Path folder, LocalDateTime now) {
        if (source == null || !Files.isRegularFile(source)) return null;
        String base = "velvetnote-" + STAMP.format(now);
        try {
            Files.createDirectories(folder);
            Path target = folder.resolve(base + ".png");
            for (int n = 2; Files.exists(target); n++) target = folder.resolve(base + "-" + n + ".png");
            Files.copy(source, target);
            return target;
        } catch (IOException e) {
            HostLog.line("cannot save the shared picture in " + folder + ": " + e.getMessage());
            return null;
        }
    }
}
