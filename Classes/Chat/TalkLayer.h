#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Chat/ChatCanvas.h"
#include "Chat/ChatLayout.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

class MailViewer;
class SmartButton;
namespace engine {
class Label;
class ProgressBar;
class ScrollView;
class Sprite;
}  // namespace engine

/// The chat with one character, in the manner of a phone messenger: a header with the
/// character's short name, a back button and a heart-shaped affection gauge; the list of the
/// conversation's entries (messages, answers, mail cards, monologues, the ending card, the
/// video offer); a footer whose button opens the choice panel. One instance, made by the
/// overlay manager and kept hidden on the main node; init(i) builds it for a character and
/// closing (back button or swipe to the right) slides it away and empties it. While it is
/// open, process() polls the conversation every frame and takes in what arrived.
///
/// The list costs what is on screen, not the history: opening lays out the heights of all
/// entries (ChatLayout, from line counts, no nodes), so the inner container has its height at
/// once and entries sit from its top; only the rows near the visible window are built, each
/// in a node of its own, and rows are built and let go as the view scrolls. A change (a new
/// entry, an answer) lays out and rebuilds only the rows from the last completed entry on;
/// the rows before it keep their nodes. Main thread only.
class TalkLayer : public engine::Layer {
public:
    // Message view heights around the header (85), the footer (185) and the open panel (440).
    static constexpr float kHeaderHeight = 85.0f;
    static constexpr float kFooterHeight = 185.0f;
    static constexpr float kPanelHeight = 440.0f;
    static constexpr float kHeartAllowance = 58.0f;
    /// A swipe released beyond this x (and not last moving left) closes the chat.
    static constexpr float kSwipeCloseX = 100.0f;

    /// What a tap asks of the choice panel: open it (the footer button), close it (the
    /// wallpaper, Escape) or choose the answer at a place 0..2 (a choice, the keys 1-3).
    struct ChoiceRequest {
        enum class Operation { Open, Close, Choose };
        Operation operation = Operation::Close;
        int place = -1;  ///< Choose only

        static ChoiceRequest open() { return {Operation::Open, -1}; }
        static ChoiceRequest close() { return {Operation::Close, -1}; }
        static ChoiceRequest choose(int place) { return {Operation::Choose, place}; }
    };
    /// What a close button closes: the chat itself (the back button) or the mail viewer.
    enum class CloseTarget { Chat, Mail };

    /// The creation hook: installs the keys (Escape and Back step back, 1 to 3 pick a choice).
    bool init() override;
    /// Builds the whole view for character `i` (0..12) and marks the chat read.
    bool init(int i);
    /// The slide-in has ended: the view may now be swiped away.
    void moveOK() { swipeEnabled_ = true; }
    /// The per-frame poll: rebuilds the list when a new entry came.
    void process();

    /// Builds the entry list from scratch (a new view, or anew in the existing one when
    /// `rebuild`): for the opening, a restart and whatever changes the whole view.
    void setupScrollView(bool rebuild);
    /// Takes in what changed in the conversation (a new entry, an answer, the read mark):
    /// the rows from the last completed entry on are laid out and built again, the others
    /// keep their nodes; closes the choice panel as a rebuild does.
    void updateEntries();
    /// The header flash after an answer (`plus`: judged right) or a reward (`reward`: the
    /// gauge jumps and no effect plays beside an answer); rebuilds the list.
    void showHeaderHeartAni(bool plus, bool reward);

    /// The choice panel's operations; none while the chat is ended or no question waits.
    void massageBtnCallback(ChoiceRequest request);
    /// The back button (closes the chat) or the mail viewer's close button.
    void closeBtnCallback(CloseTarget target);
    /// The ending card or the beating heart: asks the ending dialog.
    void endBtnCallback();
    /// The video offer: asks whether to watch the rewarded video.
    void videoBtnCallback();
    /// A character icon: asks the overlay manager to open the character's profile.
    void iconBtnCallback() { openProfile_ = true; }
    /// A mail card: opens the mail viewer on mail `mailNumber`.
    void mailBtnCallback(int mailNumber);

    /// Escape or the back key: closes the choice panel, else the mail viewer, else the chat
    /// (taken without effect while the view slides). False when the chat is not open.
    bool goBack();
    /// Picks the choice at `place` (0..2) when the panel is open; false otherwise.
    bool pickChoice(int place);

    /// Whether the icon asked for the profile; clears the request.
    bool takeProfileRequest();
    int characterIndex() const { return characterIndex_; }
    /// Whether the view is built (between init and the end of a close).
    bool isBuilt() const { return !talkNode_.expired(); }
    bool isChoiceOpen() const { return choiceOpen_; }
    bool isSwipeEnabled() const { return swipeEnabled_; }
    int contentHeight() const { return contentHeight_; }
    /// Passes the last build made: 1, as heights are laid out before anything is built.
    int lastBuildPasses() const { return lastBuildPasses_; }
    /// The history as laid out.
    const ChatLayout& layout() const { return layout_; }
    /// The node of row `r` of layout() while it is built, else nullptr.
    engine::Node* rowNode(size_t r) const;
    /// How many rows have nodes now.
    size_t builtRowCount() const;
    engine::ScrollView* messageView() const;
    MailViewer* mailViewer() const;
    engine::ProgressBar* heartGauge() const;
    engine::Label* motionLabel() const;

    /// Escape and Back: goBack(); the keys 1, 2 and 3: pickChoice(0..2).
    bool handleKey(engine::Key key);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

private:
    void setuptalkNode();
    void setupChoiceNode();
    void closeChoice();
    void setupMailNode(int mailNumber);
    void closeMail();
    void createMotionAni();
    ChatLayout::Source layoutSource() const;
    void prepareCanvas();
    void placeInnerContainer(float viewHeight);
    void showRowsNearView();
    std::shared_ptr<engine::Node> buildRow(size_t r);
    void updateHearts();
    void completeBuild();
    void resizeMessageView(float height, float bottom, bool showTopOfShortList);
    void slideOut();
    void empty();
    float messageViewHeight() const;
    bool isAtBottom() const;
    /// Whether a button released now was tapped, not left at the end of a swipe.
    bool isTap() const { return !swiped_; }

    bool openProfile_ = false;
    int characterIndex_ = 0;
    std::string talkName_;
    std::string imagePrefix_;
    engine::Vec2 lastAnswerPoint_;
    int pendingEffect_ = 0;
    int contentHeight_ = 0;
    int lastBuildPasses_ = 0;
    bool choiceOpen_ = false;
    bool swipeEnabled_ = false;
    float touchStartX_ = 0.0f;
    float lastTouchX_ = 0.0f;
    engine::Vec2 dragOrigin_;
    bool movedLeft_ = false;
    // The current touch has moved the view sideways. The buttons ride along with the dragged
    // view, so the release of a swipe still lands on the one it began on; that is no tap.
    bool swiped_ = false;

    // The history laid out; the nodes of its rows while built (only rows in
    // [builtFrom_, builtTo_) may have one); what the rows are drawn with.
    ChatLayout layout_;
    std::vector<std::weak_ptr<engine::Node>> rowNodes_;
    size_t builtFrom_ = 0;
    size_t builtTo_ = 0;
    ChatCanvas canvas_;
    // Set while the view's sizes change in a build, so the rows wait for the last of them.
    bool holdRows_ = false;

    // Children of this view; they go when the view is emptied, and so do these.
    std::weak_ptr<engine::Node> talkNode_;
    std::weak_ptr<engine::ScrollView> messageView_;
    std::weak_ptr<engine::Sprite> heartFrame_;
    std::weak_ptr<engine::ProgressBar> heartGauge_;
    std::weak_ptr<engine::Label> motionLabel_;
    std::weak_ptr<engine::Sprite> endHeart_;
    std::weak_ptr<SmartButton> massageButton_;
    std::weak_ptr<engine::Node> choiceNode_;
    std::weak_ptr<MailViewer> mailNode_;
};
