#pragma once
#include "Story/MessageStatus.h"
#include "Story/RefreshLevel.h"
#include "Story/StoryEntry.h"
#include <array>
#include <cstdint>
#include <string>

/// One character's conversation: walks the character's message list ("%s_Q") one entry at a
/// time on wall-clock time. After an entry ends a random wait runs; when it has run out the
/// next process() delivers the next entry, which waits for the player (a question, an
/// automatic answer, a mail) or ends by itself (a monologue, a message without answer).
/// Answers move the affection ("motion"); the conversation ends good (motion 80 or more) or
/// bad.
///
/// Every change is written through to DataManager at once, so time away counts and a new
/// conversation set up on the same saved data continues exactly where this one stopped.
/// "lastAnswerTime" is kept in memory as well, since only this conversation writes it and
/// process() needs it every frame; every write still goes to the saved data.
///
/// Time comes from engine::Clock, random draws from engine::Random. Main thread only.
class MessageManager {
public:
    /// Sets up the conversation of character `index` (0..12) on cast `castCode` ("M"/"F")
    /// from the saved data: loads the saved fields, recomputes the answer slot, draws the
    /// choice order, runs the end tests and the unlock test.
    void init(int index, const std::string& castCode);

    /// Every frame: unlocks, gives a due automatic answer, shows the read mark and
    /// delivers the next entry once its wait has run out.
    void process();

    /// The player picks the choice offered at place `place` (0..2); with an automatic
    /// answer pending, gives choice 0 without changing affection. False for the wrong
    /// choice and for an automatic answer, else true.
    bool playerAnswer(int place);

    /// Read marks. With `mail`: whether mail `mailNumber` was already opened (0/1); with
    /// `mark` an unopened mail is marked opened, which ends the waiting mail entry. Without
    /// `mail`: the unread count, cleared when `mark`. Returns the value before any change.
    int readed(bool mark, bool mail, int mailNumber);

    /// Restarts the conversation from entry 0; arrivals from now on are stamped "now".
    void retry();

    /// Starts (false) or ends (true) double speed.
    void doubleTime(bool end);

    /// Affection reward: adds `amount` without clamping (the next answer clamps) and saves it.
    void addMotion(int amount);

    // --- steps of the progression, run by the operations above ---------------------------
    /// Delivers the current entry and stamps its arrival.
    void newMessage();
    /// Ends the current entry and starts the next wait.
    void endOneMessage();
    /// Draws and saves the next waits; `shortWait` gives the short wait (5 s + 10 s).
    void randWait(bool shortWait);
    /// Reaches the ending; good when motion is 80 or more.
    void ending();
    /// Unlocks the character once its first-message time has passed.
    void lockProcess();
    /// Draws a new order of the three choices.
    void shiftAnswer();

    // --- read-out ------------------------------------------------------------------------
    /// The raw entry k (marker included); -1 is the current entry.
    std::string getQ(int k) const;
    /// The player's answer text of slot s; -1 is the current slot.
    std::string getA(int s) const;
    /// The choice text offered at place p (0..2) for the current slot.
    std::string getChoice(int place) const;
    /// Monologue n with every capital "A" replaced by the player's name.
    std::string getLogu(int n) const;
    /// Line `line` of mail `mailNumber`.
    std::string getM(int line, int mailNumber) const;
    /// Number of lines of mail `mailNumber`.
    int getMailSize(int mailNumber) const;
    /// The sender number of mail `mailNumber`, 0 when it has not arrived.
    int getMailFdNum(int mailNumber) const;
    /// Local arrival stamp of entry k ("%04d%02d%02d%02d%02d%02d"); -1 is the current entry.
    std::string getQTime(int k) const;
    /// Local answer stamp of slot s; -1 is the current slot.
    std::string getATime(int s) const;
    /// The talk list's one-line preview.
    std::string getLastMessage() const;
    /// The notification text for the coming entry.
    std::string getNotiText() const;
    /// What the newest delivered entry waits for (NoReady while the next one is to come).
    MessageStatus getMessageStatus() const;
    /// Decimal epoch seconds from which the running wait counts ("0" before the first entry).
    std::string getNewestTime() const;

    // --- state ---------------------------------------------------------------------------
    int index() const { return index_; }
    const std::string& castCode() const { return castCode_; }
    int answered() const { return answered_; }
    int answerSlot() const { return answerSlot_; }
    int motion() const { return motion_; }
    int randomWait() const { return randomWait_; }
    int randomReadWait() const { return randomReadWait_; }
    bool isAnswered() const { return isAnswered_; }
    bool messageReady() const { return messageReady_; }
    bool isEnded() const { return isEnded_; }
    bool isUnlocked() const { return isUnlocked_; }
    bool readShown() const { return readShown_; }
    bool autoPending() const { return autoPending_; }
    bool isDoubled() const { return isDoubled_; }
    bool stampNow() const { return stampNow_; }
    /// The choice position (0..2) offered at place p; -1 for a place outside 0..2.
    int choiceAt(int place) const;

    /// Whether something new happened for the lists; cleared when `consume`.
    bool isNewCome(bool consume);
    /// Pending refresh request: 0 none, 1 changed, 2 good ending, 3 unlocked.
    RefreshLevel refreshLevel() const { return refreshLevel_; }
    void clearRefreshLevel() { refreshLevel_ = RefreshLevel::None; }

    /// Entry k of the message list, parsed.
    StoryEntry entry(int k) const;
    /// Number of mail entries among entries 0..before-1: the mail number of a mail at `before`.
    int mailsBefore(int before) const;

private:
    std::string entryAt(int k) const;
    bool entryExists(int k) const;
    /// Number of entries in the message list.
    int messageCount() const;
    /// The saved answered count as an index into the message list: 0 for a count below 0,
    /// the list's length (a complete conversation) for a count past its end. Logs one line
    /// when it had to bound the count.
    int answeredWithinScript(int saved) const;
    /// The saved int under `key` held to lowest..highest, with one log line when it was not.
    int loadWithin(const std::string& key, int fallback, int lowest, int highest) const;
    /// Whether answer slot `slot` exists in the script.
    bool answerSlotExists(int slot) const;
    int routeIndex() const { return castCode_ == "F" ? 1 : 0; }
    std::string playerGender() const { return castCode_ == "F" ? "M" : "F"; }
    std::string key(const char* name) const;
    std::string key(const char* name, int third) const;
    void saveLastAnswerTime(int64_t epochSeconds);
    void saveAnsweredFlags();
    /// Number of "logu" entries among entries 0..last (inclusive).
    int monologuesUpTo(int last) const;
    std::string mailAnnouncement(int sender) const;
    std::string endingText() const;

    int index_ = 0;
    std::string castCode_ = "M";
    int answered_ = 0;
    int answerSlot_ = 0;
    int motion_ = 50;
    int randomWait_ = 0;
    int randomReadWait_ = 0;
    bool isAnswered_ = true;
    bool messageReady_ = false;
    bool isEnded_ = false;
    bool isUnlocked_ = false;
    bool readShown_ = false;
    bool newCome_ = false;
    RefreshLevel refreshLevel_ = RefreshLevel::None;
    std::array<int, 3> choiceOrder_ = {0, 1, 2};
    bool autoPending_ = false;
    bool stampNow_ = false;
    bool isDoubled_ = false;

    // Member names and keys fixed at set-up.
    std::string qMember_, aMember_, mMember_, loguMember_;
    std::string answeredKey_, motionKey_, randomWaitKey_, randomReadWaitKey_, isAnsweredKey_,
        messageReadyKey_, lastAnswerTimeKey_, readedKey_, giftSeeKey_, firstPlayTimeKey_;
    // Saved text of "lastAnswerTime" and its value.
    std::string lastAnswerTimeText_ = "0";
    int64_t lastAnswerTime_ = 0;
};
