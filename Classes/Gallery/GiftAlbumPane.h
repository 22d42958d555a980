#pragma once
#include <functional>
#include <memory>

#include "engine/Node.h"

/// The Gift tab's pane: thirteen tiles in rows of 3, 2, 3, 2, 3; unlocked gifts are buttons,
/// locked ones "???", a new mark while a gift is unseen. The main layer owns the pane and
/// rebuilds it; a tap on an unlocked tile calls `openGift` with the character index.
/// Main thread only.
class GiftAlbumPane : public engine::Node {
public:
    static std::shared_ptr<GiftAlbumPane> create(std::function<void(int)> openGift);
    /// How many gifts show the new mark (the Gift tab's badge).
    int newGiftCount() const { return newGifts_; }

    /// Whether gift state `giftSee` ("giftSee_<cast>_<i>") is one the player has not looked at.
    static bool isNewGift(int giftSee) { return giftSee % 2 != 0; }

private:
    void setupTiles();

    std::function<void(int)> openGift_;
    int newGifts_ = 0;
};
