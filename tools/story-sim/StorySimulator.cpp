/*
 * Plays one route through the game's own managers on a simulated clock and writes down what
 * happens. `run` prepares a throwaway folder, clock and seed, then for each simulated second
 * processes the roster and goes through the characters: `record` first, then an answer from the
 * observer or the policy, then `record` again to catch its effects. `record` compares the roster's
 * counters with the entries already held, so it appends what is new and tells the observer. The
 * managers are shared by the whole process, so two runs must not overlap, and the text helpers
 * work only before the reset at the end of `run`.
 */
#include "StorySimulator.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>

#include "Gallery/StoryText.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "Story/GameDataManager.h"
#include "Story/StoryEntry.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/StringUtils.h"

namespace {

/// A local stamp "%04d%02d%02d%02d%02d%02d" (or the 12-digit default) back to epoch seconds.
int64_t stampToEpoch(const std::string& stamp) {
    // Year to minute take 12 digits; a shorter or empty stamp gives 0 instead of a date read from
    // missing digits.
    if (stamp.size() < 12) return 0;
    std::tm t{};
    // `tm` counts years from 1900 and months from 0: "202603140905" gives tm_year 126, tm_mon 2,
    // and seconds 0 because the stamp has no last pair.
    t.tm_year = std::atoi(stamp.substr(0, 4).c_str()) - 1900;
    t.tm_mon = std::atoi(stamp.substr(4, 2).c_str()) - 1;
    t.tm_mday = std::atoi(stamp.substr(6, 2).c_str());
    t.tm_hour = std::atoi(stamp.substr(8, 2).c_str());
    t.tm_min = std::atoi(stamp.substr(10, 2).c_str());
    t.tm_sec = stamp.size() >= 14 ? std::atoi(stamp.substr(12, 2).c_str()) : 0;
    // Lets `mktime` decide from the local zone whether daylight saving applies; a fixed 0 would
    // move summer stamps by an hour in zones that have it.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

/// Brings the game's singletons back to nothing, so a run starts (and leaves) clean.
void resetGameState() {
    GameDataManager::resetForTests();
    LocaleManager::resetForTests();
    DataManager::resetForTests();
    engine::KeyValueStore::closeShared();
}

}  // namespace

StorySimulator::StorySimulator(SimulationSettings settings) : settings_(std::move(settings)) {}

SimulationResult StorySimulator::run(std::string& error) {
    // A second call must not add to the first one's entries. The settings go in at once, so an
    // early return carries them too.
    result_ = SimulationResult{};
    result_.settings = settings_;
    const std::string documentPath = std::filesystem::absolute(settings_.documentPath).string();
    const std::string document = engine::FileSystem::readString(documentPath);
    if (document.empty()) {
        error = "story-sim: cannot read " + settings_.documentPath;
        return result_;
    }

    // `mkdtemp` overwrites the X's in place, so this has to be a writable array. The unique name
    // keeps runs in separate processes apart.
    char pattern[] = "/tmp/story-sim-XXXXXX";
    if (!mkdtemp(pattern)) {
        error = "story-sim: cannot make a temporary folder";
        return result_;
    }
    const std::string folder = std::string(pattern) + "/";
    const std::string resources = folder + "resources/";
    std::filesystem::create_directories(resources);
    // The one document stands under all four names, so choosing any of these languages reads the
    // same text.
    for (const char* language : {"en", "ja", "sh", "zh"})
        engine::FileSystem::writeFile(resources + "localized_" + language + ".json", document);

    // The order matters: old state is dropped first, then folders, clock and seed are set, and
    // only after that are the managers fetched below, so they work with this run's folder and
    // time.
    resetGameState();
    engine::FileSystem::setWritableDir(folder);
    engine::FileSystem::setResourceRoot(resources);
    engine::FileSystem::clearSearchPaths();
    engine::KeyValueStore::resetForTests();
    engine::Clock::setNow(settings_.start);
    engine::Random::seed(settings_.seed);
    policyState_ = settings_.seed;

    // The player takes the other gender than the cast, and the first-play key carries the
    // player's: cast "M" stores under "FirstPlayTime_F".
    const std::string playerGender = settings_.castCode == "F" ? "M" : "F";
    DataManager& data = *DataManager::getInstance();
    data.saveData("gender", playerGender, true);
    data.saveData("FirstPlayTime_" + playerGender, std::to_string(settings_.start), true);
    data.saveData("myname", settings_.playerName, true);

    GameDataManager& roster = *GameDataManager::getInstance();
    result_.characters.resize(CAST_SIZE);
    progress_.assign(CAST_SIZE, Progress{});
    for (int i = 0; i < CAST_SIZE; ++i) {
        result_.characters[i].index = i;
        result_.characters[i].name = roster.getName(i, true);
        // Covers second 0, before the clock moves; the loop starts at second 1. `record` indexes
        // both vectors, so they are sized first.
        record(i, settings_.start);
    }

    // Separate from the engine's generator, so drawing an answer does not shift the engine's own
    // random sequence.
    std::mt19937 policyDraws(settings_.seed);
    for (int64_t second = 1; second <= settings_.maxSeconds; ++second) {
        engine::Clock::advance(1);
        const int64_t now = engine::Clock::now();
        roster.process(1.0f / 60);
        roster.isNewRefresh();
        bool allEnded = true;
        for (int i = 0; i < CAST_SIZE; ++i) {
            record(i, now);
            CharacterRecord& character = result_.characters[i];
            // The player acts on a waiting question or mail; an automatic answer gives itself.
            const MessageManager& conversation = roster.conversation(i);
            // With no message ready, AutoAnswer serves as "nothing to act on", since it passes
            // neither test below.
            const EntryKind waiting =
                conversation.messageReady() ? conversation.entry(conversation.answered()).kind : EntryKind::AutoAnswer;
            // The delay counts from the tick that delivered the entry. Delivered at 100 with a
            // delay of 60, it is acted on at 160; with 0, in the same second.
            const bool playerActs = (waiting == EntryKind::Question || waiting == EntryKind::Mail) &&
                                    !character.entries.empty() &&
                                    now - settings_.start - character.entries.back().delivered >= settings_.replyDelay;
            if (playerActs && waiting == EntryKind::Question) {
                EntryRecord& entry = character.entries.back();
                entry.slot = roster.conversation(i).answerSlot();
                std::optional<int> picked;
                if (settings_.observer != nullptr)
                    picked = settings_.observer->choose(
                        i, {roster.getChoice(i, 0), roster.getChoice(i, 1), roster.getChoice(i, 2)});
                // Leaves the loop over characters only; the check of `stopped` below ends the run.
                if (picked && *picked < 0) {
                    result_.stopped = true;
                    break;
                }
                if (picked) {
                    // A place is where the chat shows a choice, a position is its order in the
                    // document. If `choiceAt(2)` is 0, picking place 2 records choice 0.
                    entry.choice = roster.conversation(i).choiceAt(*picked);
                    roster.checkAnswer(i, *picked);
                } else {
                    entry.choice = settings_.policy == AnswerPolicy::Random ? static_cast<int>(policyDraws() % 3)
                                                                            : chooseFor(i, entry.slot);
                    // The policy names a position but `checkAnswer` wants a place, so the offered
                    // places are searched for it.
                    for (int place = 0; place < 3; ++place) {
                        if (roster.conversation(i).choiceAt(place) != entry.choice) continue;
                        roster.checkAnswer(i, place);
                        break;
                    }
                }
                // Stores the answer and anything it set off in this same second. This may append
                // to `entries` and move them, so `entry` must not be used afterwards.
                record(i, now);
            } else if (playerActs && waiting == EntryKind::Mail) {
                // Mails are numbered among themselves, so the entry index is first turned into the
                // count of mails before it.
                roster.readed(i, true, true, roster.conversation(i).mailsBefore(roster.getAnswered(i)));
                record(i, now);
            }
            allEnded = allEnded && character.ended;
        }
        result_.simulatedSeconds = second;
        if (result_.stopped) break;
        if (allEnded) {
            result_.allEnded = true;
            break;
        }
        // One finished conversation is enough here, and `allEnded` stays false. A focus outside
        // the cast has no effect.
        if (settings_.focus >= 0 && settings_.focus < CAST_SIZE && result_.characters[settings_.focus].ended) break;
    }

    // The result holds its own copies of all texts, so the managers can go. They are reset before
    // their folder is removed, and a failed removal is ignored rather than thrown.
    resetGameState();
    engine::Clock::useSystemTime();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result_;
}

// A character's own list replaces the shared one entirely. With own list {1} and shared list {2,
// 2}, slot 1 gives 0, not 2, because the own list has run out.
int StorySimulator::chooseFor(int character, int slot) {
    switch (settings_.policy) {
        case AnswerPolicy::Best: return 0;
        case AnswerPolicy::Wrong: return 1;
        case AnswerPolicy::Random: return 0;  // drawn by the caller
        case AnswerPolicy::Listed: {
            const auto own = settings_.choicesByCharacter.find(character);
            const std::vector<int>& list = own != settings_.choicesByCharacter.end() ? own->second : settings_.choices;
            return slot >= 0 && slot < static_cast<int>(list.size()) ? list[slot] : 0;
        }
    }
    return 0;
}

std::vector<std::string> StorySimulator::mailLines(int i, const EntryRecord& entry) const {
    GameDataManager& roster = *GameDataManager::getInstance();
    const int mailNumber = roster.conversation(i).mailsBefore(entry.index);
    std::vector<std::string> lines;
    for (int line = 0; line < roster.getMailSize(i, mailNumber); ++line) lines.push_back(roster.getMail(i, line, mailNumber));
    return lines;
}

// Monologues and mails are fetched by their number within their kind, so earlier entries of that
// kind are counted: with monologues at indexes 1 and 4, the one at index 6 is number 2. Other
// kinds show the parsed text.
std::string StorySimulator::shownText(int i, const EntryRecord& entry) const {
    GameDataManager& roster = *GameDataManager::getInstance();
    const StoryEntry parsed = StoryEntry::parse(entry.raw);
    int earlier = 0;
    for (const EntryRecord& e : result_.characters[i].entries)
        if (e.index < entry.index && e.kind == entry.kind) ++earlier;
    if (entry.kind == EntryKind::Monologue) return roster.getLogu(i, earlier);
    if (entry.kind == EntryKind::Mail) {
        const std::string sender =
            LocaleManager::getInstance()->getString("FULL_NAME", {roster.routeIndex(), parsed.senderNumber()}, "");
        return engine::format("mail %d from %s, %d lines", earlier, sender.c_str(), roster.getMailSize(i, earlier));
    }
    return parsed.rest;
}

// May run several times in one second: it works from the difference to what is stored, so a repeat
// without news adds nothing.
void StorySimulator::record(int i, int64_t now) {
    GameDataManager& roster = *GameDataManager::getInstance();
    CharacterRecord& character = result_.characters[i];
    const int64_t at = now - settings_.start;
    if (character.unlocked < 0 && roster.isUnlock(i)) character.unlocked = at;

    const int answered = roster.getAnswered(i);
    // The open message counts as arrived: 3 answered and one ready make 4 entries, indexes 0 to 3.
    const int arrived = answered + (roster.conversation(i).messageReady() ? 1 : 0);
    // Entries that ended, then those that arrived, then those of them that ended at once: an
    // automatic answer that ends in a tick delivers the next entry in the same tick.
    // Entries end in their order, so only those from the first open one need a look.
    auto markEnded = [&] {
        Progress& p = progress_[static_cast<size_t>(i)];
        // `answered` can be ahead of the entries stored so far. The size check stops there, and
        // the second call ends the rest once they are added.
        while (p.firstOpen < character.entries.size() && static_cast<int>(p.firstOpen) < answered) {
            EntryRecord& entry = character.entries[p.firstOpen++];
            entry.ended = at;
            entry.motionAfter = roster.getMotion(i);
            if (StoryEntry::parse(entry.raw).takesAnswerSlot()) {
                // Slots count only entries that take an answer, so they fall behind the indexes: a
                // question, a mail and a question get slots 0, none and 1.
                entry.slot = p.slotsBefore++;
                if (entry.kind == EntryKind::AutoAnswer) entry.choice = 0;
                entry.answer = roster.getA(i, entry.slot, false);
            }
            if (settings_.observer != nullptr) settings_.observer->ended(character, entry, at);
        }
    };
    markEnded();
    while (static_cast<int>(character.entries.size()) < arrived) {
        EntryRecord entry;
        entry.index = static_cast<int>(character.entries.size());
        entry.raw = roster.getQ(i, entry.index, false);
        entry.kind = StoryEntry::parse(entry.raw).kind;
        entry.shown = shownText(i, entry);
        if (entry.kind == EntryKind::Mail) entry.mailLines = mailLines(i, entry);
        entry.arrivalStamp = roster.getQ(i, entry.index, true);
        entry.arrival = stampToEpoch(entry.arrivalStamp) - settings_.start;
        entry.delivered = at;
        character.entries.push_back(entry);
        // Hands over the stored entry, not the local one, so an observer can also reach its
        // predecessors through `character.entries`.
        if (settings_.observer != nullptr) settings_.observer->arrived(character, character.entries.back(), at);
    }
    markEnded();
    // Comes after the entries, so the observer hears of the last answer before the ending, and
    // `ended` keeps this from happening twice.
    if (!character.ended && roster.isFinish(i)) {
        character.ended = true;
        character.endedAt = at;
        character.motion = roster.getMotion(i);
        character.good = character.motion >= 80;
        character.endingText = roster.getLastMessage(i);
        character.endingPages = endingPages(i);
        if (settings_.observer != nullptr) settings_.observer->finished(character, at);
    }
    character.motion = roster.getMotion(i);
}

// Uses the same limit of 80 as `good` in `record`; the two must change together, or a good ending
// would show the bad card.
std::vector<std::string> StorySimulator::endingPages(int i) const {
    GameDataManager& roster = *GameDataManager::getInstance();
    LocaleManager& locale = *LocaleManager::getInstance();
    if (roster.getMotion(i) >= 80)
        return StoryText::pages(locale.getString("ENDING", {roster.routeIndex(), i}, ""), settings_.playerName);
    return {locale.getString(engine::format("BAD_END_%s_MSG", settings_.castCode.c_str()), ""),
            locale.getString(engine::format("RETRY_%s_MSG", settings_.castCode.c_str()), "")};
}
