/*
 * Builds and drives the chat screen of one character, reading its whole state from GameDataManager
 * through roster(). init(int) must build the fixed furniture first (setuptalkNode) and the history
 * second (setupScrollView), since the list hangs under talkNode_ and takes its height from the
 * heart frame. Each list build then runs the same chain: prepareCanvas, layout_,
 * placeInnerContainer, showRowsNearView, completeBuild. An answer goes from massageBtnCallback
 * through checkAnswer to showHeaderHeartAni, which leaves its effect in pendingEffect_ for the
 * build that follows. Child nodes are held weakly, so emptying the layer is enough to end every
 * state that depends on them.
 */
#include "Chat/TalkLayer.h"

#include <algorithm>
#include <cmath>

#include "Chat/ChatRowView.h"
#include "Chat/ChoicePanel.h"
#include "Chat/HeartEffects.h"
#include "Chat/MailViewer.h"
#include "DialogSubject.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/SmartButton.h"
#include "ScreenDialogs.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "Story/MessageStatus.h"
#include "Story/StoryConstants.h"
#include "Story/StoryEntry.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "engine/ProgressTo.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/TouchListener.h"
#include "engine/ui/ScrollView.h"

namespace {
// The gauge's fill runs one progress at a time: a newer one replaces a running one, so an
// older, longer one cannot end on a stale value.
constexpr int kGaugeProgressTag = 7;
constexpr float kSlideSeconds = 0.15f;
constexpr float kSpringBackSeconds = 0.1f;
// The build leaves the inner container one point below its bottom end, an answer four;
// anything from there down counts as "at the bottom".
constexpr float kBottomTolerance = 5.0f;

GameDataManager* roster() { return GameDataManager::getInstance(); }

std::string motionText(int motion) { return engine::format("%d%%", motion); }

void runGaugeProgress(engine::ProgressBar& gauge, float seconds, float percent) {
    gauge.stopActionsByTag(kGaugeProgressTag);
    auto progress = engine::ProgressTo::create(seconds, percent);
    // The tag has to be set before the action runs, as the next call finds the running fill by it.
    progress->setTag(kGaugeProgressTag);
    gauge.runAction(progress);
}

std::string localized(const std::string& key, int index) {
    return LocaleManager::getInstance()->getString(key, {index}, "");
}
}  // namespace

// These accessors hand out plain pointers that own nothing: they are nullptr when the view is not
// built and dangle once the node is removed, so callers should fetch them anew instead of keeping
// them.
engine::ScrollView* TalkLayer::messageView() const { return messageView_.lock().get(); }
MailViewer* TalkLayer::mailViewer() const { return mailNode_.lock().get(); }
engine::ProgressBar* TalkLayer::heartGauge() const { return heartGauge_.lock().get(); }
engine::Label* TalkLayer::motionLabel() const { return motionLabel_.lock().get(); }

bool TalkLayer::init() {
    if (!engine::Layer::init()) return false;
    // The handler belongs to this view, so it never outlives it.
    setKeyHandler([this](engine::Key key) { return handleKey(key); });
    return true;
}

// True means the key was taken. The number keys are taken only while the choice panel is open,
// because pickChoice returns false otherwise.
bool TalkLayer::handleKey(engine::Key key) {
    switch (key) {
        case engine::Key::Escape:
        case engine::Key::Back:
            return goBack();
        case engine::Key::Num1:
            return pickChoice(0);
        case engine::Key::Num2:
            return pickChoice(1);
        case engine::Key::Num3:
            return pickChoice(2);
        default:
            return false;
    }
}

bool TalkLayer::init(int i) {
    // A layer that is still built is emptied first; otherwise a second talkNode would be added
    // beside the old one.
    if (isBuilt()) empty();
    // slideOut leaves the layer a screen width or more to the right, so a reused one has to be put
    // back at the origin.
    setPosition(0.0f, 0.0f);
    characterIndex_ = i;
    contentHeight_ = 0;
    // Cleared before the list is built: completeBuild would otherwise play an effect left over
    // from an earlier answer.
    pendingEffect_ = 0;
    choiceOpen_ = false;
    openProfile_ = false;
    // Must be set before setuptalkNode, which puts it in the header, and before prepareCanvas,
    // which copies it for the rows.
    talkName_ = roster()->getName(i, true);
    setuptalkNode();
    setupScrollView(false);
    if (auto view = messageView_.lock()) attachTouchHooks(view.get(), false);
    roster()->readed(i, true, false, 0);
    // Swiping stays off until moveOK() is called, so a touch during the slide-in cannot fight the
    // movement.
    swipeEnabled_ = false;
    return true;
}

void TalkLayer::setuptalkNode() {
    const engine::Vec2 size = ScreenMetrics::current().size;
    const engine::Vec2 centre = ScreenMetrics::current().center;
    const float inset = HostDevice::current().getStatusBar();
    const std::string castCode = roster()->castCode();
    // The buttons are descendants of this layer and keep their listeners, so a shared pointer
    // captured there would form an ownership cycle and the layer would never be freed. Each
    // listener locks the weak one when it fires.
    std::weak_ptr<TalkLayer> weak = std::static_pointer_cast<TalkLayer>(shared_from_this());

    auto talkNode = engine::Node::create();
    talkNode->setName("talkNode");
    addChild(talkNode, 0);
    talkNode_ = talkNode;

    const std::string wallImage =
        engine::format("TL/TL_wallimages/profile_tl_bg_%s_%02d.png", castCode.c_str(), characterIndex_ + 1);
    auto wallpaper = SmartButton::create(wallImage, wallImage, std::string());
    wallpaper->setPressedActionEnabled(false);
    wallpaper->setPosition(centre);
    wallpaper->setName("wallpaper");
    // Harmless while the panel is closed: massageBtnCallback ignores a Close request unless
    // choiceOpen_ is set.
    wallpaper->setClickEventListener([weak](engine::Button*) {
        if (auto self = weak.lock()) self->massageBtnCallback(ChoiceRequest::close());
    });
    talkNode->addChild(wallpaper);

    auto filler = engine::Sprite::create("home/header_bg.png");
    // Stretches the strip to twice the status bar inset and centres it one inset below the top
    // edge, so it covers exactly the top 2 * inset points. With an inset of 20 that is the top 40
    // points, the lower 20 of them behind the header. An image of height 0 keeps scale 1 to avoid
    // dividing by zero.
    filler->setScale(1.0f, filler->contentSize().height > 0.0f ? 2.0f * inset / filler->contentSize().height : 1.0f);
    filler->setPosition(centre.x, size.y - inset);
    talkNode->addChild(filler);

    auto header = engine::Sprite::create("home/header_bg.png");
    const float headerHeight = header->contentSize().height;
    header->setPosition(centre.x, size.y - headerHeight / 2.0f - inset);
    talkNode->addChild(header);

    auto back = SmartButton::create("talk/btn_back.png", "talk/btn_back.png", std::string());
    back->setPosition(40.0f, header->position().y);
    back->setName("backButton");
    back->setClickEventListener([weak](engine::Button*) {
        if (auto self = weak.lock()) self->closeBtnCallback(CloseTarget::Chat);
    });
    talkNode->addChild(back);

    auto name = engine::Label::createWithTTF(talkName_, ScreenStyle::headlineFont(), 25);
    name->setPosition(header->position() - engine::Vec2(0.0f, 8.0f));
    name->setName("talkName");
    talkNode->addChild(name);

    auto footer = engine::Sprite::create("footer/footer_bg.png");
    footer->setPosition(centre.x, footer->contentSize().height * 0.5f);
    talkNode->addChild(footer);

    // Also read later by prepareCanvas and setupChoiceNode, so it must be set before the list or
    // the panel is built.
    imagePrefix_ = ScreenStyle::imagePrefix();
    auto message = SmartButton::create(imagePrefix_ + "TL/TL_massage_off.png", imagePrefix_ + "TL/TL_massage_on.png",
                                       std::string());
    message->setPosition(footer->position() + engine::Vec2(-2.0f, 45.0f));
    message->setName("messageButton");
    message->setClickEventListener([weak](engine::Button*) {
        if (auto self = weak.lock()) self->massageBtnCallback(ChoiceRequest::open());
    });
    talkNode->addChild(message);
    massageButton_ = message;

    auto frame = engine::Sprite::create("TL/heart_EF/tl_hart_frame.png");
    const engine::Size frameSize = frame->contentSize();
    // The gauge, its label and the end heart are all placed from this frame, so moving it moves
    // the whole group. Its centre lies 20 points above the header's lower edge.
    frame->setPosition(size.x - 50.0f - frameSize.width / 2.0f, header->position().y - headerHeight / 2.0f + 20.0f);
    frame->setName("heartFrame");
    talkNode->addChild(frame);
    heartFrame_ = frame;

    const int motion = roster()->getMotion(characterIndex_);
    auto gauge = engine::ProgressBar::create(engine::Sprite::create(HeartEffects::gaugeImage(motion)));
    // The midpoint at the bottom and a change rate of 0 across and 1 upwards make the fill rise
    // from the bottom at full width.
    gauge->setMidpoint({0.0f, 0.0f});
    gauge->setBarChangeRate({0.0f, 1.0f});
    gauge->setPosition(frame->position());
    // Starts empty and then rises to the current value over one second, which gives the opening
    // its animation.
    gauge->setPercentage(0.0f);
    gauge->setName("heartGauge");
    talkNode->addChild(gauge);
    runGaugeProgress(*gauge, 1.0f, static_cast<float>(motion));
    heartGauge_ = gauge;

    auto label = ScreenStyle::label(motionText(motion), 25, HeartEffects::labelColor(motion));
    label->setPosition(gauge->position() - engine::Vec2(0.0f, 5.0f));
    // The fill's edge runs through the label: an outline keeps it readable over both halves.
    label->setOutline(2.0f, HeartEffects::labelOutline());
    label->setName("motionLabel");
    talkNode->addChild(label);
    motionLabel_ = label;

    auto endHeart = engine::Sprite::create("TL/heart_EF/tl_hart_frame.png");
    endHeart->setPosition(frame->position() - engine::Vec2(1.0f, 10.0f));
    auto beat = engine::Animation::create(0.15f, true);
    for (int k = 1; k <= 3; ++k) beat->addFrameFromFile(engine::format("TL/heart_EF/tl_hart_ED_0%d.png", k));
    endHeart->runAction(engine::RepeatForever::create(engine::Animate::create(beat)));
    // Hidden until updateHearts finds a finished chat with a good ending; it then takes the place
    // of the frame and the gauge.
    endHeart->setVisible(false);
    endHeart->setName("endHeart");
    // It beats on a finished chat that is otherwise still: each beat redraws the heart alone.
    endHeart->setRedrawnInPlace(true);
    talkNode->addChild(endHeart);
    endHeart_ = endHeart;

    auto endButton =
        SmartButton::create("TL/heart_EF/tl_hart_ED_01.png", "TL/heart_EF/tl_hart_ED_01.png", std::string());
    // Children are placed in the parent's own space, so half the heart's size is its centre. At
    // opacity 0 the button only lends the heart its tap area, and it moves with the heart.
    endButton->setPosition(endHeart->contentSize().width / 2.0f, endHeart->contentSize().height / 2.0f);
    endButton->setOpacity(0);
    endButton->setName("endButton");
    endButton->setClickEventListener([weak](engine::Button*) {
        if (auto self = weak.lock()) self->endBtnCallback();
    });
    endHeart->addChild(endButton);
}

// The height left between footer and heart frame while the choice panel is closed. On a screen
// 1136 high with an inset of 20 and a frame 100 high: 1136 - 85 - 20 - 50 + 10 - 185 = 806. A
// missing frame counts as height 0.
float TalkLayer::messageViewHeight() const {
    const float inset = HostDevice::current().getStatusBar();
    auto frame = heartFrame_.lock();
    const float frameHeight = frame ? frame->contentSize().height : 0.0f;
    return ScreenMetrics::current().size.y - kHeaderHeight - inset - frameHeight / 2.0f + 10.0f - kFooterHeight;
}

void TalkLayer::setupScrollView(bool rebuild) {
    auto talkNode = talkNode_.lock();
    if (!talkNode) return;
    lastBuildPasses_ = 1;
    // Closing the panel does not resize the list; placeInnerContainer does that further down.
    if (choiceOpen_) closeChoice();
    auto view = messageView_.lock();
    if (rebuild && view) {
        view->removeAllChildren(true);
    } else {
        view = engine::ScrollView::create();
        view->setName("messageView");
        // Z-order 5 puts the list in front of the header, footer and choice panel (0) and behind
        // the mail viewer (10).
        talkNode->addChild(view, 5);
        messageView_ = view;
        std::weak_ptr<TalkLayer> weak = std::static_pointer_cast<TalkLayer>(shared_from_this());
        // Every reported movement of the list, by hand or by code, refreshes the built rows;
        // holdRows_ mutes this during a build.
        view->setMoveListener([weak](engine::ScrollView*) {
            if (auto self = weak.lock()) self->showRowsNearView();
        });
    }
    // The old row nodes are gone or belong to another view, so the bookkeeping must restart with
    // an empty built range before showRowsNearView reads it.
    rowNodes_.clear();
    builtFrom_ = builtTo_ = 0;
    // Must precede layoutSource(), which takes the font from the canvas.
    prepareCanvas();
    layout_.layOut(layoutSource());
    rowNodes_.resize(layout_.rows().size());
    contentHeight_ = layout_.height();
    view->setAnchor({0.5f, 0.0f});
    view->setBounceEnabled(false);
    view->setSwallowTouches(false);
    placeInnerContainer(messageViewHeight());
    updateHearts();
    showRowsNearView();
    completeBuild();
}

void TalkLayer::updateEntries() {
    auto view = messageView_.lock();
    if (!isBuilt() || !view) return;
    lastBuildPasses_ = 1;
    if (choiceOpen_) closeChoice();
    // Another route or language changes every row: those are laid out whole.
    const std::string castCode = canvas_.castCode, font = canvas_.font;
    // Overwrites the canvas, which is why the previous cast code and font were copied just above
    // for the comparison below.
    prepareCanvas();
    // Stays 0 when everything is laid out whole, so every built row is dropped below.
    size_t first = 0;
    if (castCode == canvas_.castCode && font == canvas_.font) {
        first = layout_.update(layoutSource());
    } else {
        layout_.layOut(layoutSource());
    }
    // Rows from `first` on may differ: their nodes go and are built again where near.
    for (size_t r = first; r < std::min(builtTo_, rowNodes_.size()); ++r)
        if (auto node = rowNodes_[r].lock()) node->removeFromParent(true);
    // Shrinking before growing leaves empty entries from `first` on. Example: 10 rows, built range
    // [4, 10), first = 8 and 11 rows now: nodes 8 and 9 are removed, entries 0 to 7 stay, 8 to 10
    // are empty, and the built range becomes [4, 8). showRowsNearView then builds what is missing
    // near the window.
    rowNodes_.resize(std::min(first, rowNodes_.size()));
    rowNodes_.resize(layout_.rows().size());
    builtTo_ = std::min(builtTo_, first);
    // Keeps the range valid when `first` lies before the old start: [4, 10) with first = 2 becomes
    // the empty range [2, 2).
    builtFrom_ = std::min(builtFrom_, builtTo_);
    contentHeight_ = layout_.height();
    placeInnerContainer(messageViewHeight());
    // The kept rows follow the container's new height.
    const float inner = view->innerContainerSize().height;
    // Row nodes sit at the container's top edge and draw downwards from it. When the container
    // grows from 1000 to 1100 the kept nodes have to move up to 1100, or they would overlap the
    // new rows.
    for (size_t r = builtFrom_; r < builtTo_; ++r)
        if (auto node = rowNodes_[r].lock()) node->setPositionY(inner);
    updateHearts();
    showRowsNearView();
    completeBuild();
}

// Uses contentHeight_, so the layout must be done before. The move listener is muted throughout,
// so the caller has to call showRowsNearView itself afterwards.
void TalkLayer::placeInnerContainer(float viewHeight) {
    auto view = messageView_.lock();
    if (!view) return;
    // The rows wait for the last size and position, not the top end the new size shows first.
    holdRows_ = true;
    const float width = ScreenMetrics::current().size.x;
    view->setContentSize(engine::Size(width, viewHeight));
    // The container is never shorter than the view: a history of 300 in a view of 806 gets a
    // container of 806, and its rows start at the top of the view instead of its foot.
    view->setInnerContainerSize(engine::Size(width, std::max(static_cast<float>(contentHeight_), viewHeight)));
    view->setPosition(ScreenMetrics::current().center.x, kFooterHeight);
    // Scrolls to the newest entries. A caller that wants another position, as process() does, has
    // to set it after the build.
    view->setInnerContainerPosition({0.0f, -1.0f});
    holdRows_ = false;
}

// prepareCanvas must have run before this, so that heights are measured for the same font the rows
// are drawn with.
ChatLayout::Source TalkLayer::layoutSource() const {
    ChatLayout::Source source;
    source.character = characterIndex_;
    source.font = canvas_.font;
    // Asked once for the whole layout: the offer row follows one answer.
    source.videoReady = AdsManager::getInstance()->isVideoReady();
    return source;
}

// Refreshes all that rows are drawn with, except the parent, which buildRow sets for one row at a
// time. Kept rows are not redrawn, so a change of cast or font needs the full layout that
// updateEntries then makes.
void TalkLayer::prepareCanvas() {
    GameDataManager* data = roster();
    std::weak_ptr<TalkLayer> weak = std::static_pointer_cast<TalkLayer>(shared_from_this());
    ChatCanvas& canvas = canvas_;
    canvas.width = ScreenMetrics::current().size.x;
    canvas.centerX = ScreenMetrics::current().center.x;
    canvas.character = characterIndex_;
    canvas.castCode = data->castCode();
    canvas.routeIndex = data->routeIndex();
    canvas.talkName = talkName_;
    canvas.imagePrefix = imagePrefix_;
    canvas.font = ScreenStyle::bodyFont();
    // The history's buttons ride along with a swipe, so they let the release that ends one go.
    canvas.onIcon = [weak] {
        if (auto self = weak.lock(); self && self->isTap()) self->iconBtnCallback();
    };
    canvas.onMail = [weak](int m) {
        if (auto self = weak.lock(); self && self->isTap()) self->mailBtnCallback(m);
    };
    canvas.onEnd = [weak] {
        if (auto self = weak.lock(); self && self->isTap()) self->endBtnCallback();
    };
    canvas.onVideo = [weak] {
        if (auto self = weak.lock(); self && self->isTap()) self->videoBtnCallback();
    };
}

void TalkLayer::showRowsNearView() {
    auto view = messageView_.lock();
    if (holdRows_ || !view) return;
    const auto& rows = layout_.rows();
    // Gives each laid out row an entry, so the indices below are in range.
    rowNodes_.resize(rows.size());
    const float inner = view->innerContainerSize().height;
    const float viewHeight = view->contentSize().height;
    // Offsets of the view's top and bottom edges, widened by a view's height on each side so
    // that a glide or a wheel notch finds its rows built.
    const float top = inner + view->innerContainerPosition().y - viewHeight;
    // Offsets count downwards from the container's top, like the rows' own. With a container of
    // 3000, a view of 600 and position -1, top is 2399 and the range to build runs from 1799 to
    // 3599, which is the window and one view height on either side.
    const int lo = static_cast<int>(std::floor(top - viewHeight));
    const int hi = static_cast<int>(std::ceil(top + 2.0f * viewHeight));
    const size_t from = layout_.firstRowReaching(lo);
    size_t to = from;
    while (to < rows.size() && rows[to].top <= hi) ++to;
    // Rows that left the range are let go before new ones are built, which bounds the number of
    // live nodes however long the history is.
    for (size_t r = builtFrom_; r < builtTo_; ++r) {
        if (r >= from && r < to) continue;
        if (auto node = rowNodes_[r].lock()) node->removeFromParent(true);
        rowNodes_[r].reset();
    }
    for (size_t r = from; r < to; ++r)
        if (rowNodes_[r].expired()) rowNodes_[r] = buildRow(r);
    builtFrom_ = from;
    builtTo_ = to;
}

// The view owns the node through addChild; the caller stores the returned pointer weakly. Needs a
// live view and an `r` within layout_.rows().
std::shared_ptr<engine::Node> TalkLayer::buildRow(size_t r) {
    auto view = messageView_.lock();
    const ChatLayout::Row& row = layout_.rows()[r];
    auto node = engine::Node::create();
    node->setName("chatRow");
    node->setPosition(0.0f, view->innerContainerSize().height);
    // Rows draw in the history's order whenever they are built.
    view->addChild(node, static_cast<int>(r));
    canvas_.parent = node.get();
    ChatRowView::draw(canvas_, row);
    // The canvas outlives the row, so the raw pointer is cleared to keep it from pointing at a
    // node that scrolling has removed.
    canvas_.parent = nullptr;
    return node;
}

engine::Node* TalkLayer::rowNode(size_t r) const { return r < rowNodes_.size() ? rowNodes_[r].lock().get() : nullptr; }

size_t TalkLayer::builtRowCount() const {
    size_t n = 0;
    for (const auto& node : rowNodes_) n += node.expired() ? 0 : 1;
    return n;
}

// Sets the two clear cases, nothing answered yet and a finished chat with a good ending. In
// between, visibility stays as it was. The second test runs last and so wins if both hold.
void TalkLayer::updateHearts() {
    const int i = characterIndex_;
    GameDataManager* data = roster();
    if (data->getAnswered(i) == 0) {
        if (auto endHeart = endHeart_.lock()) endHeart->setVisible(false);
        if (auto frame = heartFrame_.lock()) frame->setVisible(true);
        if (auto gauge = heartGauge_.lock()) {
            gauge->setVisible(true);
            // A gauge with a running action is left alone: during the opening this keeps the
            // one-second fill from setuptalkNode instead of cutting it short with this shorter
            // one.
            if (gauge->numberOfRunningActions() == 0)
                runGaugeProgress(*gauge, 0.5f, static_cast<float>(data->getMotion(i)));
        }
    }
    if (data->isFinish(i) && data->getMotion(i) >= GOOD_END_MOTION) {
        if (auto endHeart = endHeart_.lock()) endHeart->setVisible(true);
        if (auto frame = heartFrame_.lock()) frame->setVisible(false);
        if (auto gauge = heartGauge_.lock()) gauge->setVisible(false);
    }
}

// The last step of each build. It needs the final container height and the rows already built,
// because the effect is attached to a row node.
void TalkLayer::completeBuild() {
    const int newest = layout_.newestAnswer();
    // Without any answer newestAnswer() is negative and the former point stays. The anchor counts
    // down from the top: in a container of 1000 an anchor of 900 gives y = 100.
    if (auto view = messageView_.lock(); view && newest >= 0)
        lastAnswerPoint_ = engine::Vec2(ScreenMetrics::current().size.x - 10.0f,
                                        view->innerContainerSize().height -
                                            static_cast<float>(layout_.rows()[static_cast<size_t>(newest)].anchor));
    if (pendingEffect_ > 0) createMotionAni();
    const int motion = roster()->getMotion(characterIndex_);
    // The gauge picture and the label colour depend on the motion value, so both are chosen again
    // after each build.
    if (auto gauge = heartGauge_.lock()) gauge->setSprite(engine::Sprite::create(HeartEffects::gaugeImage(motion)));
    if (auto label = motionLabel_.lock()) {
        label->setString(motionText(motion));
        label->setTextColor(HeartEffects::labelColor(motion));
    }
}

void TalkLayer::createMotionAni() {
    // pendingEffect_ is 0 for none, 1 for a right answer and 2 for a wrong one. It is cleared
    // before anything can return, so an effect is played at most once.
    const bool plus = pendingEffect_ == 1;
    pendingEffect_ = 0;
    auto view = messageView_.lock();
    if (!view) return;
    // In the newest answer's row, so it moves with the row when the history grows; in the
    // view above every row when that row is not built.
    const int newest = layout_.newestAnswer();
    if (engine::Node* row = newest >= 0 ? rowNode(static_cast<size_t>(newest)) : nullptr) {
        // Turns the point from the container's space into the row's. The row sits at the
        // container's height, so with height 1000 and a point at y = 100 the local y is -900.
        HeartEffects::answerEffect(row, lastAnswerPoint_ - engine::Vec2(0.0f, row->position().y), plus);
    } else {
        HeartEffects::answerEffect(view.get(), lastAnswerPoint_, plus, static_cast<int>(layout_.rows().size()));
    }
}

bool TalkLayer::isAtBottom() const {
    auto view = messageView_.lock();
    // Position 0 is the bottom end and values fall as the list is scrolled up, so -1 and -4 count
    // as bottom while -255 does not. A missing view counts as being at the bottom.
    return !view || view->innerContainerPosition().y >= -kBottomTolerance;
}

void TalkLayer::process() {
    if (!isBuilt()) return;
    if (!roster()->isNewCome(characterIndex_, true)) return;
    roster()->readed(characterIndex_, true, false, 0);
    auto view = messageView_.lock();
    // This and fromTop must be taken before updateEntries, which always scrolls the list to its
    // bottom end.
    const bool atBottom = isAtBottom();
    // How far the player had scrolled down from the top: new entries come at the bottom, so
    // keeping it keeps the same entries in view.
    const float fromTop =
        view ? view->innerContainerPosition().y + view->innerContainerSize().height - view->contentSize().height : 0.0f;
    updateEntries();
    view = messageView_.lock();
    if (!view) return;
    if (atBottom) {
        view->setInnerContainerPosition({0.0f, -1.0f});
    } else {
        const float topEnd = view->contentSize().height - view->innerContainerSize().height;
        // Example: view 600, container 1000 and position -300 give fromTop = 100. If the container
        // grows to 1100, topEnd is -500 and the new position -400, again 100 below the top. The
        // clamp keeps the result between the top end and 0 should the list have become shorter.
        view->setInnerContainerPosition({0.0f, std::min(std::max(fromTop + topEnd, topEnd), 0.0f)});
    }
}

// Changes only the window and leaves the container's height alone, so the rows need no new layout.
void TalkLayer::resizeMessageView(float height, float bottom, bool showTopOfShortList) {
    auto view = messageView_.lock();
    if (!view) return;
    view->setContentSize(engine::Size(ScreenMetrics::current().size.x, height));
    view->setPosition(ScreenMetrics::current().center.x, bottom);
    // 255 is kPanelHeight - kFooterHeight (440 - 185), the height the list loses when the panel
    // opens. Scrolling by that much keeps the first entries of a short list in sight.
    view->setInnerContainerPosition({0.0f, showTopOfShortList ? -255.0f : -1.0f});
}

// Does not give the list its height back: the caller must follow with resizeMessageView or a
// build.
void TalkLayer::closeChoice() {
    choiceOpen_ = false;
    if (auto panel = choiceNode_.lock()) panel->removeFromParent(true);
    if (auto button = massageButton_.lock()) button->setEnabled(true);
}

void TalkLayer::massageBtnCallback(ChoiceRequest request) {
    if (!isBuilt()) return;
    const int i = characterIndex_;
    // Taps count only while a question waits for its answer, which also stops a second answer to
    // one that has moved on.
    if (roster()->isFinish(i) || roster()->getMessageStatus(i) != MessageStatus::Ready) return;
    // On a screen 1136 high this is 993, so the list is 808 high with the panel closed and 553
    // with it open.
    const float height = ScreenMetrics::current().size.y - kHeaderHeight - kHeartAllowance;
    const bool choose = request.operation == ChoiceRequest::Operation::Choose;
    if ((request.operation == ChoiceRequest::Operation::Close && choiceOpen_) || choose) {
        // Closed before the answer is processed, so the build started by showHeaderHeartAni finds
        // no open panel.
        closeChoice();
        resizeMessageView(height - kFooterHeight, kFooterHeight, false);
        if (choose) {
            // The answer has to be judged first, because showHeaderHeartAni reads the motion value
            // and rebuilds the list from the conversation as it then stands.
            const bool good = roster()->checkAnswer(i, request.place);
            showHeaderHeartAni(good, false);
        }
    } else if (request.operation == ChoiceRequest::Operation::Open && !choiceOpen_) {
        choiceOpen_ = true;
        if (auto button = massageButton_.lock()) button->setEnabled(false);
        setupChoiceNode();
        // With at most one answer given the list shows its beginning above the panel, otherwise
        // its newest entries.
        resizeMessageView(height - kPanelHeight, kPanelHeight, roster()->getAnswered(i) <= 1);
    }
}

void TalkLayer::setupChoiceNode() {
    auto talkNode = talkNode_.lock();
    if (!talkNode) return;
    std::weak_ptr<TalkLayer> weak = std::static_pointer_cast<TalkLayer>(shared_from_this());
    auto panel = ChoicePanel::build(characterIndex_, ScreenMetrics::current().center.x, imagePrefix_, [weak](int place) {
        if (auto self = weak.lock()) self->massageBtnCallback(ChoiceRequest::choose(place));
    });
    talkNode->addChild(panel, 0);
    choiceNode_ = panel;
}

bool TalkLayer::pickChoice(int place) {
    // massageBtnCallback accepts a Choose request even with the panel closed, so this test is what
    // ties the number keys to an open panel.
    if (!choiceOpen_ || place < 0 || place > 2) return false;
    massageBtnCallback(ChoiceRequest::choose(place));
    return true;
}

void TalkLayer::showHeaderHeartAni(bool plus, bool reward) {
    auto talkNode = talkNode_.lock();
    auto frame = heartFrame_.lock();
    auto gauge = heartGauge_.lock();
    if (!talkNode || !frame || !gauge) return;
    HeartEffects::headerFlash(talkNode.get(), frame->position(), plus);
    // Set before updateEntries, whose completeBuild consumes it. A reward sets nothing, as it
    // belongs to no answer.
    if (!reward) pendingEffect_ = plus ? 1 : 2;
    const float motion = static_cast<float>(roster()->getMotion(characterIndex_));
    // Dims the gauge at once, holds it for 0.6 s and restores it; that outlasts the 0.5 s fill
    // below.
    gauge->runAction(engine::Sequence::create(engine::FadeTo::create(0.0f, 125), engine::DelayTime::create(0.6f),
                                              engine::FadeTo::create(0.0f, 255)));
    if (reward) {
        // A fill still running would overwrite the value set on the next line.
        gauge->stopActionsByTag(kGaugeProgressTag);
        gauge->setPercentage(motion);
    } else {
        runGaugeProgress(*gauge, 0.5f, motion);
    }
    updateEntries();
    // updateEntries has just put the list at -1; -4 is still within kBottomTolerance, so process()
    // goes on following new entries.
    if (auto view = messageView_.lock()) view->setInnerContainerPosition({0.0f, -4.0f});
}

void TalkLayer::endBtnCallback() {
    const int i = characterIndex_;
    GameDataManager* data = roster();
    LocaleManager* locale = LocaleManager::getInstance();
    // The same threshold as in updateHearts, so the beating heart leads to the good ending's
    // dialog and a lower value to the retry one.
    if (data->getMotion(i) < GOOD_END_MOTION) {
        ScreenDialogs::ask(DialogSubject::chatEnding(i), "BAD END..", localized("RETRY_TXT", 0),
                           localized("RETRY_TXT", 1), localized("RETRY_TXT", 2));
    } else {
        const int variant = goodEndVariant(data->castCode(), i);
        ScreenDialogs::ask(DialogSubject::chatEnding(i), "Congratulations ! ",
                           locale->getString("MSG_NAME", {data->routeIndex(), i}, "") +
                               localized("GOOD_END_TXT", variant),
                           localized("GOOD_END_CONFIRM", 0), localized("GOOD_END_CONFIRM", 1));
    }
}

void TalkLayer::videoBtnCallback() {
    ScreenDialogs::ask(DialogSubject::chatVideoOffer(characterIndex_), localized("RECOVER_TXT", 0),
                       localized("RECOVER_TXT", 1), localized("RECOVER_TXT", 2), localized("RECOVER_TXT", 3));
}

void TalkLayer::mailBtnCallback(int mailNumber) { setupMailNode(mailNumber); }

void TalkLayer::setupMailNode(int mailNumber) {
    auto talkNode = talkNode_.lock();
    // One viewer at a time: a second tap on a card does nothing until the first viewer is gone.
    if (!talkNode || !mailNode_.expired()) return;
    const int i = characterIndex_;
    GameDataManager* data = roster();

    // Only the mail the conversation waits for may complete its entry; any other mail is
    // looked up without marking, so a lost mark never ends an unrelated entry.
    const int waitingMail =
        data->getMessageStatus(i) == MessageStatus::Mail ? data->conversation(i).mailsBefore(data->getAnswered(i)) : -1;
    const bool mark = mailNumber == waitingMail;

    MailViewer::Setup setup;
    setup.castCode = data->castCode();
    setup.sender = data->getMailFdNum(i, mailNumber);
    setup.language = ScreenStyle::selectedLanguage();
    const int lines = data->getMailSize(i, mailNumber);
    for (int j = 0; j < lines; ++j) setup.lines.push_back(data->getMail(i, j, mailNumber));
    setup.seen = data->readed(i, mark, true, mailNumber) != 0;
    std::weak_ptr<TalkLayer> weak = std::static_pointer_cast<TalkLayer>(shared_from_this());
    setup.onClose = [weak] {
        if (auto self = weak.lock()) self->closeBtnCallback(CloseTarget::Mail);
    };
    auto viewer = MailViewer::create(setup);
    // mailNode_ stays expired when no viewer could be made, so a later tap can try again.
    if (!viewer) return;
    talkNode->addChild(viewer, 10);
    mailNode_ = viewer;
}

void TalkLayer::closeMail() {
    if (auto viewer = mailNode_.lock()) viewer->removeFromParent(true);
    // Reset at once, so goBack and setupMailNode see no viewer even if something else still holds
    // the node for a moment.
    mailNode_.reset();
}

void TalkLayer::closeBtnCallback(CloseTarget target) {
    if (target == CloseTarget::Mail) {
        closeMail();
        return;
    }
    slideOut();
}

bool TalkLayer::goBack() {
    // False lets a key pass on when the chat is closed or hidden. Below, one press undoes one
    // level, the choice panel first, then the mail viewer, then the chat.
    if (!isBuilt() || !isVisible()) return false;
    if (choiceOpen_) {
        massageBtnCallback(ChoiceRequest::close());
        return true;
    }
    if (!mailNode_.expired()) {
        closeMail();
        return true;
    }
    // While the view slides in or out the key is taken and does nothing, so it does not reach
    // the main screen behind.
    if (swipeEnabled_) slideOut();
    return true;
}

void TalkLayer::slideOut() {
    // Ends a spring-back that may still be pulling the layer to the origin against this movement.
    stopAllActions();
    // From here touches are refused and goBack does nothing but take the key, so the slide cannot
    // be started twice by either.
    swipeEnabled_ = false;
    std::weak_ptr<TalkLayer> weak = std::static_pointer_cast<TalkLayer>(shared_from_this());
    // The target is relative: a layer dragged to 120 on a screen 640 wide ends at 760, fully
    // outside. The content is removed only after the move, so it stays visible while sliding.
    runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, position() + engine::Vec2(ScreenMetrics::current().size.x, 0.0f)),
        engine::CallFunc::create([weak] {
            if (auto self = weak.lock()) {
                self->empty();
                self->setVisible(false);
            }
        })));
}

void TalkLayer::empty() {
    // Removing talkNode_ makes isBuilt() false, which turns process(), goBack() and the choice
    // callbacks into no-ops.
    removeAllChildren(true);
    rowNodes_.clear();
    // The range must shrink along with rowNodes_, as showRowsNearView indexes that vector with it.
    builtFrom_ = builtTo_ = 0;
    choiceOpen_ = false;
    pendingEffect_ = 0;
}

bool TalkLayer::takeProfileRequest() {
    const bool requested = openProfile_;
    openProfile_ = false;
    return requested;
}

bool TalkLayer::onTouchBegan(const engine::Touch& touch) {
    // Cleared even when the touch is refused, so a swipe cut short earlier cannot make the next
    // tap on a row button be ignored.
    swiped_ = false;
    if (!swipeEnabled_) return false;
    touchStartX_ = touch.location.x;
    lastTouchX_ = touch.location.x;
    dragOrigin_ = position();
    movedLeft_ = false;
    return true;
}

void TalkLayer::onTouchMoved(const engine::Touch& touch) {
    // Tested again on each move, because slideOut may have begun while the finger was down.
    if (!swipeEnabled_) return;
    const float x = touch.location.x;
    // A drag to the right moves the layer with the finger. Left of the starting point it follows
    // only while the layer is still more than 10 points right of the origin, so a plain drag to
    // the left from rest moves nothing.
    if (x > touchStartX_ || (x < touchStartX_ && position().x - 10.0f > 0.0f))
        setPosition(dragOrigin_ + engine::Vec2(x - touchStartX_, 0.0f));
    // Measures the layer and not the finger: a drag that leaves the layer in place still lets the
    // release count as a tap.
    if (std::fabs(position().x - dragOrigin_.x) > engine::ScrollView::kDragThreshold) swiped_ = true;
    // Only the latest move counts: dragging to 150 and then back to 140 before letting go keeps
    // the chat open.
    movedLeft_ = x < lastTouchX_;
    lastTouchX_ = x;
}

void TalkLayer::onTouchEnded(const engine::Touch&) {
    // The buttons in front of the view have had this release already (front to back).
    swiped_ = false;
    if (!swipeEnabled_) return;
    // Judged by the layer's position: released at 120 while moving right it closes, at exactly 100
    // it springs back.
    if (position().x > kSwipeCloseX && !movedLeft_) {
        slideOut();
    } else {
        runAction(engine::MoveTo::create(kSpringBackSeconds, engine::Vec2(0.0f, 0.0f)));
    }
}

void TalkLayer::onTouchCancelled(const engine::Touch&) {
    // A touch the system took away never closes the chat; it only puts the view back.
    swiped_ = false;
    if (!swipeEnabled_) return;
    runAction(engine::MoveTo::create(kSpringBackSeconds, engine::Vec2(0.0f, 0.0f)));
}
