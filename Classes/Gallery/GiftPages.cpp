/*
 * Shows a character's one or two illustrations in a page view between a translucent header and
 * footer. create reads the stored gift state once and gives the same value to setupBars and
 * setupPageView, so the dots and the pages agree in number. Afterwards input drives it: a tap on a
 * picture slides the bars away or back, at a rate limited by the timer that advance feeds, and
 * page changes reported by the view update the dots. The raw pointers such as header_ and
 * pageView_ refer to children, which this node keeps alive.
 */
#include "Gallery/GiftPages.h"

#include "Gallery/ShareTapGuard.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/ScreenMetrics.h"
#include "Screens/ScaleGuard.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "Story/StoryConstants.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

// The pictures lie between these at the default order. The two fives are not compared with each
// other: the bars are ordered among this node's children, a tap area within its own page.
constexpr int kPageBackingZ = -1;
constexpr int kBarsZ = 5;
constexpr int kTapAreaZ = 5;
constexpr uint8_t kBarOpacity = 127;
constexpr float kBarMoveSeconds = 0.2f;
constexpr float kDotY = 150.0f;
constexpr float kDotSpread = 50.0f;
// The illustrations are drawn for a 768-point-wide screen.
constexpr float kIllustrationWidth = 768.0f;
constexpr float kTabletPictureScale = 0.8f;
constexpr const char* kDotOn = "present/illust/indicator_on.png";
constexpr const char* kDotOff = "present/illust/indicator_off.png";

// GiftAlbumPane reads the same key, with the same zero-based index, to decide on its new mark;
// change both together or an opened gift keeps its mark.
std::string giftSeeKey(int i) {
    return engine::format("giftSee_%s_%d", GameDataManager::getInstance()->castCode().c_str(), i);
}

}  // namespace

std::shared_ptr<GiftPages> GiftPages::create(int i, std::function<void()> onClose) {
    auto pages = engine::makeNode<GiftPages>();
    if (!pages) return nullptr;
    // Has to be set before the setup calls, which read it for the header's name and the picture
    // files.
    pages->character_ = i;
    pages->onClose_ = std::move(onClose);
    DataManager* data = DataManager::getInstance();
    const std::string key = giftSeeKey(i);
    // Odd states are unseen and even ones seen; above 2 there is a second illustration. State 3
    // shows two pages and is stored back as 4, state 1 shows one and becomes 2.
    const int giftSee = giftSeeWithin(data->loadData(key, 0, true));
    // The bars come first: the footer backing and the page view share the default order, where the
    // child added later is drawn on top.
    pages->setupBars(giftSee);
    pages->setupPageView(giftSee);
    // Opening the pages is looking at the gift: an unseen state moves on to its seen state.
    if (giftSee % 2 != 0) data->saveData(key, giftSee + 1, true);
    return pages;
}

void GiftPages::setupBars(int giftSee) {
    const engine::Vec2 size = ScreenMetrics::current().size;
    const float cx = ScreenMetrics::current().center.x;
    const float inset = HostDevice::current().getStatusBar();

    auto headerNode = engine::Node::create();
    headerNode->setName("giftHeader");
    auto footerNode = engine::Node::create();
    footerNode->setName("giftFooter");
    header_ = headerNode.get();
    footer_ = footerNode.get();
    addChild(headerNode, kBarsZ);
    addChild(footerNode, kBarsZ);

    // The footer's opaque backing, under the pictures, slides away with the footer, so hidden
    // bars leave no dark band where a smaller (tablet) picture ends.
    auto bottom = engine::Sprite::create("footer/footer_bg.png");
    bottom->setName("giftFooterBacking");
    bottom->setPosition(cx, bottom->contentSize().height / 2.0f);
    backing_ = bottom.get();
    addChild(bottom);
    auto statusFiller = engine::Sprite::create("home/header_bg.png");
    // Gives the strip a height of twice the inset, centred on the inset line: on a screen 1136
    // high with an inset of 20 it covers 1096 to 1136. Being a child of this node and not of the
    // header, it stays when the header slides away.
    statusFiller->setScale(
        1.0f, ScaleGuard::ratio(2.0f * inset, statusFiller->contentSize().height, "GiftPages: status-bar filler"));
    statusFiller->setPosition(cx, size.y - inset);
    addChild(statusFiller);

    auto bar = engine::Sprite::create("home/header_bg.png");
    bar->setOpacity(kBarOpacity);
    bar->setPosition(cx, size.y - bar->contentSize().height / 2.0f - inset);
    header_->addChild(bar);
    const engine::Vec2 barAt = bar->position();

    auto back = engine::Button::create("talk/btn_back.png", "talk/btn_back.png");
    back->setName("giftBack");
    back->setOpacity(0);
    back->setScaleX(2.5f);  // an invisible, widened touch area over the arrow and the title
    back->setPosition(100.0f, barAt.y - 7.0f);
    back->setClickEventListener([this](engine::Button*) {
        // Closing removes these pages from the viewer; stay alive until the call returns.
        const std::shared_ptr<engine::Node> self = shared_from_this();
        if (onClose_) onClose_();
    });
    header_->addChild(back);

    auto arrow = engine::Sprite::create("talk/btn_back_backup.png");
    arrow->setPosition(back->position().x - 60.0f, back->position().y);
    header_->addChild(arrow);

    auto title = ScreenStyle::label(LocalizedString("GIFT_TAG"), 20.0f);
    title->setName("giftTitle");
    title->setAnchor({0.0f, 0.5f});
    title->setPosition(arrow->position().x + 30.0f, barAt.y - 10.0f);
    header_->addChild(title);

    auto name = engine::Label::createWithTTF(GameDataManager::getInstance()->getName(character_, true),
                                             ScreenStyle::headlineFont(), 25.0f);
    name->setName("giftCharacterName");
    name->setAnchor({0.5f, 0.5f});
    name->setPosition(barAt.x, title->position().y);
    header_->addChild(name);

    auto share = engine::Button::create("present/btn_twitter.png");
    share->setName("giftShare");
    share->setPosition(size.x - 40.0f, title->position().y);
    share->setClickEventListener([this](engine::Button* sender) { tweetBtnCallback(sender); });
    header_->addChild(share);

    auto footerBar = engine::Sprite::create("footer/footer_bg.png");
    footerBar->setOpacity(kBarOpacity);
    footerBar->setPosition(cx, footerBar->contentSize().height / 2.0f);
    footer_->addChild(footerBar);

    auto first = engine::Sprite::create(kDotOn);
    first->setName("giftDot0");
    first->setPosition(cx, kDotY);
    firstDot_ = first.get();
    footer_->addChild(first);
    // A single page keeps its one dot in the centre; two pages spread theirs 50 to either side.
    if (giftSee > 2) {
        first->setPosition(cx - kDotSpread, kDotY);
        auto second = engine::Sprite::create(kDotOff);
        second->setName("giftDot1");
        second->setPosition(cx + kDotSpread, kDotY);
        secondDot_ = second.get();
        footer_->addChild(second);
    }
}

void GiftPages::setupPageView(int giftSee) {
    const engine::Vec2 size = ScreenMetrics::current().size;
    const engine::Vec2 centre = ScreenMetrics::current().center;
    HostDevice& host = HostDevice::current();
    const float inset = host.getStatusBar();
    const bool tablet = host.isTablet();
    const std::string& cast = GameDataManager::getInstance()->castCode();

    auto view = engine::PageView::create();
    // A light page behind the pictures: where a picture ends above the screen's bottom (a
    // taller screen, the tablet's smaller picture) hidden bars show it, not the dark footer
    // of the screen below.
    auto page = ScreenStyle::pageBacking();
    page->setName("giftPageBacking");
    addChild(page, kPageBackingZ);

    view->setName("giftPageView");
    view->setContentSize(engine::Size(size.x, size.y));
    view->setAnchor({0.5f, 0.5f});
    view->setPosition(centre.x, centre.y - inset);
    view->setSwallowTouches(true);
    pageView_ = view.get();
    addChild(view);

    // On a phone the picture fills the screen's width: 640 points give 640 / 768, about 0.83. The
    // tablet uses a fixed scale instead.
    const float scale = tablet ? kTabletPictureScale : size.x / kIllustrationWidth;
    // The same test as for the second dot in setupBars; the two must change together, since
    // pageViewCallback needs both dots once there are two pages.
    const int count = giftSee > 2 ? 2 : 1;
    for (int p = 0; p < count; ++p) {
        auto page = engine::VBox::create(engine::Size(size.x, size.y));
        auto tapArea = engine::Button::create("profile/bg_blackout.png");
        tapArea->setName(engine::format("giftTapArea%d", p));
        tapArea->setOpacity(0);
        tapArea->setPressedActionEnabled(false);
        tapArea->setScale(size.x, size.y);
        tapArea->setPosition(centre);
        tapArea->setClickEventListener([this](engine::Button* sender) { headerBtnCallback(sender); });
        page->addChild(tapArea, kTapAreaZ);

        const std::string picture =
            p == 0 ? engine::format("massage_profile/massage_profile_%s_%02d.png", cast.c_str(), character_ + 1)
                   : engine::format("massage_profile2/massage_profile2_%s_%02d.png", cast.c_str(), character_ + 1);
        auto sprite = engine::Sprite::create(picture);
        sprite->setName(engine::format("giftPicture%d", p));
        sprite->setScale(scale);
        // Keeps the top edge `inset` below the page's top whatever the picture's height: with a
        // page 1136 high, an inset of 20 and a scaled height of 960, the centre is 1136 - 480 - 20
        // = 636 and the top edge 1116.
        sprite->setPosition(centre.x, size.y - sprite->contentSize().height * scale / 2.0f - inset);
        page->addChild(sprite);
        view->insertPage(page, p);
    }
    view->setEventListener(
        [this](engine::PageView* sender, engine::PageView::Event type) { pageViewCallback(sender, type); });
    pageIndex_ = 0;
    // With two pages the second illustration, the one just earned, shows first.
    view->setCurrentPageIndex(1);
    if (firstDot_) firstDot_->setTexture(kDotOn);
    if (secondDot_) secondDot_->setTexture(kDotOff);
}

void GiftPages::advance(float dt) {
    // Only the comparison with kToggleLockSeconds matters, so counting stops once past one second.
    // A lock longer than that could stay shut for good.
    if (toggleTimer_ <= 1.0f) toggleTimer_ += dt;
}

void GiftPages::headerBtnCallback(engine::Button*) {
    if (toggleTimer_ < kToggleLockSeconds || !header_ || !footer_) return;
    toggleTimer_ = 0.0f;
    // A slide still running is stopped so that it can't compete with the new one; as MoveTo aims
    // at absolute positions, the bars end in the right place from wherever they were.
    header_->stopAllActions();
    footer_->stopAllActions();
    barsShown_ = !barsShown_;
    // Zero is the shown position of both nodes; to hide, the header goes up by the travel and the
    // footer down by it.
    const float travel = barsShown_ ? 0.0f : kBarTravel;
    header_->runAction(engine::MoveTo::create(kBarMoveSeconds, {0.0f, travel}));
    footer_->runAction(engine::MoveTo::create(kBarMoveSeconds, {0.0f, -travel}));
    if (backing_) {
        backing_->stopAllActions();
        // Unlike the footer node, which rests at 0, the backing rests at half its height: one 100
        // high moves between 50 and 50 - kBarTravel.
        const float restY = backing_->contentSize().height / 2.0f;
        backing_->runAction(engine::MoveTo::create(kBarMoveSeconds, {backing_->position().x, restY - travel}));
    }
}

void GiftPages::pageViewCallback(engine::PageView* sender, engine::PageView::Event type) {
    if (type != engine::PageView::Event::Turning || !sender) return;
    // A single page has nothing to move between: its view still reports every settle.
    if (sender->pageCount() < 2 || !firstDot_ || !secondDot_) return;
    // Taken from the view and not counted here, so a swipe and a turn by key end up in the same
    // index.
    pageIndex_ = sender->currentPageIndex();
    const bool onLast = pageIndex_ == 1;
    firstDot_->setTexture(onLast ? kDotOn : kDotOff);
    secondDot_->setTexture(onLast ? kDotOff : kDotOn);
}

void GiftPages::tweetBtnCallback(engine::Button*) { ShareTapGuard::share(*this); }

bool GiftPages::turnPage(int delta) {
    if (!pageView_) return false;
    // Starts from the view's own index. From index 1 of two pages, +1 gives 2, which is out of
    // range, so nothing moves and the caller gets false.
    const int target = pageView_->currentPageIndex() + delta;
    if (target < 0 || target >= pageView_->pageCount()) return false;
    pageView_->scrollToPage(target);
    return true;
}

int GiftPages::pageCount() const { return pageView_ ? pageView_->pageCount() : 0; }
