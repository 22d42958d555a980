#include "Gallery/GiftAlbumPane.h"

#include "GameEngine/DataManager.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/SmartButton.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "Story/StoryConstants.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"

namespace {

// Height of the main layer's header bar, which the grid starts below.
constexpr float kHeaderHeight = 85.0f;
// Names draw over new marks, so that they stay readable should a long name reach one.
constexpr int kNameZ = 1;

struct AlbumMetrics {
    float tileScale;
    float cellWidthFactor;
    float cellHeightFactor;
    float newMarkRise;   // how far above the tile's centre the new mark sits
    float topPad;        // extra room between the header and the first row
    bool nameAtEdge;     // the name touches the tile's bottom edge instead of 13 below it
};

AlbumMetrics metricsFor(bool tablet) {
    // A new mark sits low enough in its tile's corner to stay clear of the names of the row
    // above: 10 above the centre on the tablet, 26 on the phone (rows 17 points apart).
    if (tablet) return {0.8f, 1.75f, 0.9f, 10.0f, -2.0f, true};
    return {1.0f, 1.5f, 1.16f, 26.0f, 5.0f, false};
}

}  // namespace

std::shared_ptr<GiftAlbumPane> GiftAlbumPane::create(std::function<void(int)> openGift) {
    auto pane = engine::makeNode<GiftAlbumPane>();
    if (!pane) return nullptr;
    pane->openGift_ = std::move(openGift);
    pane->setupTiles();
    return pane;
}

void GiftAlbumPane::setupTiles() {
    const engine::Vec2 size = ScreenMetrics::current().size;
    const engine::Vec2 centre = ScreenMetrics::current().center;
    HostDevice& host = HostDevice::current();
    const float inset = host.getStatusBar();
    const AlbumMetrics metrics = metricsFor(host.isTablet());
    GameDataManager* roster = GameDataManager::getInstance();
    DataManager* data = DataManager::getInstance();

    addChild(ScreenStyle::pageBacking());

    newGifts_ = 0;
    int row = 0;
    int column = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    float firstTileHeight = 0.0f;
    for (int i = 0; i < CAST_SIZE; ++i) {
        const bool unlocked = roster->isUnlock(i);
        std::shared_ptr<SmartButton> tile;
        if (unlocked) {
            const std::string icon = engine::format("present_icon_%s_%02d.png", roster->castCode().c_str(), i + 1);
            tile = SmartButton::create(icon, icon, icon, engine::ImageSource::SpriteFrame);
        } else {
            tile = SmartButton::create("present/album_lock.png", "present/album_lock.png", std::string());
        }
        if (!tile) continue;
        tile->setName(engine::format("giftTile%d", i));
        tile->setScale(metrics.tileScale);
        if (unlocked) {
            // The album is rebuilt with cleanup, which drops its buttons and their listeners,
            // so the callback never outlives the pane that stored it.
            tile->setClickEventListener([this, i](engine::Button*) {
                if (openGift_) openGift_(i);
            });
        }
        addChild(tile);

        const engine::Size tileSize = tile->contentSize();
        if (i == 0) {
            // Every tile is laid out on the first tile's cell, as all tile images share one size.
            cellWidth = static_cast<int>(static_cast<float>(static_cast<int>(tileSize.width)) * metrics.cellWidthFactor);
            cellHeight =
                static_cast<int>(static_cast<float>(static_cast<int>(tileSize.height)) * metrics.cellHeightFactor);
            firstTileHeight = tileSize.height;
        }

        // Rows alternate three and two tiles, starting with three.
        const bool wideRow = row % 2 == 0;
        if ((wideRow && column == 3) || (!wideRow && column == 2)) {
            column = 0;
            ++row;
        }
        const int k = column++;
        const bool threeTiles = row % 2 == 0;
        const float left = threeTiles ? centre.x - static_cast<float>(cellWidth)
                                      : centre.x - static_cast<float>(cellWidth / 2);
        const engine::Vec2 at(left + static_cast<float>(k * cellWidth),
                              size.y - kHeaderHeight - metrics.topPad - firstTileHeight / 2.0f -
                                  static_cast<float>(row * cellHeight) - inset);
        tile->setPosition(at);

        auto name = ScreenStyle::label(unlocked ? roster->getName(i, false) : std::string("???"), 20.0f,
                                       engine::Color3::black());
        name->setName(engine::format("giftName%d", i));
        name->setAnchor({0.5f, 0.5f});
        const float below = tileSize.height / 2.0f + (metrics.nameAtEdge ? 0.0f : 13.0f);
        name->setPosition(at.x, at.y - below);
        addChild(name, kNameZ);

        const int giftSee =
            giftSeeWithin(data->loadData(engine::format("giftSee_%s_%d", roster->castCode().c_str(), i), 0, true));
        if (isNewGift(giftSee)) {
            auto mark = engine::Sprite::create("present/new.png");
            mark->setName(engine::format("giftNew%d", i));
            mark->setPosition(at.x + tileSize.width / 2.0f, at.y + metrics.newMarkRise);
            addChild(mark);
            ++newGifts_;
        }
    }
}
