#pragma once
#include <cstdio>
#include <map>
#include <string>

#include "KeyInput.h"
#include "StorySimulator.h"

/// story-sim --play: prints a run as a player would live it (messages as they arrive, the
/// waits between them, mails, monologues, the ending story) and lets the player pick each
/// answer with a key among the choices in the order the chat offers them. The clock skips
/// the waits; quitting ends the run, and nothing is saved anywhere.
class TerminalPlay : public SimulationObserver {
public:
    /// Plays `settings.focus`, the one character (0..12), or the whole route for -1.
    TerminalPlay(const SimulationSettings& settings, std::FILE* out);

    void arrived(const CharacterRecord& character, const EntryRecord& entry, int64_t now) override;
    void ended(const CharacterRecord& character, const EntryRecord& entry, int64_t now) override;
    void finished(const CharacterRecord& character, int64_t now) override;
    std::optional<int> choose(int character, const std::array<std::string, 3>& offered) override;

    /// The opening lines: the route, the keys, that nothing is saved.
    void introduce();

private:
    bool follows(int character) const { return settings_.focus < 0 || character == settings_.focus; }
    std::string clock(int64_t now) const;
    void say(const std::string& text);

    SimulationSettings settings_;
    std::FILE* out_;
    KeyInput keys_;
    std::map<int, int> affection_;  // per character, as last shown
    std::map<int, std::string> names_;
};
