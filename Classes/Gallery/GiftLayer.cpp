/*
 * Switches the viewer between closed and showing one piece of content, either story or pages.
 * init(int, bool) empties it first and then builds the content, which closes itself through a
 * callback into closeBtnCallback, and that ends in popOutLayer. Visibility is the open flag:
 * goBack, turnPage and handleKey do nothing while the layer is hidden.
 */
#include "Gallery/GiftLayer.h"

#include "Gallery/EndingStory.h"
#include "Gallery/GiftPages.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "Story/StoryConstants.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kReviewSeeKey = "reviewSee";
}

std::shared_ptr<GiftLayer> GiftLayer::create() { return engine::makeNode<GiftLayer>(); }

bool GiftLayer::init() {
    if (!engine::Layer::init()) return false;
    setVisible(false);
    // Offered only while the viewer runs and is visible; the handler dies with this layer.
    setKeyHandler([this](engine::Key key) { return handleKey(key); });
    return true;
}

void GiftLayer::init(int i, bool fresh) {
    // Emptying first lets a call on an open viewer replace its content, and leaves the viewer
    // closed if the index is rejected below.
    popOutLayer();
    if (i < 0 || i >= CAST_SIZE) {
        engine::Log::print("GiftLayer: no character %d to show, the viewer stays closed", i);
        return;
    }
    character_ = i;

    auto blocker = engine::Button::create("profile/bg_blackout.png");
    blocker->setName("giftBlocker");
    blocker->setPressedActionEnabled(false);
    blocker->setScale(ScreenMetrics::current().size.x, ScreenMetrics::current().size.y);
    blocker->setPosition(ScreenMetrics::current().center);
    addChild(blocker);

    // The content calls back into this layer only while it is one of its children, and
    // popOutLayer removes it with cleanup first, so `this` is alive whenever it calls.
    auto close = [this]() { closeBtnCallback(nullptr); };
    if (fresh) {
        story_ = EndingStory::create(i, close);
        if (story_) addChild(story_);
    } else {
        pages_ = GiftPages::create(i, close);
        if (pages_) addChild(pages_);
    }
    setVisible(true);
}

void GiftLayer::process(float dt) {
    if (pages_) pages_->advance(dt);
    if (story_) story_->advance(dt);
}

void GiftLayer::closeBtnCallback(engine::Button*) {
    // Tested before popOutLayer, which resets story_. A story that ran to its finish has already
    // left the key non-zero, so nothing is written twice.
    if (story_ && story_->lastPage() > 0) {
        DataManager* data = DataManager::getInstance();
        if (data->loadData(kReviewSeeKey, 0, true) == 0) data->saveData(kReviewSeeKey, 1, true);
    }
    popOutLayer();
}

void GiftLayer::popOutLayer() {
    removeAllChildren(true);
    // The layer's own references have to go along with the child links, or the content would
    // outlive its removal and process would go on advancing it.
    pages_.reset();
    story_.reset();
    setVisible(false);
}

bool GiftLayer::goBack() {
    if (!isVisible()) return false;
    if (story_) {
        // This can end in popOutLayer and clear story_, so the pointer is not used again
        // afterwards.
        story_->skipToEnd();
        return true;
    }
    closeBtnCallback(nullptr);
    return true;
}

bool GiftLayer::turnPage(int delta) { return pages_ && isVisible() && pages_->turnPage(delta); }

bool GiftLayer::handleKey(engine::Key key) {
    if (!isVisible()) return false;
    switch (key) {
        case engine::Key::Escape:
        case engine::Key::Back: goBack(); break;
        case engine::Key::Left: turnPage(-1); break;
        case engine::Key::Right: turnPage(+1); break;
        case engine::Key::Enter:
            // storyBtnCallback ignores its sender, so null will do; the call can close the viewer
            // and clear story_ as well.
            if (story_) story_->storyBtnCallback(nullptr);
            break;
        default: break;
    }
    return true;
}
