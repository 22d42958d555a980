#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Key.h"
#include "engine/RedrawFlag.h"

namespace engine {

class Action;
class Renderer;
class TouchListener;

/// A node of the scene graph: a position, anchor, content size, scale, opacity, colour,
/// visibility, z-order and tag, with ordered children.
///
/// Ownership: nodes are held by std::shared_ptr. A parent owns its children (it keeps a
/// shared_ptr to each); a child knows its parent by a plain pointer that the parent clears
/// when the child leaves it. Anyone may keep an extra shared_ptr (or a weak_ptr) to a node;
/// a raw pointer to a node stays valid only while the node is in its parent.
///
/// A node is "running" while it belongs to the running scene. Only running nodes get their
/// per-frame update, their timers and their actions stepped, and only running, visible nodes
/// are drawn and offered touches. A node added to a running parent enters at once
/// (onEnter), one removed leaves (onExit). Removing "with cleanup" also stops every action
/// and timer of the removed subtree; without cleanup they wait and go on when the node is
/// added again.
///
/// Geometry: a node's local space has its origin at the lower-left corner of its content
/// box; the parent sees the point anchor x content size of the node at `position`, scaled by
/// (scaleX, scaleY) around it. Default anchor (0, 0) for a plain node, (0.5, 0.5) for sprites
/// and labels.
///
/// Opacity cascades: what is drawn uses the product of the opacities from the scene down
/// (switch off per node with setCascadeOpacity(false)). Colour tints only the node itself.
///
/// Everything here is main-thread only.
class Node : public std::enable_shared_from_this<Node> {
public:
    /// Makes an empty node. Main thread.
    static std::shared_ptr<Node> create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// The creation hook of subclasses, run by makeNode(); false means the node is unusable.
    virtual bool init() { return true; }

    // --- geometry -----------------------------------------------------------------------
    /// Position of the anchor point in the parent's space.
    void setPosition(Vec2 position) { assignPlacement(position_, position); }
    void setPosition(float x, float y) { assignPlacement(position_, Vec2(x, y)); }
    Vec2 position() const { return position_; }
    /// Changes one coordinate of the position.
    void setPositionX(float x) { assignPlacement(position_.x, x); }
    void setPositionY(float y) { assignPlacement(position_.y, y); }

    /// Anchor as a fraction of the content size ((0.5, 0.5) is the centre).
    void setAnchor(Vec2 anchor) { assignPlacement(anchor_, anchor); }
    Vec2 anchor() const { return anchor_; }

    /// Size of the content box in the node's own (unscaled) points.
    virtual void setContentSize(Size size) {
        if (contentSize_ == size) return;
        assignPlacement(contentSize_, size);
        invalidateBounds();
    }
    Size contentSize() const { return contentSize_; }

    /// Sets both scales.
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float sx, float sy) {
        assignPlacement(scaleX_, sx);
        assignPlacement(scaleY_, sy);
    }
    /// Changes one scale; a negative scale mirrors the node.
    void setScaleX(float sx) { assignPlacement(scaleX_, sx); }
    void setScaleY(float sy) { assignPlacement(scaleY_, sy); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// The x scale (callers that scale uniformly read this).
    float scale() const { return scaleX_; }

    /// The content box in the parent's space (position, anchor and scale applied).
    Rect boundingBox() const;

    /// The box, in this node's own space, that holds what this node and its whole subtree
    /// draw. Kept between frames and worked out again only after a change inside it, so the
    /// draw walk can skip a subtree that lies outside the clip at the cost of one test.
    Rect subtreeBounds() const;

    /// Transform from this node's space to its parent's.
    Affine localTransform() const;
    /// Transform from this node's space to the scene's (design space when the scene sits at
    /// the origin unscaled).
    Affine worldTransform() const;

    /// A point of this node's space in the scene's space.
    Vec2 convertToWorldSpace(Vec2 local) const;
    /// A scene-space point (a touch location) in this node's space.
    Vec2 convertToNodeSpace(Vec2 world) const;

    // --- appearance ---------------------------------------------------------------------
    /// 0 (transparent) .. 255 (opaque).
    virtual void setOpacity(uint8_t opacity) { assign(opacity_, opacity); }
    uint8_t opacity() const { return opacity_; }
    /// Whether children draw with this node's opacity multiplied in (default true).
    void setCascadeOpacity(bool cascade) { assign(cascadeOpacity_, cascade); }
    bool cascadeOpacity() const { return cascadeOpacity_; }

    /// Tint multiplied into what this node draws (white leaves it unchanged).
    virtual void setColor(Color3 color) { assign(color_, color); }
    Color3 color() const { return color_; }

    /// An invisible node draws nothing, neither do its children, and takes no touches.
    /// Showing or hiding counts as a change when the node's parent is on screen.
    void setVisible(bool visible) {
        if (visible_ == visible) return;
        visible_ = visible;
        if (running_ && (!parent_ || parent_->isVisibleInTree())) RedrawFlag::raise();
    }
    bool isVisible() const { return visible_; }
    /// Whether this node and every ancestor are visible.
    bool isVisibleInTree() const;

    /// Tells the engine that this node looks different, so the next frame is drawn. Every
    /// setter of the engine's nodes calls it when a value really changes; a node that draws
    /// state of its own calls it when that state changes. Changes outside the running scene
    /// or under a hidden node draw nothing (adding or showing the node does), so an animation
    /// kept running on a hidden node costs no frames.
    void markChanged() const;

    /// A node redrawn in place: a change inside its subtree (a frame of its animation) redraws
    /// only the screen area it covered and covers now, not the whole frame, when the renderer
    /// keeps its picture between frames. For small animations over a still screen. Showing,
    /// hiding, adding or removing it still redraws everything.
    void setRedrawnInPlace(bool inPlace) { redrawnInPlace_ = inPlace; }
    bool isRedrawnInPlace() const { return redrawnInPlace_; }

    // --- identity -----------------------------------------------------------------------
    /// A number the owner picks to find the node again (childByTag); -1 by default.
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    /// A name for lookups (childByName) and test output; empty by default.
    void setName(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }

    // --- children -----------------------------------------------------------------------
    /// Adds `child` (which must have no parent) at z-order `z` with `tag` (kept when -1).
    /// Children draw by z-order, then by the order they were added; negative z-orders draw
    /// behind the parent itself. Null children and children of another parent are ignored
    /// with a log line.
    ///
    /// Adding, removing and looking children up are virtual so that a container with an
    /// inner content node (a scroll view) puts children where they belong however it is
    /// held, as a Node* too. children() is always the tree as drawn.
    virtual void addChild(const std::shared_ptr<Node>& child, int z = 0, int tag = -1);

    /// Removes `child` from this node; `cleanup` stops its subtree's actions and timers.
    virtual void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child with `tag`.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes every child.
    virtual void removeAllChildren(bool cleanup = true);
    /// Removes this node from its parent (does nothing without one). The node lives on
    /// while someone else still holds it; otherwise it is released.
    void removeFromParent(bool cleanup = true);

    /// Moves a child to another z-order (drawn after the others of that z-order).
    void reorderChild(Node* child, int z);
    /// Changes this node's z-order within its parent.
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }

    /// The parent, or nullptr.
    Node* parent() const { return parent_; }
    /// Children in drawing order (z-order, then arrival).
    const std::vector<std::shared_ptr<Node>>& children() const;
    size_t childCount() const { return children_.size(); }
    /// The first child with `tag`, or nullptr.
    virtual Node* childByTag(int tag) const;
    /// The first child with `name`, or nullptr.
    virtual Node* childByName(const std::string& name) const;

    /// Stops the actions and timers of this node and its whole subtree (what removal with
    /// cleanup does).
    virtual void cleanup();

    // --- life cycle ---------------------------------------------------------------------
    /// Whether the node belongs to the running scene.
    bool isRunning() const { return running_; }
    /// Marks the node running and calls didEnter(); the scene graph calls this when the node
    /// joins the running scene (children after the parent). Not virtual: a subclass cannot
    /// skip the bookkeeping, it overrides the hooks below instead.
    void onEnter();
    /// Calls willExit(), then marks the node stopped; called when the node leaves the running
    /// scene (children before the parent).
    void onExit();

protected:
    /// Hook run after the node joined the running scene; subclasses need no base call.
    virtual void didEnter() {}
    /// Hook run while the node is still running, just before it leaves the scene.
    virtual void willExit() {}

public:

    // --- per-frame update and timers ----------------------------------------------------
    /// Calls update(dt) once per frame while the node runs, until unscheduleUpdate().
    void scheduleUpdate() { updateScheduled_ = true; }
    void unscheduleUpdate() { updateScheduled_ = false; }
    bool isUpdateScheduled() const { return updateScheduled_; }
    /// The per-frame hook: `dt` is the seconds since the previous frame.
    virtual void update(float dt) { (void)dt; }

    using TimerFn = std::function<void(float dt)>;
    /// Starts (or replaces) the repeating timer `key`: `fn` runs every `interval` seconds
    /// (every frame when 0) after a first wait of `delay`, `repeat` + 1 times in all
    /// (forever when `repeat` is negative). `fn` receives the seconds since its previous run.
    void schedule(const std::string& key, float interval, TimerFn fn, int repeat = -1, float delay = 0.0f);
    /// Runs `fn` once after `delay` seconds under `key`.
    void scheduleOnce(const std::string& key, float delay, TimerFn fn);
    /// Cancels the timer `key`; its function is not called again, even later in this frame.
    void unschedule(const std::string& key);
    /// Cancels every timer of this node (not the per-frame update).
    void unscheduleAllTimers();
    /// Whether the timer `key` is pending.
    bool isScheduled(const std::string& key) const;

    // --- actions ------------------------------------------------------------------------
    /// Starts `action` on this node; it advances with the frames while the node runs. The
    /// node owns it until it finishes or is stopped. Returns the action (or nullptr for a
    /// null argument).
    Action* runAction(const std::shared_ptr<Action>& action);
    /// Stops every action of this node.
    void stopAllActions();
    /// Stops one action of this node.
    void stopAction(Action* action);
    /// Stops the actions of this node whose tag is `tag`.
    void stopActionsByTag(int tag);
    /// The first running action with `tag`, or nullptr.
    Action* actionByTag(int tag) const;
    /// How many actions of this node are running (finished ones are not counted).
    size_t numberOfRunningActions() const;

    // --- touches ------------------------------------------------------------------------
    /// Attaches a touch listener; the node keeps it alive. A listener belongs to one node.
    void addTouchListener(const std::shared_ptr<TouchListener>& listener);
    /// Detaches a touch listener; a touch it claimed gets no further events.
    void removeTouchListener(TouchListener* listener);
    void removeAllTouchListeners();
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return listeners_; }

    // --- keys and the mouse wheel -------------------------------------------------------
    /// Returns true when it consumed the key.
    using KeyHandler = std::function<bool(Key key)>;
    /// Installs the handler offered key presses while the node runs and is visible; the
    /// director offers a key front-most node first until a handler consumes it. An empty
    /// function removes the handler.
    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    bool hasKeyHandler() const { return static_cast<bool>(keyHandler_); }
    /// Offers `key` to the handler; whether it consumed it (false without a handler).
    bool offerKey(Key key);
    /// A mouse wheel turned `notches` over the scene-space point `location` (positive: away
    /// from the player, towards the top or the previous page). Scrolling widgets take it when
    /// the point is over them and return true; the director offers it front-most first.
    virtual bool handleWheel(Vec2 location, int notches) {
        (void)location;
        (void)notches;
        return false;
    }

    // --- frame stepping and drawing (the director and renderer call these) ---------------
    /// Whether update, a timer or an action is pending.
    bool hasFrameWork() const { return updateScheduled_ || !timers_.empty() || !actions_.empty(); }
    /// Runs the per-frame update, then due timers, then actions, for this node only.
    void stepFrame(float dt);
    /// Draws this node and its subtree. `parentTransform` maps the parent's space to design
    /// space; `parentOpacity` is the cascaded opacity of the parent.
    void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity);
    /// Draws this node's own content (nothing for a plain node). `transform` maps this
    /// node's space to design space; `opacity` is the opacity to draw with.
    virtual void draw(Renderer& renderer, const Affine& transform, uint8_t opacity);

protected:
    /// The rectangle, in this node's space, that its own draw() covers: the content box.
    /// A node that draws beyond it says so here, and calls invalidateBounds() when that
    /// rectangle changes otherwise than through its content size.
    virtual Rect drawnBounds() const { return Rect(Vec2(), contentSize_); }
    /// Forgets the subtree bounds of this node and of its ancestors.
    void invalidateBounds() {
        for (const Node* n = this; n && !n->boundsDirty_; n = n->parent_) n->boundsDirty_ = true;
    }
    /// Whether this node and its subtree are drawn only inside its content box; visit()
    /// clips around the subtree while drawing it.
    virtual bool clipsToBounds() const { return false; }
    /// Adds a child to this node itself, past a container's forwarding (its own parts).
    void addOwnChild(const std::shared_ptr<Node>& child, int z = 0) { Node::addChild(child, z); }
    /// Sets `field` to `value`, marking the node changed when it differs.
    template <typename T>
    void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        markChanged();
    }
    /// assign() for what places the node in its parent: the parent's subtree bounds change.
    template <typename T>
    void assignPlacement(T& field, const T& value) {
        if (field == value) return;
        field = value;
        markChanged();
        if (parent_) parent_->invalidateBounds();
    }
    /// Keeps the children sorted by z-order and arrival.
    void sortChildren() const;

private:
    friend class Director;  // makes scenes enter and leave the running tree
    struct Timer;
    void setRunningRecursive(bool running);
    void stepTimers(float dt);
    void stepActions(float dt);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3 color_;
    bool visible_ = true;
    int tag_ = -1;
    std::string name_;
    int z_ = 0;
    uint64_t arrival_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    // Subtree bounds in this node's space; when dirty, so are every ancestor's.
    mutable Rect subtreeBounds_;
    mutable bool boundsDirty_ = true;

    bool running_ = false;
    bool redrawnInPlace_ = false;
    // A node redrawn in place: the design-space box its subtree was last drawn in.
    mutable Rect lastDrawn_;
    mutable bool drawnOnce_ = false;
    bool updateScheduled_ = false;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Action>> actions_;
    std::vector<std::shared_ptr<TouchListener>> listeners_;
    KeyHandler keyHandler_;
};

using NodePtr = std::shared_ptr<Node>;

/// Makes a node of type T with `args`, runs its init() hook and returns it, or nullptr when
/// init() fails. Main thread.
template <typename T, typename... Args>
std::shared_ptr<T> makeNode(Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    if (!node->init()) return nullptr;
    return node;
}

}  // namespace engine
