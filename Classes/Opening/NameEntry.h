#pragma once
#include <memory>
#include <string>

#include "engine/ui/TextField.h"

/// The first-run form's name entry: a text field whose typed line sits inside the entry's
/// nine-slice background, inset from its rounded border, while a tap anywhere on the whole
/// background focuses it. The node's content size is the text box; the background and the
/// tap area extend `inset` beyond it on the left and right. Main thread only.
class NameEntry : public engine::TextField {
public:
    /// An entry of `size` (background and tap area) whose text keeps `inset` points off each side.
    static std::shared_ptr<NameEntry> create(const std::string& placeholder, const std::string& fontFile,
                                             float fontSize, engine::Size size, float inset);

    /// The whole entry (background and tap area), in this node's space.
    engine::Rect tapArea() const;

protected:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

private:
    bool inTapArea(engine::Vec2 world) const;

    float inset_ = 0.0f;
};
