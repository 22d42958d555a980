#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Label;

/// The engine's notice: a panel with a title, a message and an OK button, drawn over the
/// running scene on a dimmed screen that takes every touch until OK is tapped. Each notice
/// is also written to the log. Main thread only.
class MessageBox : public Widget {
public:
    /// Z-order of the notice in the scene: above everything the game adds.
    static constexpr int kZOrder = 1 << 20;

    /// Shows `message` under `title` over the running scene; returns the notice (nullptr
    /// without a running scene, after the log line).
    static std::shared_ptr<MessageBox> show(const std::string& message, const std::string& title);

    MessageBox();
    bool init() override;

    /// Removes the notice; the close listener runs once.
    void close();
    /// Called after the notice closed.
    void setCloseListener(std::function<void()> listener) { onClose_ = std::move(listener); }

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    /// The OK button's box in the notice's space (tests tap it).
    Rect okBox() const { return okBox_; }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

protected:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void build(const std::string& message, const std::string& title);

    std::string title_;
    std::string message_;
    Rect panel_;
    Rect okBox_;
    std::function<void()> onClose_;
};

}  // namespace engine
