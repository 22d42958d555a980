/*
 * Builds one chat view, one gift viewer and one profile viewer and reuses them for every opening,
 * so opening means filling an existing object again. setMainNode hangs the first two on the main
 * node; the show methods then load a character into them. process steps whichever of the two is
 * visible each frame and passes a profile request from the chat on to showProfileLayer. A chat or
 * a profile opens only after setMainNode has been given a node that is still alive.
 */
#include "Main/LayerManager.h"

#include "Chat/TalkLayer.h"
#include "Gallery/GiftLayer.h"
#include "Gallery/ProfileLayer.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "Main/ReviewPrompt.h"
#include "Story/GameDataManager.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {
constexpr int kOverlayZOrder = 5;
constexpr float kSlideInSeconds = 0.15f;
constexpr const char* kKeyReviewSee = "reviewSee";
}  // namespace

// Defined here so the header gets by with forward declarations. The chat view and the gift viewer
// are shared because their parent node holds them too; the profile viewer belongs to the manager
// alone.
struct LayerManager::State {
    std::weak_ptr<engine::Node> mainNode;
    std::shared_ptr<TalkLayer> talk;
    std::shared_ptr<GiftLayer> gift;
    std::unique_ptr<ProfileLayer> profile;
    ReviewPrompt review;
};

LayerManager::LayerManager() : state_(std::make_unique<State>()) {
    state_->talk = engine::makeNode<TalkLayer>();
    state_->talk->setName("talkLayer");
    state_->talk->setVisible(false);
    state_->gift = engine::makeNode<GiftLayer>();
    state_->gift->setName("giftLayer");
    state_->gift->setVisible(false);
    state_->profile = std::make_unique<ProfileLayer>();
}

LayerManager::~LayerManager() {
    // The overlays and the prompt may sit on a scene that outlives this manager (tests):
    // take them off it, so nothing there calls back into the freed manager.
    state_->review.close();
    state_->talk->removeFromParent(true);
    state_->gift->removeFromParent(true);
}

namespace {
// Returns a reference so that resetForTests can empty the very slot getInstance fills.
LayerManager*& instanceSlot() {
    static LayerManager* instance = nullptr;
    return instance;
}
}  // namespace

LayerManager* LayerManager::getInstance() {
    LayerManager*& instance = instanceSlot();
    if (!instance) instance = new LayerManager();
    return instance;
}

void LayerManager::resetForTests() {
    LayerManager*& instance = instanceSlot();
    delete instance;
    instance = nullptr;
}

void LayerManager::setMainNode(engine::Node* node) {
    // A null node stores an empty pointer: the overlays are then taken off their old parent and
    // hang nowhere until the next call.
    state_->mainNode = node ? node->shared_from_this() : std::shared_ptr<engine::Node>();
    // A previous main node may still hold the overlays; they move to the new one.
    state_->talk->removeFromParent(false);
    state_->gift->removeFromParent(false);
    if (!node) return;
    node->addChild(state_->talk, kOverlayZOrder);
    node->addChild(state_->gift, kOverlayZOrder);
}

// The locked pointer ends with this statement, so the caller gets a plain pointer that does not
// keep the node alive.
engine::Node* LayerManager::getMainNode() const { return state_->mainNode.lock().get(); }

void LayerManager::showTalkLayer(int i) {
    TalkLayer* talk = state_->talk.get();
    // A slide still running counts here, so a second tap within its 0.15 seconds is dropped before
    // init could load another character into the moving view.
    if (talk->numberOfRunningActions() > 0) return;
    if (state_->mainNode.expired()) {
        engine::Log::print("LayerManager: no main node to open the chat of character %d on", i);
        return;
    }
    talk->init(i);
    // Placed off screen at once, so the view never shows at its resting place first.
    talk->setPosition(talk->position() + engine::Vec2(ScreenMetrics::current().size.x, 0.0f));
    talk->setVisible(true);
    std::weak_ptr<TalkLayer> weak = state_->talk;
    // The move ends at the absolute (0, 0), and moveOK runs only after it. The weak capture keeps
    // the view from owning itself through its own action.
    talk->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideInSeconds, engine::Vec2(0.0f, 0.0f)),
        engine::CallFunc::create([weak] {
            if (auto self = weak.lock()) self->moveOK();
        })));
    // Set after both early returns, so a refused call leaves the index on the chat that really
    // opened last.
    currentCharacter_ = i;
}

void LayerManager::showGiftLayer(int i, bool fresh) {
    GiftLayer* gift = state_->gift.get();
    if (gift->isVisible()) return;
    gift->init(i, fresh);
    gift->setVisible(true);
}

void LayerManager::showProfileLayer(bool player, int i) {
    if (state_->profile->isShowing()) return;
    auto mainNode = state_->mainNode.lock();
    if (!mainNode) {
        engine::Log::print("LayerManager: no main node to show the profile of character %d on", i);
        return;
    }
    state_->profile->showProfile(mainNode.get(), player, i);
}

bool LayerManager::isTalkLayer() const { return state_->talk->isVisible(); }

void LayerManager::motionRewardAni(int rewardedCharacter) {
    TalkLayer* talk = state_->talk.get();
    // The call may come some time after the reward, when the chat has been closed or shows someone
    // else; the heart is then dropped.
    if (!talk->isVisible() || !talk->isBuilt() || talk->characterIndex() != rewardedCharacter) return;
    talk->showHeaderHeartAni(true, true);
}

void LayerManager::process(float dt) {
    if (state_->gift->isVisible()) state_->gift->process(dt);
    TalkLayer* talk = state_->talk.get();
    if (talk->isVisible()) {
        talk->process();
        if (talk->takeProfileRequest()) showProfileLayer(false, currentCharacter_);
    }
    if (DataManager::getInstance()->loadData(kKeyReviewSee, 0, true) == 1)
        state_->review.setupReview(state_->mainNode.lock().get(), 0);
}

TalkLayer* LayerManager::talkLayer() const { return state_->talk.get(); }
GiftLayer* LayerManager::giftLayer() const { return state_->gift.get(); }
ProfileLayer* LayerManager::profileLayer() const { return state_->profile.get(); }
ReviewPrompt* LayerManager::reviewPrompt() const { return &state_->review; }
