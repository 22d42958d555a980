#pragma once
#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Label;
class LabelAtlas;
class Node;
class Sprite;
}  // namespace engine

/// A round unread mark with its count in the badge digits ("talk/nam_talk_batch.png"). One
/// digit sits in the round mark; two are set smaller in a mark widened to leave a margin, so
/// "11" does not read as "1 1"; above 99 it shows "99" and a "+". Main thread only.
class UnreadBadge {
public:
    /// The largest count shown as a number.
    static constexpr int kMost = 99;
    /// The digits a count shows: "7", "42", and "99" above kMost (with the "+" beside).
    static std::string digits(int count);

    /// Makes the mark `markImage` in `parent`, with its count (the digits' own scale
    /// `digitScale`), hidden; the nodes are named `name` + "Mark", "Count" and "Plus" unless
    /// `countName` names the count.
    void attach(engine::Node& parent, const std::string& markImage, float digitScale, const std::string& name,
                const std::string& countName = "");
    /// Centres the badge on `position` (in its parent).
    void placeAt(engine::Vec2 position);
    /// Shows `count` when it is 1 or more, else hides the badge.
    void show(int count);

    engine::Sprite* mark() const { return mark_.get(); }
    engine::LabelAtlas* count() const { return count_.get(); }

private:
    std::shared_ptr<engine::Sprite> mark_;
    std::shared_ptr<engine::LabelAtlas> count_;
    std::shared_ptr<engine::Label> plus_;
    float digitScale_ = 1.0f;
    int shownCount_ = 0;
};
