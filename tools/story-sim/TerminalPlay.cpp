/*
 * Turns the simulator's callbacks into a running chat on the terminal and reads the player's
 * answers. `arrived` prints an entry and stores the name and starting affection that `choose` and
 * `ended` use later, so it has to come first for a character. `choose` blocks on the keyboard, and
 * its return value either answers the question, passes it to the policy or stops the run.
 * Characters outside the focus are skipped in all callbacks.
 */
#include "TerminalPlay.h"

#include <ctime>

#include "TimelineReport.h"
#include "engine/StringUtils.h"

namespace {

// Continuation lines of a text are indented under its first.
std::string indented(const std::string& text, const std::string& margin) {
    // With a margin of two spaces, "a\nb" becomes "  a\n  b"; a text that ends in a line break
    // gets a last line holding just the margin.
    std::string out = margin;
    for (char c : text) {
        out += c;
        if (c == '\n') out += margin;
    }
    return out;
}

// Zero counts as a gain and prints "+0".
std::string signedChange(int change) { return change >= 0 ? engine::format("+%d", change) : engine::format("%d", change); }

}  // namespace

TerminalPlay::TerminalPlay(const SimulationSettings& settings, std::FILE* out) : settings_(settings), out_(out) {}

void TerminalPlay::say(const std::string& text) {
    std::fputs(text.c_str(), out_);
    // The prompt ends without a line break, so a buffered stream could hold it back while `choose`
    // waits for a key.
    std::fflush(out_);
}

std::string TerminalPlay::clock(int64_t now) const {
    const std::time_t start = static_cast<std::time_t>(settings_.start);
    const std::time_t at = static_cast<std::time_t>(settings_.start + now);
    std::tm first{}, local{};
    localtime_r(&start, &first);
    localtime_r(&at, &local);
    // Calendar days since the first play, counted on the local dates (at noon, clear of any
    // daylight-saving shift).
    std::tm firstNoon = first, localNoon = local;
    firstNoon.tm_hour = localNoon.tm_hour = 12;
    firstNoon.tm_min = localNoon.tm_min = firstNoon.tm_sec = localNoon.tm_sec = 0;
    firstNoon.tm_isdst = localNoon.tm_isdst = -1;
    // Adding 0.5 rounds to the nearest day: noon to noon over a 23-hour day is about 0.96 and
    // still counts as 1. A first play at 23:50 makes 00:10 the start of day 2.
    const long days = static_cast<long>(std::difftime(std::mktime(&localNoon), std::mktime(&firstNoon)) / 86400.0 + 0.5);
    return engine::format("day %ld %02d:%02d", days + 1, local.tm_hour, local.tm_min);
}

void TerminalPlay::introduce() {
    const std::string who =
        settings_.focus >= 0 ? engine::format("character %d of", settings_.focus) : std::string("all of");
    say(engine::format("Playing %s route %s as %s; the clock skips every wait.\n"
                       "Keys: 1, 2 or 3 picks a choice, q quits (nothing is saved).\n",
                       who.c_str(), settings_.castCode.c_str(), settings_.playerName.c_str()));
}

void TerminalPlay::arrived(const CharacterRecord& c, const EntryRecord& e, int64_t) {
    if (!follows(c.index)) return;
    // `emplace` leaves an existing value alone, so 50 is set with the first message and later ones
    // keep the affection reached.
    affection_.emplace(c.index, 50);
    names_[c.index] = c.name;
    std::string out = "\n";
    // Times are the arrival stamps the chat shows.
    const EntryRecord* previous = e.index > 0 ? &c.entries[static_cast<size_t>(e.index) - 1] : nullptr;
    // The wait runs from the end of the previous entry to this arrival stamp. If the previous
    // entry has not ended, no wait is printed.
    if (previous != nullptr && previous->ended >= 0)
        out += "  ... " + TimelineReport::duration(e.arrival - previous->ended) + " later\n";
    else if (previous == nullptr)
        out += "  ... " + c.name + " writes first, " + TimelineReport::duration(e.arrival) + " after the first play\n";
    out += "[" + clock(e.arrival) + "] " + c.name;
    switch (e.kind) {
        case EntryKind::Monologue: out += " (monologue):\n" + indented(e.shown, "    ") + "\n"; break;
        case EntryKind::Mail: {
            out += " sent a mail (" + e.shown + "):\n";
            // A line with a bar is the player's reply: the text after the first bar.
            for (const std::string& line : e.mailLines) {
                const size_t bar = line.find('|');
                out += bar == std::string::npos ? indented(line, "    | ") + "\n"
                                                : indented("You: " + line.substr(bar + 1), "    | ") + "\n";
            }
            break;
        }
        default: out += ":\n" + indented(e.shown, "    ") + "\n"; break;
    }
    say(out);
}

void TerminalPlay::ended(const CharacterRecord& c, const EntryRecord& e, int64_t) {
    // Mails, monologues and messages without an answer keep slot -1 and print nothing when they
    // end.
    if (!follows(c.index) || e.slot < 0) return;
    // A reference into the map, updated at the end, so the next answer shows its change from here:
    // 50 then 70 prints "50 -> 70 (+20)".
    int& shown = affection_.emplace(c.index, 50).first->second;
    if (e.kind == EntryKind::AutoAnswer) {
        say(indented("You (answered by itself): " + e.answer, "  ") +
            engine::format("\n  affection %d (unchanged)\n", e.motionAfter));
    } else {
        say(indented("You: " + e.answer, "  ") +
            engine::format("\n  affection %d -> %d (%s)\n", shown, e.motionAfter, signedChange(e.motionAfter - shown).c_str()));
    }
    shown = e.motionAfter;
}

void TerminalPlay::finished(const CharacterRecord& c, int64_t now) {
    if (!follows(c.index)) return;
    std::string out = engine::format("\n[%s] %s END with %s, affection %d\n", clock(now).c_str(),
                                     c.good ? "GOOD" : "BAD", c.name.c_str(), c.motion);
    for (size_t page = 0; page < c.endingPages.size(); ++page)
        out += engine::format("  %s %zu:\n", c.good ? "story page" : "end card", page + 1) +
               indented(c.endingPages[page], "    ") + "\n";
    say(out);
}

std::optional<int> TerminalPlay::choose(int character, const std::array<std::string, 3>& offered) {
    // nullopt leaves the question to the policy, so the other conversations go on without asking
    // the player.
    if (!follows(character)) return std::nullopt;
    // Playing the whole route, other characters' messages may come between a question and
    // its answer (with a reply delay): say whose choices these are.
    std::string out = settings_.focus < 0 ? "  answering " + names_[character] + ":\n" : std::string();
    for (size_t place = 0; place < 3; ++place) out += engine::format("    %zu) ", place + 1) + offered[place] + "\n";
    say(out + "  your answer (1-3, q quits): ");
    while (true) {
        const int key = keys_.next();
        // A negative key means the input ended or was interrupted. It must leave the loop, which
        // would otherwise prompt without end.
        if (key < 0 || key == 'q' || key == 'Q') {
            say(key < 0 ? "\n  (no more input) quit; nothing was saved\n" : "q\n  quit; nothing was saved\n");
            return -1;
        }
        if (key >= '1' && key <= '3') {
            // The terminal does not echo keys while `keys_` exists, so the pressed key is printed
            // here.
            say(engine::format("%c\n", key));
            // Keys count from 1, places from 0: '2' gives 1.
            return key - '1';
        }
        say("\n  press 1, 2 or 3, or q to quit: ");
    }
}
