#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameEngine/Language.h"
#include "engine/Node.h"

namespace engine {
class ScrollView;
class Button;
}

/// The mail viewer: a modal panel over the chat with the sender's header picture, the mail's
/// lines (the sender's on the left beside its icon, the player's replies on the right) and a
/// close button. On a mail's first opening the lines come in one per second, the list
/// scrolling along; a tap anywhere completes the reveal at once. Only when every line is in
/// can the list be scrolled and the viewer be closed. The reveal's steps are actions of the
/// viewer itself, so they end with it. Main thread only.
class MailViewer : public engine::Node {
public:
    struct Setup {
        std::string castCode;
        /// The sender's number (0-based character index of the icon and header).
        int sender = 0;
        /// The saved "SelectLanguage" ("" for Japanese), which picks the header's sheet.
        Language language = Language::Japanese;
        /// The mail's lines; a line with a bar is the player's reply (its text after the bar).
        std::vector<std::string> lines;
        /// Whether the mail was opened before: then everything shows at once.
        bool seen = false;
        /// The close button's tap.
        std::function<void()> onClose;
    };

    /// Points between the tops of two short lines.
    static constexpr int kLineStep = 140;

    /// Builds the viewer; add it to the chat to show it.
    static std::shared_ptr<MailViewer> create(const Setup& setup);

    /// Whether lines are still coming in.
    bool isRevealing() const { return revealing_; }
    /// Shows every line at once, scrolls to the end and makes the viewer closable.
    void completeReveal();

    engine::ScrollView* linesView() const;
    engine::Button* closeButton() const;
    /// Height of the lines revealed so far, points.
    int revealedHeight() const { return revealedHeight_; }

private:
    struct LineNodes {
        std::vector<std::weak_ptr<engine::Node>> nodes;
        int scrollExtra = 0;
    };

    void build(const Setup& setup);
    void revealLine(size_t j);
    void stepScroll(int extraLines);
    void finishReveal();

    std::weak_ptr<engine::ScrollView> view_;
    std::weak_ptr<engine::Button> closeButton_;
    std::vector<LineNodes> lines_;
    bool revealing_ = false;
    int revealedHeight_ = 0;
};
