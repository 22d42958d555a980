/*
 * Builds three sibling nodes, the mark, the digits and the "+", and lays them out together.
 * attach() comes first; until then placeAt() and show() do nothing. show() remembers its count, so
 * placeAt() can move the mark and run the same layout again.
 */
#include "Screens/UnreadBadge.h"

#include <algorithm>

#include "Screens/ScreenStyle.h"
#include "engine/Label.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"

namespace {

constexpr const char* kDigits = "talk/nam_talk_batch.png";
// The size of one digit in the picture. The width also drives the layout in show(), and the height
// sets the font size of the "+".
constexpr int kCellWidth = 17;
constexpr int kCellHeight = 26;
// Two digits are set at this share of one digit's size.
constexpr float kTwoDigitShare = 0.75f;
// Room left on each side of the digits inside the mark, as a share of the mark's width.
constexpr float kMarginShare = 0.15f;

}  // namespace

std::string UnreadBadge::digits(int count) { return count > kMost ? std::to_string(kMost) : std::to_string(count); }

void UnreadBadge::attach(engine::Node& parent, const std::string& markImage, float digitScale, const std::string& name,
                         const std::string& countName) {
    digitScale_ = digitScale;
    mark_ = engine::Sprite::create(markImage);
    mark_->setName(name + "Mark");
    mark_->setVisible(false);
    parent.addChild(mark_);
    // The picture's first cell stands for '0', and "+" comes before '0' in ASCII, so the plus
    // needs a label of its own.
    count_ = engine::LabelAtlas::create("0", kDigits, kCellWidth, kCellHeight, '0');
    count_->setName(countName.empty() ? name + "Count" : countName);
    count_->setScale(digitScale);
    count_->setAnchor({0.5f, 0.5f});
    count_->setVisible(false);
    parent.addChild(count_);
    // Sized for the two-digit layout, because the "+" appears only beside "99".
    plus_ = ScreenStyle::label("+", kCellHeight * digitScale * kTwoDigitShare, engine::Color3::white());
    plus_->setName(name + "Plus");
    plus_->setAnchor({0.5f, 0.5f});
    plus_->setVisible(false);
    parent.addChild(plus_);
}

void UnreadBadge::placeAt(engine::Vec2 position) {
    if (!mark_) return;
    mark_->setPosition(position);
    // The digits and the "+" take their places from the mark, so a visible badge is laid out
    // again; a hidden one gets 0 and stays hidden.
    show(mark_->isVisible() ? shownCount_ : 0);
}

void UnreadBadge::show(int count) {
    if (!mark_ || !count_ || !plus_) return;
    const bool shown = count >= 1;
    shownCount_ = count;
    mark_->setVisible(shown);
    count_->setVisible(shown);
    plus_->setVisible(shown && count > kMost);
    if (!shown) return;

    const std::string text = digits(count);
    count_->setString(text);
    const float scale = text.size() > 1 ? digitScale_ * kTwoDigitShare : digitScale_;
    count_->setScale(scale);
    const float digitsWidth = static_cast<float>(text.size() * kCellWidth) * scale;
    const float plusWidth = plus_->isVisible() ? plus_->contentSize().width : 0.0f;
    const float markWidth = mark_->contentSize().width;
    // For 42 at digit scale 1 on a mark 30 wide: digits 2 * 17 * 0.75 = 25.5, margins 9, needed
    // 34.5, so the mark is stretched by 1.15. It is never made narrower than its picture.
    const float needed = digitsWidth + plusWidth + 2.0f * kMarginShare * markWidth;
    mark_->setScaleX(text.size() > 1 ? std::max(1.0f, needed / markWidth) : 1.0f);

    // The digits and the "+" are centred together on the mark.
    const engine::Vec2 centre = mark_->position();
    // Each part moves by half the other's width. Digits 25.5 wide and a plus 10 wide sit at -5 and
    // +12.75, so the pair spans -17.75 to +17.75.
    count_->setPosition(centre - engine::Vec2(plusWidth / 2.0f, 0.0f));
    plus_->setPosition(centre + engine::Vec2(digitsWidth / 2.0f, 0.0f));
}
