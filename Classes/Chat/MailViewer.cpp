#include "Chat/MailViewer.h"

#include <algorithm>
#include <cmath>

#include "GameEngine/ScreenMetrics.h"
#include "GameEngine/SmartButton.h"
#include "Screens/MailHeaderSheet.h"
#include "Screens/ScaleGuard.h"
#include "Screens/ScreenStyle.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/ScrollView.h"

namespace {
constexpr float kFontSize = 22.0f;
constexpr int kFirstLineInset = 75;
// The bubbles are drawn for lines 30 points apart: a line past three adds 30 to the layout,
// and the three images are 110, 140 and 170 points tall.
constexpr float kLineHeight = 30.0f;
// Room kept free above and below the text inside its bubble.
constexpr float kTextInset = 10.0f;
// The layout's longest line: the tallest bubble holds this many lines, set closer than
// kLineHeight when they would not fit; longer text is cut to it.
constexpr int kMostLines = 6;

struct MailLine {
    std::string text;
    bool reply = false;
};

MailLine splitLine(const std::string& raw) {
    const size_t bar = raw.find('|');
    if (bar == std::string::npos) return {raw, false};
    return {raw.substr(bar + 1), true};
}

// Lines beyond three take a taller bubble and push what follows down.
int extraHeight(int lines) { return lines > 3 ? lines * 30 - 90 : 0; }

// The label a line is measured with: its line count picks the bubble and the layout.
std::shared_ptr<engine::Label> lineLabel(const std::string& text, float bubbleWidth) {
    return ScreenStyle::label(text, kFontSize, engine::Color3::black(), engine::Size(bubbleWidth - 50.0f, 500.0f));
}

// Holds a line's label to its bubble: the box is the bubble less its margins, the lines are
// kLineHeight apart where they fit and closer where they do not, and text longer than
// kMostLines lines ends in an ellipsis. `lines` is the text's measured line count.
void fitToBubble(engine::Label& label, int lines, engine::Size bubble) {
    const float room = bubble.height - 2.0f * kTextInset;
    const int shown = std::clamp(lines, 1, kMostLines);
    label.setMaxLines(kMostLines);
    label.setLineHeight(std::min(kLineHeight, std::floor(room / static_cast<float>(shown))));
    label.setDimensions(engine::Size(bubble.width - 50.0f, room));
}
}  // namespace

std::shared_ptr<MailViewer> MailViewer::create(const Setup& setup) {
    auto viewer = engine::makeNode<MailViewer>();
    if (viewer) viewer->build(setup);
    return viewer;
}

engine::ScrollView* MailViewer::linesView() const { return view_.lock().get(); }
engine::Button* MailViewer::closeButton() const { return closeButton_.lock().get(); }

void MailViewer::build(const Setup& setup) {
    setName("mailViewer");
    const engine::Vec2 size = ScreenMetrics::current().size;
    const engine::Vec2 centre = ScreenMetrics::current().center;

    // A tap on the blocker keeps it from the chat and, while lines come in, completes them.
    auto blocker = SmartButton::create("profile/bg_blackout.png", std::string(), std::string());
    blocker->setPressedActionEnabled(false);
    blocker->setScale(size.x, size.y);
    blocker->setPosition(centre);
    blocker->setName("mailBlocker");
    blocker->setClickEventListener([this](engine::Button*) {
        if (revealing_) completeReveal();
    });
    addChild(blocker);

    auto frame = engine::Sprite::create("TL/mail/prpfile_frame_01.png");
    const engine::Size frameSize = frame->contentSize();
    frame->setPosition(centre + engine::Vec2(0.0f, 100.0f));
    addChild(frame);

    MailHeaderSheet::load(setup.language);
    const std::string code = languageCode(setup.language);
    const std::string headerPrefix = code.empty() ? std::string() : code + "_";
    auto header = engine::Sprite::createWithFrameName(
        headerPrefix + engine::format("mail_header_%s_%02d.png", setup.castCode.c_str(), setup.sender + 1));
    const engine::Size headerSize = header->contentSize();
    header->setPosition(frame->position() +
                        engine::Vec2(0.0f, frameSize.height / 2.0f - headerSize.height / 2.0f));
    header->setName("mailHeader");
    addChild(header);
    frame->setScaleX(ScaleGuard::ratio(headerSize.width, frameSize.width, "mail frame width"));

    auto close = SmartButton::create("TL/mail/mail_close.png", "TL/mail/mail_close.png", std::string());
    close->setColor(engine::Color3::black());
    close->setPosition(header->position() +
                       engine::Vec2(headerSize.width / 2.0f - 30.0f, headerSize.height / 2.0f - 30.0f));
    close->setName("mailClose");
    auto onClose = setup.onClose;
    close->setClickEventListener([onClose](engine::Button*) {
        if (onClose) onClose();
    });
    addChild(close);
    closeButton_ = close;

    auto view = engine::ScrollView::create();
    const engine::Size viewSize(frameSize.width * frame->scaleX(), frameSize.height - headerSize.height);
    view->setContentSize(viewSize);
    view->setAnchor({0.5f, 0.0f});
    view->setPosition(centre.x, frame->position().y - frameSize.height / 2.0f);
    view->setBounceEnabled(false);
    view->setSwallowTouches(false);
    view->setName("mailLines");
    addChild(view);
    view_ = view;

    // Measure first: the inner container's height must be known before the lines are placed.
    const float bubbleWidth = engine::Sprite::create("TL/mail/frame_mail.png")->contentSize().width;
    std::vector<MailLine> lines;
    std::vector<int> lineCounts;
    int measuredExtra = 0;
    for (const std::string& raw : setup.lines) {
        lines.push_back(splitLine(raw));
        const int count = lineLabel(lines.back().text, bubbleWidth)->lineCount();
        lineCounts.push_back(count);
        measuredExtra += extraHeight(count);
    }
    const int n = static_cast<int>(lines.size());
    const float contentHeight = static_cast<float>(n * kLineStep + measuredExtra);
    view->setInnerContainerSize(
        engine::Size(viewSize.width, std::max(contentHeight, viewSize.height)));
    const float innerHeight = view->innerContainerSize().height;

    int extra = 0;
    lines_.resize(lines.size());
    for (int j = 0; j < n; ++j) {
        const int count = lineCounts[static_cast<size_t>(j)];
        float y = static_cast<float>(static_cast<int>(innerHeight - static_cast<float>(kFirstLineInset + j * kLineStep + extra)));
        const std::string suffix = count > 4 ? "_3" : (count > 3 ? "_2" : "");
        auto bubble = engine::Sprite::create("TL/mail/frame_mail.png");
        if (count > 3) {
            bubble->setTexture(engine::format("TL/mail/frame_mail%s.png", suffix.c_str()));
            y += static_cast<float>(45 - count * 15);
            extra += extraHeight(count);
        }
        LineNodes& nodes = lines_[static_cast<size_t>(j)];
        nodes.scrollExtra = count == 4 ? 1 : (count == 5 ? 2 : 0);
        if (lines[static_cast<size_t>(j)].reply) {
            bubble->setTexture(engine::format("TL/mail/frame_mail_re%s.png", suffix.c_str()));
            bubble->setPosition(viewSize.width - 30.0f - bubble->contentSize().width / 2.0f, y);
            auto mark = engine::Sprite::create("TL/mail/reply.png");
            mark->setPosition(bubble->position() - engine::Vec2(bubble->contentSize().width / 2.0f + 50.0f, 0.0f));
            view->addChild(mark);
            nodes.nodes.push_back(mark);
        } else {
            const std::string iconFrame =
                engine::format("mail_icon_%s_%02d.png", setup.castCode.c_str(), setup.sender + 1);
            auto icon = SmartButton::create(iconFrame, iconFrame, iconFrame, engine::ImageSource::SpriteFrame);
            const float iconWidth = icon->contentSize().width;
            icon->setPosition(iconWidth / 2.0f + 10.0f, y);
            bubble->setPosition(icon->position() +
                                engine::Vec2(iconWidth / 2.0f + 10.0f + bubble->contentSize().width / 2.0f, 0.0f));
            view->addChild(icon);
            nodes.nodes.push_back(icon);
        }
        bubble->setName(engine::format("mailLine%d", j));
        view->addChild(bubble);
        auto label = lineLabel(lines[static_cast<size_t>(j)].text, bubbleWidth);
        fitToBubble(*label, count, bubble->contentSize());
        label->setVerticalAlignment(engine::TextVAlign::Center);
        label->setPosition(bubble->position());
        label->setName(engine::format("mailText%d", j));
        view->addChild(label);
        nodes.nodes.push_back(bubble);
        nodes.nodes.push_back(label);
    }

    revealedHeight_ = 0;
    if (setup.seen) return;

    revealing_ = true;
    view->setTouchEnabled(false);
    close->setVisible(false);
    for (int j = 0; j < n; ++j) {
        if (j > 0)
            for (auto& weak : lines_[static_cast<size_t>(j)].nodes)
                if (auto node = weak.lock()) node->setOpacity(0);
        // Actions of this viewer: they die with it, so `this` outlives every step.
        runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(j)),
                                           engine::CallFunc::create([this, j] {
                                               revealLine(static_cast<size_t>(j));
                                               stepScroll(lines_[static_cast<size_t>(j)].scrollExtra);
                                           })));
    }
    // The end step is due with the last line, and at once for a mail without lines.
    runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(std::max(n - 1, 0))),
                                       engine::CallFunc::create([this] { finishReveal(); })));
}

void MailViewer::revealLine(size_t j) {
    if (j >= lines_.size()) return;
    for (auto& weak : lines_[j].nodes)
        if (auto node = weak.lock()) node->setOpacity(255);
}

void MailViewer::stepScroll(int extraLines) {
    auto view = view_.lock();
    if (!view) return;
    const int step = extraLines * 30 + kLineStep;
    revealedHeight_ += step;
    if (static_cast<float>(revealedHeight_) > view->contentSize().height) {
        // Never past the bottom end (inner y 0): only the overflow needs scrolling.
        const engine::Vec2 at = view->innerContainerPosition();
        view->setInnerContainerPosition({at.x, std::min(at.y + static_cast<float>(step), 0.0f)});
    }
}

void MailViewer::finishReveal() {
    revealing_ = false;
    if (auto view = view_.lock()) view->setTouchEnabled(true);
    if (auto close = closeButton_.lock()) close->setVisible(true);
}

void MailViewer::completeReveal() {
    if (!revealing_) return;
    stopAllActions();
    for (size_t j = 0; j < lines_.size(); ++j) revealLine(j);
    if (auto view = view_.lock()) view->jumpToBottom();
    finishReveal();
}
