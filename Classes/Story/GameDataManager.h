#pragma once
#include "Story/RefreshLevel.h"
#include <array>
#include <memory>
#include <string>

#include "Story/MessageManager.h"
#include "Story/StoryConstants.h"

/// The cast roster: the route the player is on and the thirteen conversations of that
/// route. It advances them from the main layer's tick, answers the screens' questions by
/// character index (0..12), gathers the refresh signals the main screen acts on, switches
/// the route, restarts conversations and applies the rewards of the rewarded video.
///
/// Each route keeps its progress under keys prefixed with its cast code, so a switch back
/// finds the earlier route as it was left. Lazily created singleton; main thread only.
/// Indices outside 0..12 are a caller error: the per-character operations log one line and
/// give an empty string, 0 or false, and change nothing.
class GameDataManager {
public:
    static GameDataManager* getInstance();
    /// Destroys the singleton so the next getInstance() reads the saved data afresh (a
    /// restart of the game, for tests and tools).
    static void resetForTests();

    const std::string& playerGender() const { return playerGender_; }
    const std::string& castCode() const { return castCode_; }
    int routeIndex() const { return routeIndex_; }
    /// Unlocked conversations, as counted at creation, on a route switch and by isNewRefresh.
    int unlockedCount() const { return unlockedCount_; }
    /// Puts the roster on the route of the player's gender `playerGender` (the first-run
    /// scene's choice). A roster that already is on that route is left as it is; otherwise
    /// the cast code and route index follow and the thirteen conversations are set up anew
    /// for the new cast, as at creation. Saves nothing: the caller has saved "gender".
    void setPlayerGender(const std::string& playerGender);

    // --- per character ---------------------------------------------------------------------
    /// Entry k (-1: current), or its arrival stamp when `time`.
    std::string getQ(int i, int k, bool time) const;
    /// The answer text of slot s (-1: current), or its answer stamp when `time`.
    std::string getA(int i, int s, bool time) const;
    std::string getChoice(int i, int place) const;
    std::string getLogu(int i, int n) const;
    std::string getMail(int i, int line, int mailNumber) const;
    int getMailFdNum(int i, int mailNumber) const;
    int getMailSize(int i, int mailNumber) const;
    std::string getLastMessage(int i) const;
    std::string getNewestTime(int i) const;
    /// NoReady for an index outside 0..12.
    MessageStatus getMessageStatus(int i) const;
    std::string getNoti(int i) const;
    /// The player picks place p; false for the wrong choice (and an automatic answer).
    bool checkAnswer(int i, int place);
    int readed(int i, bool mark, bool mail, int mailNumber);
    bool isFinish(int i) const;
    int getMotion(int i) const;
    int getAnswered(int i) const;
    /// Seconds from the end of the last entry to the next arrival.
    int getWaitTime(int i) const;
    bool canShowReadLabel(int i) const;
    bool isUnlock(int i) const;
    bool isNewCome(int i, bool consume);
    /// "TALK_NAME" of the character when `talk`, else its "FULL_NAME".
    std::string getName(int i, bool talk) const;
    /// Affection boost of the rewarded video: +30, not clamped until the next answer.
    void motionReward(int i);

    // --- roster-wide -----------------------------------------------------------------------
    /// Runs every conversation's process(), index 0 to 12. The conversations run on wall-clock
    /// time; `elapsedSeconds` is not used.
    void process(float elapsedSeconds);
    /// The highest pending refresh level; consumes only levels above the running maximum, so
    /// an equal level later in the roster stays for the next call. Recounts unlockedCount.
    RefreshLevel isNewRefresh();
    /// Characters reached over both routes (0..26).
    int allContect() const;
    /// -1 switches the route, 0 restarts all conversations, 1..13 restarts conversation n - 1.
    void switchOrRetry(int n);
    /// Starts (false) or ends (true) double speed on all conversations.
    void rewardProcess(bool end);

    /// Conversation i itself (screens use the forwarding operations; tools and tests may
    /// look deeper).
    MessageManager& conversation(int i) { return *conversations_[i]; }
    const MessageManager& conversation(int i) const { return *conversations_[i]; }

private:
    GameDataManager();
    void setRoute(const std::string& playerGender);
    void createConversations();
    /// `call` on conversation i, or one log line and `neutral` for an index outside 0..12.
    template <typename Result, typename Call>
    Result forward(int i, Result neutral, Call call) const;

    std::string playerGender_ = "F";
    std::string castCode_ = "M";
    int routeIndex_ = 0;
    int unlockedCount_ = 0;
    std::array<std::unique_ptr<MessageManager>, CAST_SIZE> conversations_;
};
