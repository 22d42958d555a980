#include "Story/MessageManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "GameEngine/DataManager.h"
#include "GameEngine/SavedAction.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/SaturatingMath.h"
#include "Story/StoryConstants.h"
#include "Story/StoryEntry.h"
#include "Story/TextCut.h"
#include "engine/Clock.h"
#include "engine/LocalTimeText.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StringUtils.h"

namespace {

constexpr const char* kDefaultStamp = "200010011200";
// Affection change of each choice position: the best answer, the wrong one, a right one.
constexpr int kMotionChange[3] = {20, -30, 10};
constexpr int kAutoAnswerSeconds = 15;
constexpr int kMailsPerCharacter = 5;
// The longest waits randWait can draw: the read wait 20..60, the wait 300..400 made one and
// a half times as long, plus the read wait. A saved wait beyond them never came from a draw.
constexpr int kLongestReadWait = 60;
constexpr int kLongestWait = 400 * 3 / 2 + kLongestReadWait;
constexpr int kLowestMotion = 0;
constexpr int kHighestMotion = 100;

/// An int kept within int range after adding `amount`.
int saturatingIntAdd(int value, int64_t amount) {
    return static_cast<int>(std::clamp<int64_t>(saturatingAdd(value, amount), INT_MIN, INT_MAX));
}

DataManager& data() { return *DataManager::getInstance(); }

std::string lookup(const std::string& member, const std::vector<int>& path) {
    return LocaleManager::getInstance()->getString(member, path, std::string());
}

/// Elements of the script array member[path...]. Whether a list has another element is
/// asked this way: a lookup past the end is a fault and logs one.
int arraySize(const std::string& member, const std::vector<int>& path) {
    return LocaleManager::getInstance()->getStringArraySize(member, path);
}

/// Saved decimal epoch seconds; text that does not parse counts as 0.
int64_t parseEpoch(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

std::string localStamp(int64_t epochSeconds) { return engine::LocalTimeText::stamp(epochSeconds); }

// Decimal digits of all 64 bits: a long is 32 bits on 32-bit ARM.
std::string epochText(int64_t epochSeconds) { return std::to_string(epochSeconds); }

}  // namespace

// --- set-up -------------------------------------------------------------------------------

void MessageManager::init(int index, const std::string& castCode) {
    index_ = index;
    castCode_ = castCode;
    readShown_ = false;
    newCome_ = false;
    refreshLevel_ = RefreshLevel::None;

    qMember_ = castCode_ + "_Q";
    aMember_ = castCode_ + "_A";
    mMember_ = castCode_ + "_M";
    loguMember_ = castCode_ + "_LOGU";
    answeredKey_ = key("answered");
    motionKey_ = key("motion");
    randomWaitKey_ = key("randomWait");
    randomReadWaitKey_ = key("randomReadWait");
    isAnsweredKey_ = key("IsAnswered");
    messageReadyKey_ = key("messageReady");
    lastAnswerTimeKey_ = key("lastAnswerTime");
    readedKey_ = key("Readed");
    giftSeeKey_ = key("giftSee");
    firstPlayTimeKey_ = "FirstPlayTime_" + playerGender();

    // Saved values are held to what play can produce, so a damaged or edited store can
    // neither run the set-up over billions of entries nor overflow the arithmetic below.
    answered_ = answeredWithinScript(data().loadData(answeredKey_, 0, true));
    motion_ = loadWithin(motionKey_, 50, kLowestMotion, kHighestMotion);
    randomWait_ = loadWithin(randomWaitKey_, 0, 0, kLongestWait);
    randomReadWait_ = loadWithin(randomReadWaitKey_, 0, 0, kLongestReadWait);
    isAnswered_ = data().loadData(isAnsweredKey_, true, true);
    messageReady_ = data().loadData(messageReadyKey_, false, true);
    lastAnswerTimeText_ = data().loadData(lastAnswerTimeKey_, "0", true);
    lastAnswerTime_ = parseEpoch(lastAnswerTimeText_);

    answerSlot_ = 0;
    for (int k = 0; k < answered_; ++k)
        if (entry(k).takesAnswerSlot()) ++answerSlot_;
    // A conversation played to its end has no current entry.
    const bool pastLastEntry = !entryExists(answered_);
    const StoryEntry current = pastLastEntry ? StoryEntry() : entry(answered_);
    autoPending_ = current.kind == EntryKind::AutoAnswer;
    shiftAnswer();

    isEnded_ = false;
    if (pastLastEntry) {
        // Nothing is left to wait for, whatever flags a damaged store kept.
        isAnswered_ = true;
        messageReady_ = false;
    }
    if (pastLastEntry || motion_ < 1) ending();
    if (!answerSlotExists(answerSlot_) && motion_ < GOOD_END_MOTION) ending();

    // A monologue or a message without answer ends in the tick it arrives. Saved as still
    // waiting, it was cut off between its arrival and its end (the process was killed in
    // that tick); nothing else would ever end it, so it ends now.
    if (messageReady_ && !isEnded_ && current.endsOnArrival()) {
        endOneMessage();
        if (current.kind == EntryKind::NoAnswer) randWait(true);
    }

    isDoubled_ = false;
    isUnlocked_ = false;
    lockProcess();
}

int MessageManager::answeredWithinScript(int saved) const {
    if (saved < 0) {
        engine::Log::print("MessageManager: saved %s = %d is below 0; read as 0.", answeredKey_.c_str(), saved);
        return 0;
    }
    // Within the list, or just past its last entry: a conversation played to its end.
    if (saved == 0 || entryExists(saved - 1)) return saved;
    const int length = messageCount();
    engine::Log::print("MessageManager: saved %s = %d is past the %d entries of %s[%d]; read as complete.",
                       answeredKey_.c_str(), saved, length, qMember_.c_str(), index_);
    return length;
}

int MessageManager::loadWithin(const std::string& key, int fallback, int lowest, int highest) const {
    const int saved = data().loadData(key, fallback, true);
    const int bounded = std::clamp(saved, lowest, highest);
    if (bounded != saved)
        engine::Log::print("MessageManager: saved %s = %d is outside %d..%d; read as %d.", key.c_str(), saved, lowest,
                           highest, bounded);
    return bounded;
}

std::string MessageManager::key(const char* name) const {
    return engine::format("%s_%s_%d", name, castCode_.c_str(), index_);
}

// Adds a slot, entry or mail number to the key: "answer" with 2 for index 3 on cast "M" gives
// "answer_M_3_2".
std::string MessageManager::key(const char* name, int third) const {
    return engine::format("%s_%s_%d_%d", name, castCode_.c_str(), index_, third);
}

// --- progression --------------------------------------------------------------------------

void MessageManager::lockProcess() {
    const int64_t first = parseEpoch(data().loadData(firstPlayTimeKey_, "0", true));
    if (first > 0 && saturatingSub(engine::Clock::now(), first) > INIT_TIME[index_]) {
        isUnlocked_ = true;
        if (data().loadData(giftSeeKey_, 0, true) == 0) data().saveData(giftSeeKey_, 1, true);
        refreshLevel_ = RefreshLevel::All;
    }
}

void MessageManager::process() {
    // The roster's tick holds the commits of all thirteen (one action per frame), so a frame
    // with nothing due costs no action of its own here.
    if (!isUnlocked_) {
        lockProcess();
        return;
    }
    const int64_t last = lastAnswerTime_;
    const int64_t elapsed = saturatingSub(engine::Clock::now(), last);

    if (autoPending_ && !isAnswered_ && elapsed >= kAutoAnswerSeconds) playerAnswer(0);

    // The elapsed time stays the one measured above, so the tick that gives an automatic
    // answer also delivers the entry after it, once the short wait applies.
    if (!isAnswered_ || isEnded_ || elapsed < randomReadWait_) return;
    if (!readShown_) {
        readShown_ = true;
        newCome_ = true;
    }
    if (elapsed < randomWait_ && last != 0) return;

    refreshLevel_ = RefreshLevel::Talk;
    newCome_ = true;
    newMessage();
    shiftAnswer();
    switch (entry(answered_).kind) {
        case EntryKind::Monologue: endOneMessage(); break;
        case EntryKind::NoAnswer:
            endOneMessage();
            randWait(true);
            break;
        case EntryKind::AutoAnswer: autoPending_ = true; break;
        default: break;  // a question or a mail waits for the player
    }
}

void MessageManager::newMessage() {
    std::string base = lastAnswerTimeText_;
    int64_t wait = randomWait_;
    if (base == "0") {
        base = data().loadData(firstPlayTimeKey_, "0", true);
        wait = INIT_TIME[index_];
    }
    // Stamped at the end of the wait, not at delivery: a message that became due while the
    // game was closed shows the moment it was due.
    const int64_t arrival = stampNow_ ? engine::Clock::now() : saturatingAdd(parseEpoch(base), wait);
    saveLastAnswerTime(arrival);
    data().saveData(key("QusetionTime", answered_), localStamp(arrival), true);
    isAnswered_ = false;
    messageReady_ = true;
    saveAnsweredFlags();
    data().saveData(readedKey_, saturatingIntAdd(data().loadData(readedKey_, 0, true), 1), true);
}

void MessageManager::endOneMessage() {
    randWait(false);
    readShown_ = false;
    const int64_t now = engine::Clock::now();
    data().saveData(key("anwserTime", answerSlot_), localStamp(now), true);
    ++answered_;
    data().saveData(answeredKey_, answered_, true);
    isAnswered_ = true;
    messageReady_ = false;
    saveAnsweredFlags();
    saveLastAnswerTime(now);
    if (autoPending_) {
        randWait(true);
        autoPending_ = false;
    }
    refreshLevel_ = RefreshLevel::Talk;
    if (!entryExists(answered_)) ending();
}

void MessageManager::randWait(bool shortWait) {
    int readWait = engine::Random::intInRange(20, 60);
    int wait = engine::Random::intInRange(40, 120);
    if (answered_ >= 10) wait = engine::Random::intInRange(100, 300);
    // Replaces both earlier draws, so entries 0, 5, 10 and so on are followed by a long pause. For
    // a slow replier a draw of 300 then becomes 450.
    if (answered_ % 5 == 0) wait = engine::Random::intInRange(300, 400);
    if (isReplyLong(index_ + 1)) wait = wait * 3 / 2;
    if (shortWait) {
        readWait = 5;
        wait = 10;
    }
    // Applies to the short wait as well, in whole seconds: 5 and 10 become 2 and 5, so the total
    // is 7.
    if (isDoubled_) {
        readWait /= 2;
        wait /= 2;
    }
    randomReadWait_ = readWait;
    // Stored as a total from the last answer, not as time after the read mark.
    randomWait_ = wait + readWait;
    data().saveData(randomReadWaitKey_, randomReadWait_, true);
    data().saveData(randomWaitKey_, randomWait_, true);
}

bool MessageManager::playerAnswer(int place) {
    const SavedAction action;
    if (autoPending_) {
        data().saveData(key("answer", answerSlot_), 0, true);
        endOneMessage();
        ++answerSlot_;
        newCome_ = true;
        return false;
    }
    if (place < 0 || place > 2) {
        engine::Log::print("MessageManager: no choice at place %d.", place);
        return false;
    }
    const int choice = choiceOrder_[place];
    engine::Log::print("%d : %s", choice, getChoice(place).c_str());
    motion_ = saturatingIntAdd(motion_, kMotionChange[choice]);
    if (motion_ < 1) motion_ = 0;
    if (motion_ > 99) motion_ = 100;
    data().saveData(key("answer", answerSlot_), choice, true);
    data().saveData(motionKey_, motion_, true);
    endOneMessage();
    ++answerSlot_;
    if ((!answerSlotExists(answerSlot_) && motion_ < GOOD_END_MOTION) || motion_ == 0) ending();
    return choice != 1;
}

// Redraws until the three values differ, so the order is always a permutation of 0, 1 and 2. It is
// not saved, so a question still open after a restart may show its choices in another order.
void MessageManager::shiftAnswer() {
    choiceOrder_[0] = engine::Random::intInRange(0, 2);
    do {
        choiceOrder_[1] = engine::Random::intInRange(0, 2);
    } while (choiceOrder_[1] == choiceOrder_[0]);
    do {
        choiceOrder_[2] = engine::Random::intInRange(0, 2);
    } while (choiceOrder_[2] == choiceOrder_[0] || choiceOrder_[2] == choiceOrder_[1]);
}

void MessageManager::ending() {
    isEnded_ = true;
    if (motion_ >= GOOD_END_MOTION) {
        refreshLevel_ = RefreshLevel::TalkAndGift;
        if (data().loadData(giftSeeKey_, 0, true) <= 2) data().saveData(giftSeeKey_, 3, true);
    }
    newCome_ = true;
}

int MessageManager::readed(bool mark, bool mail, int mailNumber) {
    const SavedAction action;
    const std::string mailKey = key("Mail_Readed", mailNumber);
    const int before = mail ? (data().loadData(mailKey, false, true) ? 1 : 0) : data().loadData(readedKey_, 0, true);
    if (mark) {
        if (mail && before == 0) {
            data().saveData(mailKey, true, true);
            // Opening the mail is what ends a mail entry.
            endOneMessage();
        } else if (!mail && before != 0) {
            data().saveData(readedKey_, 0, true);
            refreshLevel_ = RefreshLevel::Talk;
        }
    }
    return before;
}

void MessageManager::doubleTime(bool end) {
    const SavedAction action;
    if (end) {
        isDoubled_ = false;
        return;
    }
    randomWait_ /= 2;
    randomReadWait_ /= 2;
    data().saveData(randomWaitKey_, randomWait_, true);
    data().saveData(randomReadWaitKey_, randomReadWait_, true);
    isDoubled_ = true;
}

void MessageManager::retry() {
    const SavedAction action;
    motion_ = 50;
    answered_ = 0;
    answerSlot_ = 0;
    randomWait_ = 0;
    randomReadWait_ = 0;
    isAnswered_ = true;
    readShown_ = false;
    newCome_ = false;
    messageReady_ = false;
    isEnded_ = false;
    autoPending_ = false;

    data().saveData(messageReadyKey_, false, true);
    data().saveData(isAnsweredKey_, true, true);
    data().saveData(answeredKey_, 0, true);
    data().saveData(motionKey_, 50, true);
    data().saveData(randomWaitKey_, 0, true);
    data().saveData(randomReadWaitKey_, 0, true);
    data().saveData(readedKey_, 0, true);
    for (int m = 0; m < kMailsPerCharacter; ++m) data().saveData(key("Mail_Readed", m), false, true);

    shiftAnswer();
    stampNow_ = true;
}

void MessageManager::addMotion(int amount) {
    const SavedAction action;
    motion_ = saturatingIntAdd(motion_, amount);
    data().saveData(motionKey_, motion_, true);
}

bool MessageManager::isNewCome(bool consume) {
    const bool was = newCome_;
    if (consume) newCome_ = false;
    return was;
}

int MessageManager::choiceAt(int place) const { return place >= 0 && place <= 2 ? choiceOrder_[place] : -1; }

// Keeps three copies in step: the number for process(), the text for newMessage() and the saved
// value for getNewestTime().
void MessageManager::saveLastAnswerTime(int64_t epochSeconds) {
    lastAnswerTime_ = epochSeconds;
    lastAnswerTimeText_ = epochText(epochSeconds);
    data().saveData(lastAnswerTimeKey_, lastAnswerTimeText_, true);
}

void MessageManager::saveAnsweredFlags() {
    data().saveData(isAnsweredKey_, isAnswered_, true);
    data().saveData(messageReadyKey_, messageReady_, true);
}

// --- script access ------------------------------------------------------------------------

std::string MessageManager::entryAt(int k) const { return lookup(qMember_, {index_, k}); }

StoryEntry MessageManager::entry(int k) const { return StoryEntry::parse(entryAt(k)); }

int MessageManager::messageCount() const { return arraySize(qMember_, {index_}); }

bool MessageManager::entryExists(int k) const { return k >= 0 && k < messageCount(); }

// A slot is there when the script has it with at least one choice.
bool MessageManager::answerSlotExists(int slot) const {
    return slot >= 0 && slot < arraySize(aMember_, {index_}) && arraySize(aMember_, {index_, slot}) > 0;
}

int MessageManager::monologuesUpTo(int last) const {
    int count = 0;
    for (int k = 0; k <= last; ++k) {
        if (entry(k).kind == EntryKind::Monologue) ++count;
    }
    return count;
}

int MessageManager::mailsBefore(int before) const {
    int count = 0;
    for (int k = 0; k < before; ++k) {
        if (entry(k).kind == EntryKind::Mail) ++count;
    }
    return count;
}

std::string MessageManager::mailAnnouncement(int sender) const {
    return lookup("FULL_NAME", {routeIndex(), sender}) + LocaleManager::getInstance()->getString("RECEIVE_MSG", "");
}

std::string MessageManager::endingText() const {
    if (motion_ >= GOOD_END_MOTION)
        return lookup("MSG_NAME", {routeIndex(), index_}) + lookup("GOOD_END_TXT", {goodEndVariant(castCode_, index_)});
    return LocaleManager::getInstance()->getString("BAD_END_" + castCode_ + "_MSG", "");
}

// --- read-out -----------------------------------------------------------------------------

std::string MessageManager::getQ(int k) const { return entryAt(k == -1 ? answered_ : k); }

std::string MessageManager::getA(int s) const {
    const int slot = s == -1 ? answerSlot_ : s;
    // A saved choice outside 0..2 indexes no choice text; it reads as the default, 0.
    const int saved = data().loadData(key("answer", slot), 0, true);
    const int choice = saved >= 0 && saved <= 2 ? saved : 0;
    return lookup(aMember_, {index_, slot, choice});
}

std::string MessageManager::getChoice(int place) const {
    if (place < 0 || place > 2) {
        engine::Log::print("MessageManager: no choice at place %d.", place);
        return std::string();
    }
    return lookup(aMember_, {index_, answerSlot_, choiceOrder_[place]});
}

std::string MessageManager::getLogu(int n) const {
    std::string text = lookup(loguMember_, {index_, n});
    const std::string name = data().loadData("myname", "", true);
    // Text brought in by the name is never searched again.
    size_t at = text.find('A');
    while (at != std::string::npos) {
        text.replace(at, 1, name);
        // Continues behind the inserted name, so a name that itself contains "A" cannot loop
        // forever. With an empty name each "A" is just removed.
        at = text.find('A', at + name.size());
    }
    return text;
}

std::string MessageManager::getM(int line, int mailNumber) const { return lookup(mMember_, {index_, mailNumber, line}); }

int MessageManager::getMailSize(int mailNumber) const { return arraySize(mMember_, {index_, mailNumber}); }

int MessageManager::getMailFdNum(int mailNumber) const {
    int mails = 0;
    const int last = std::min(answered_, messageCount() - 1);
    for (int k = 0; k <= last; ++k) {
        const StoryEntry mail = entry(k);
        if (mail.kind != EntryKind::Mail) continue;
        if (mails == mailNumber) return mail.senderNumber();
        ++mails;
    }
    return 0;
}

std::string MessageManager::getQTime(int k) const {
    return data().loadData(key("QusetionTime", k == -1 ? answered_ : k), kDefaultStamp, true);
}

std::string MessageManager::getATime(int s) const {
    return data().loadData(key("anwserTime", s == -1 ? answerSlot_ : s), kDefaultStamp, true);
}

std::string MessageManager::getNewestTime() const { return data().loadData(lastAnswerTimeKey_, "0", true); }

MessageStatus MessageManager::getMessageStatus() const {
    if (!messageReady_) return MessageStatus::NoReady;
    switch (entry(answered_).kind) {
        case EntryKind::Question: return MessageStatus::Ready;
        case EntryKind::AutoAnswer: return MessageStatus::AutoAnswer;
        case EntryKind::NoAnswer: return MessageStatus::NoAnswer;
        case EntryKind::Monologue: return MessageStatus::Monologue;
        case EntryKind::Mail: return MessageStatus::Mail;
        case EntryKind::UnknownMarker:
        case EntryKind::BarInMessage: break;
    }
    return MessageStatus::OtherMarker;
}

std::string MessageManager::getLastMessage() const {
    const StoryEntry shown = StoryEntry::parse(messageReady_ ? getQ(answered_) : getQ(answered_ - 1));
    std::string text = shown.rest;
    if (shown.kind == EntryKind::Mail) {
        text = mailAnnouncement(shown.senderNumber());
    } else if (shown.kind == EntryKind::Monologue) {
        text = "(" + getLogu(monologuesUpTo(answered_ - 2));
    } else if (!messageReady_ && isAnswered_ && shown.kind != EntryKind::NoAnswer) {
        text = getA(answerSlot_ - 1);
    }
    const size_t lineBreak = text.find('\n');
    if (lineBreak != std::string::npos) text = text.substr(0, lineBreak) + "...";
    text = story::cutAtCharacterBoundary(text, story::CutEnding::WhenShortened);
    if (isEnded_) text = endingText();
    return text;
}

std::string MessageManager::getNotiText() const {
    // An ended conversation has nothing coming: its notice is the ending's.
    if (isEnded_) return endingText();
    const StoryEntry coming = StoryEntry::parse(messageReady_ ? std::string() : getQ(answered_));
    std::string text;
    if (coming.kind == EntryKind::Mail) {
        text = mailAnnouncement(coming.senderNumber());
    } else if (coming.kind == EntryKind::Monologue) {
        text = "(" + getLogu(monologuesUpTo(answered_ - 1));
    } else {
        text = lookup("TALK_NAME", {routeIndex(), index_}) + " : " + coming.rest;
    }
    return story::cutAtCharacterBoundary(text, story::CutEnding::Always);
}
