/*
 * Holds one MessageManager for each character of the current cast and passes calls on to it by
 * index. The player's gender sets the route and the cast, so a change of cast rebuilds all
 * conversations. Calls for one conversation go through forward(), which checks the index;
 * roster-wide calls loop over the conversations, and those that advance, restart or reward them
 * run under a SavedAction.
 */
#include "Story/GameDataManager.h"

#include <cstdlib>

#include "GameEngine/DataManager.h"
#include "GameEngine/SavedAction.h"
#include "GameEngine/SaturatingMath.h"
#include "GameEngine/LocaleManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace {
// Made on first use. After resetForTests() empties it, the next getInstance() builds a new roster
// from the saved data, and pointers taken earlier are no longer valid.
std::unique_ptr<GameDataManager>& instance() {
    static std::unique_ptr<GameDataManager> roster;
    return roster;
}

DataManager& data() { return *DataManager::getInstance(); }
}  // namespace

GameDataManager* GameDataManager::getInstance() {
    auto& roster = instance();
    if (!roster) roster.reset(new GameDataManager());
    return roster.get();
}

void GameDataManager::resetForTests() { instance().reset(); }

// The route is set first because the conversations are initialised with castCode_. With no saved
// gender the player counts as "F".
GameDataManager::GameDataManager() {
    setRoute(data().loadData("gender", "F", true));
    createConversations();
}

// The cast is the opposite of the player: "F" gives cast "M" and route 0. Any other value, not
// just "M", gives cast "F" and route 1.
void GameDataManager::setRoute(const std::string& playerGender) {
    playerGender_ = playerGender;
    castCode_ = playerGender_ == "F" ? "M" : "F";
    routeIndex_ = playerGender_ == "F" ? 0 : 1;
}

// Overwriting a slot destroys the conversation that was in it, so no reference to one may be kept
// across this call. The unlocked count starts again from zero to match the new set.
void GameDataManager::createConversations() {
    unlockedCount_ = 0;
    for (int i = 0; i < CAST_SIZE; ++i) {
        auto conversation = std::make_unique<MessageManager>();
        conversation->init(i, castCode_);
        if (conversation->isUnlocked()) ++unlockedCount_;
        conversations_[i] = std::move(conversation);
    }
}

// Changes the route in memory and does not write "gender" itself; switchOrRetry(-1) does that.
// Setting the same gender again keeps the conversations and their state.
void GameDataManager::setPlayerGender(const std::string& playerGender) {
    const std::string before = castCode_;
    setRoute(playerGender);
    // Conversations of the other cast would read and write the wrong route's keys.
    if (castCode_ != before) createConversations();
}

// Runs `call` on conversation `i`, or logs and returns `neutral` when `i` is outside 0 to
// CAST_SIZE - 1. Result is deduced from `neutral`, which is why callers pass std::string() and not
// "". Const methods can still hand out a modifiable conversation, because constness does not pass
// through unique_ptr.
template <typename Result, typename Call>
Result GameDataManager::forward(int i, Result neutral, Call call) const {
    if (i < 0 || i >= CAST_SIZE) {
        engine::Log::print("GameDataManager: no character %d.", i);
        return neutral;
    }
    return call(*conversations_[i]);
}

// --- per character ------------------------------------------------------------------------

std::string GameDataManager::getQ(int i, int k, bool time) const {
    return forward(i, std::string(), [&](MessageManager& c) { return time ? c.getQTime(k) : c.getQ(k); });
}

std::string GameDataManager::getA(int i, int s, bool time) const {
    return forward(i, std::string(), [&](MessageManager& c) { return time ? c.getATime(s) : c.getA(s); });
}

std::string GameDataManager::getChoice(int i, int place) const {
    return forward(i, std::string(), [&](MessageManager& c) { return c.getChoice(place); });
}
std::string GameDataManager::getLogu(int i, int n) const {
    return forward(i, std::string(), [&](MessageManager& c) { return c.getLogu(n); });
}
std::string GameDataManager::getMail(int i, int line, int mailNumber) const {
    return forward(i, std::string(), [&](MessageManager& c) { return c.getM(line, mailNumber); });
}
int GameDataManager::getMailFdNum(int i, int mailNumber) const {
    return forward(i, 0, [&](MessageManager& c) { return c.getMailFdNum(mailNumber); });
}
int GameDataManager::getMailSize(int i, int mailNumber) const {
    return forward(i, 0, [&](MessageManager& c) { return c.getMailSize(mailNumber); });
}
std::string GameDataManager::getLastMessage(int i) const {
    return forward(i, std::string(), [](MessageManager& c) { return c.getLastMessage(); });
}
std::string GameDataManager::getNewestTime(int i) const {
    return forward(i, std::string(), [](MessageManager& c) { return c.getNewestTime(); });
}
MessageStatus GameDataManager::getMessageStatus(int i) const {
    return forward(i, MessageStatus::NoReady, [](MessageManager& c) { return c.getMessageStatus(); });
}
std::string GameDataManager::getNoti(int i) const {
    return forward(i, std::string(), [](MessageManager& c) { return c.getNotiText(); });
}
bool GameDataManager::checkAnswer(int i, int place) {
    return forward(i, false, [&](MessageManager& c) { return c.playerAnswer(place); });
}
int GameDataManager::readed(int i, bool mark, bool mail, int mailNumber) {
    return forward(i, 0, [&](MessageManager& c) { return c.readed(mark, mail, mailNumber); });
}
bool GameDataManager::isFinish(int i) const {
    return forward(i, false, [](MessageManager& c) { return c.isEnded(); });
}
int GameDataManager::getMotion(int i) const {
    return forward(i, 0, [](MessageManager& c) { return c.motion(); });
}
int GameDataManager::getAnswered(int i) const {
    return forward(i, 0, [](MessageManager& c) { return c.answered(); });
}
int GameDataManager::getWaitTime(int i) const {
    return forward(i, 0, [](MessageManager& c) { return c.randomWait(); });
}
bool GameDataManager::canShowReadLabel(int i) const {
    return forward(i, false, [](MessageManager& c) { return c.readShown(); });
}
bool GameDataManager::isUnlock(int i) const {
    return forward(i, false, [](MessageManager& c) { return c.isUnlocked(); });
}
bool GameDataManager::isNewCome(int i, bool consume) {
    return forward(i, false, [&](MessageManager& c) { return c.isNewCome(consume); });
}

// Names come from the localized texts by route and character, for example {0, 2} for character 2
// when the player is "F", so no conversation is asked.
std::string GameDataManager::getName(int i, bool talk) const {
    return LocaleManager::getInstance()->getString(talk ? "TALK_NAME" : "FULL_NAME", {routeIndex_, i}, std::string());
}

void GameDataManager::motionReward(int i) {
    // forward() must return something, so the call yields a 0 that is dropped.
    forward(i, 0, [](MessageManager& c) {
        c.addMotion(30);
        return 0;
    });
}

// --- roster-wide --------------------------------------------------------------------------

void GameDataManager::process(float /*elapsedSeconds*/) {
    // Lives to the end of the function, so one SavedAction spans the step of every conversation
    // instead of one being made for each.
    const SavedAction action;
    for (auto& conversation : conversations_) conversation->process();
}

// Finds the highest pending level in the roster and recounts the unlocked characters on the way.
// The comparison relies on the order of the RefreshLevel values, with None below the levels to be
// reported.
RefreshLevel GameDataManager::isNewRefresh() {
    unlockedCount_ = 0;
    RefreshLevel result = RefreshLevel::None;
    for (auto& conversation : conversations_) {
        // Only a level that raises the result is cleared; an equal or lower one stays with its
        // conversation. With levels 1, 2, 2 in roster order, the first two are cleared and the
        // third is kept.
        if (conversation->refreshLevel() > result) {
            result = conversation->refreshLevel();
            conversation->clearRefreshLevel();
        }
        if (conversation->isUnlocked()) ++unlockedCount_;
    }
    return result;
}

// Counts, over both routes, the INIT_TIME delays that have run out since each route's first play.
// With delays 0, 60 and 120 and a first play 100 ago, a route adds 2. A delay must be exceeded,
// not just reached.
int GameDataManager::allContect() const {
    const int64_t now = engine::Clock::now();
    // The other route's first play is keyed by that route's player gender, which is this
    // route's cast code.
    const int64_t mine = std::strtoll(data().loadData("FirstPlayTime_" + playerGender_, "0", true).c_str(), nullptr, 10);
    // strtoll() gives 0 for text that holds no number, which the checks below take as never
    // played.
    const int64_t other = std::strtoll(data().loadData("FirstPlayTime_" + castCode_, "0", true).c_str(), nullptr, 10);
    // A first play that is not a positive time counts as never played, as it does for the
    // unlocking itself; the differences saturate, since the saved times may hold anything.
    int count = 0;
    for (int delay : INIT_TIME) {
        if (mine > 0 && saturatingSub(now, mine) > delay) ++count;
        if (other > 0 && saturatingSub(now, other) > delay) ++count;
    }
    return count;
}

// -1 switches to the other route, 0 restarts all conversations of the current one, and 1 to
// CAST_SIZE restart a single character. Characters count from 1 here, so 3 restarts
// conversations_[2]. Other numbers are only logged.
void GameDataManager::switchOrRetry(int n) {
    const SavedAction action;
    if (n == -1) {
        // Must come first: the saved gender and the first-play key below are both taken from
        // playerGender_, which now names the route being entered.
        setRoute(playerGender_ == "F" ? "M" : "F");
        data().saveData("gender", playerGender_, true);
        const std::string firstPlayKey = "FirstPlayTime_" + playerGender_;
        // A route played for the first time starts its clock now.
        if (data().loadData(firstPlayKey, "0", true) == "0")
            data().saveData(firstPlayKey, std::to_string(engine::Clock::now()), true);
        // Built last, so the new route's first-play time is already saved when the conversations
        // are initialised.
        createConversations();
    } else if (n == 0) {
        for (auto& conversation : conversations_) conversation->retry();
    } else if (n >= 1 && n <= CAST_SIZE) {
        conversations_[n - 1]->retry();
    } else {
        engine::Log::print("GameDataManager: no character number %d to restart.", n);
    }
}

// Passes `end` unchanged to each conversation, locked ones included, under one SavedAction.
void GameDataManager::rewardProcess(bool end) {
    const SavedAction action;
    for (auto& conversation : conversations_) conversation->doubleTime(end);
}
