#pragma once
#include <cstdint>
#include <functional>
#include <map>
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
};

struct SimulationResult {
    SimulationSettings settings;
    std::vector<CharacterRecord> characters;
    int64_t simulatedSeconds = 0;
    bool allEnded = false;
};

/// Runs one route of a language document headless: a fresh saved-data store in a temporary
/// folder, the document as the only language document, a simulated clock moved one second
/// per frame, and a simulated player answering by a policy. Uses the real conversations
/// and cast roster, so the timeline is the one a player would see.
class StorySimulator {
public:
    explicit StorySimulator(SimulationSettings settings);

    /// Runs until every conversation has ended or the time limit is reached. `error` is set
    /// (and the result empty) when the document cannot be read.
    SimulationResult run(std::string& error);

private:
    int chooseFor(int character, int slot);
    void record(int character, int64_t now);
    std::string shownText(int character, const EntryRecord& entry) const;

    SimulationSettings settings_;
    SimulationResult result_;
    uint32_t policyState_ = 0;
};
