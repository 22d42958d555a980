#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Story/EntryKind.h"

/// How the simulated player answers a question.
enum class AnswerPolicy {
    Best,     // always choice position 0 (+20)
    Wrong,    // always choice position 1 (-30)
    Random,   // a seeded draw among 0, 1 and 2
    Listed,   // positions given per answer slot; best once a list runs out
};

struct CharacterRecord;
struct EntryRecord;

/// Someone who follows the run as it happens and may answer instead of the policy: the
/// terminal player of story-sim --play. Calls come in the order of the simulated clock.
class SimulationObserver {
public:
    virtual ~SimulationObserver() = default;
    /// An entry arrived (`now`: seconds after the first play).
    virtual void arrived(const CharacterRecord&, const EntryRecord&, int64_t /*now*/) {}
    /// An entry ended: a question or automatic answer answered (its answer and affection are
    /// set), a mail opened, a monologue or message without answer shown.
    virtual void ended(const CharacterRecord&, const EntryRecord&, int64_t /*now*/) {}
    /// The conversation reached its ending.
    virtual void finished(const CharacterRecord&, int64_t /*now*/) {}
    /// The place (0..2) picked among the choices offered at places 0, 1, 2 for character
    /// `character`; nullopt leaves the answer to the policy. Returning -1 stops the run.
    virtual std::optional<int> choose(int /*character*/, const std::array<std::string, 3>& /*offered*/) {
        return std::nullopt;
    }
};

struct SimulationSettings {
    std::string documentPath;
    /// The characters' gender, the prefix of the route's members: "M" or "F".
    std::string castCode = "M";
    AnswerPolicy policy = AnswerPolicy::Best;
    /// Seeds the engine's random facility (waits, choice order) and the Random policy.
    uint32_t seed = 1;
    /// Listed policy: positions for answer slots 0, 1, 2, ... of every character, unless
    /// the character has a list of its own.
    std::vector<int> choices;
    std::map<int, std::vector<int>> choicesByCharacter;
    /// Seconds the player takes to answer a question or open a mail after it arrived.
    int64_t replyDelay = 0;
    /// The player's name, filled into monologues.
    std::string playerName = "Player";
    /// First play of the route (epoch seconds).
    int64_t start = 1767225600;
    /// Gives up after this much simulated time.
    int64_t maxSeconds = 30 * 86400;
    /// With an index 0..12, the run stops once that character's conversation has ended.
    int focus = -1;
    /// Follows the run and may answer; not owned.
    SimulationObserver* observer = nullptr;
};

/// One entry of a conversation as it played out. Times are seconds after the first play.
struct EntryRecord {
    int index = 0;
    std::string raw;
    EntryKind kind = EntryKind::Question;
    std::string shown;           // the text the chat shows (a monologue, a mail's sender)
    std::string arrivalStamp;    // the stamp the chat shows
    int64_t arrival = 0;         // that stamp as seconds after the first play
    int64_t delivered = 0;       // the tick that delivered it
    int64_t ended = -1;          // -1 while it never ended
    int slot = -1;               // answer slot, for questions and automatic answers
    int choice = -1;             // choice position picked (0 for an automatic answer)
    std::string answer;
    int motionAfter = 0;
    std::vector<std::string> mailLines;  // a mail's body as the mail viewer shows it
};

struct CharacterRecord {
    int index = 0;
    std::string name;
    int64_t unlocked = -1;
    std::vector<EntryRecord> entries;
    bool ended = false;
    bool good = false;
    int64_t endedAt = -1;
    int motion = 50;
    std::string endingText;
    /// What the game shows after the ending: the ending story's pages (the player's name
    /// filled in) after a good ending; the bad-ending card's two texts after a bad one.
    std::vector<std::string> endingPages;
};

struct SimulationResult {
    SimulationSettings settings;
    std::vector<CharacterRecord> characters;
    int64_t simulatedSeconds = 0;
    bool allEnded = false;
    /// The observer stopped the run (a player who quit).
    bool stopped = false;
};

/// Runs one route of a language document headless: a fresh saved-data store in a temporary
/// folder, the document as the only language document, a simulated clock moved one second
/// per frame, and a simulated player answering by a policy. Uses the real conversations
/// and cast roster, so the timeline is the one a player would see.
class StorySimulator {
public:
    explicit StorySimulator(SimulationSettings settings);

    /// Runs until every conversation (or the focus character's) has ended, the time limit
    /// is reached or the observer stops it. `error` is set
    /// (and the result empty) when the document cannot be read.
    SimulationResult run(std::string& error);

private:
    int chooseFor(int character, int slot);
    std::vector<std::string> endingPages(int character) const;
    void record(int character, int64_t now);
    std::string shownText(int character, const EntryRecord& entry) const;
    std::vector<std::string> mailLines(int character, const EntryRecord& entry) const;

    // Per character: the first entry not yet ended, and the answer slots before it.
    struct Progress {
        size_t firstOpen = 0;
        int slotsBefore = 0;
    };

    SimulationSettings settings_;
    SimulationResult result_;
    std::vector<Progress> progress_;
    uint32_t policyState_ = 0;
};
