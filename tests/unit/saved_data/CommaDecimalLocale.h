#pragma once
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

/// Switches the process's LC_NUMERIC to a locale whose decimal separator is a comma, as a
/// host that adopts the player's locale (a JVM does at start) would for a German or French
/// player. The locale is compiled into `dir` with localedef; active() is false when that is
/// not possible on this machine. Back to the C locale on destruction.
class CommaDecimalLocale {
public:
    explicit CommaDecimalLocale(const std::string& dir) {
        const std::string source = dir + "comma-locale.src";
        std::ofstream(source) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3\nEND LC_NUMERIC\n";
        const std::string command =
            "localedef -c -i '" + source + "' -f ANSI_X3.4-1968 '" + dir + "comma' >/dev/null 2>&1";
        (void)std::system(command.c_str());  // -c: exits non-zero for the categories left out
        setenv("LOCPATH", dir.c_str(), 1);
        if (std::setlocale(LC_NUMERIC, "comma")) {
            char text[8];
            std::snprintf(text, sizeof text, "%.1f", 0.5);
            active_ = std::string(text) == "0,5";
        }
    }
    ~CommaDecimalLocale() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return active_; }

private:
    bool active_ = false;
};
