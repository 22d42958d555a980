/*
 * Feeds input to the running director from code and searches the node tree for what it shows.
 * Touches and wheel turns go straight to the director, while keys pass through TextInput and
 * KeyRouter. The input helpers run no frames, so a test that waits for timed effects must call
 * runFrames() or runFor() afterwards. The searches share one depth-first walk and differ in the
 * match they pass to it.
 */
#include "engine/testing/EngineTesting.h"

#include <SDL.h>

#include <functional>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LabelAtlas.h"
#include "engine/NineSliceSprite.h"
#include "engine/Node.h"
#include "engine/ProgressBar.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace testing {
namespace {
const Node* rootOr(const Node* root) { return root ? root : Director::instance().runningScene(); }

// Visits a node before its children. A true from `visit` ends the whole walk, so the collecting
// searches return false each time. With `visibleOnly` a hidden node drops its whole branch, but
// the ancestors above the starting node are not checked.
void walk(const Node* node, bool visibleOnly, const std::function<bool(const Node*)>& visit) {
    std::function<bool(const Node*)> go = [&](const Node* n) {
        if (visibleOnly && !n->isVisible()) return false;
        if (visit(n)) return true;
        for (const auto& child : n->children())
            if (go(child.get())) return true;
        return false;
    };
    if (node) go(node);
}

Node* findFirst(const Node* root, bool visibleOnly, const std::function<bool(const Node*)>& match) {
    const Node* found = nullptr;
    walk(rootOr(root), visibleOnly, [&](const Node* n) {
        if (!match(n)) return false;
        found = n;
        return true;
    });
    return const_cast<Node*>(found);
}
}  // namespace

bool touchDown(Vec2 at, int id) {
    Director& director = Director::instance();
    director.touchBegan(id, at);
    // The claim is read back from the dispatcher: the finger counts as down only if the touch just
    // begun was accepted.
    return director.touchDispatcher().isDown(id);
}

void touchMove(Vec2 at, int id) { Director::instance().touchMoved(id, at); }
void touchUp(Vec2 at, int id) { Director::instance().touchEnded(id, at); }
void touchCancel(Vec2 at, int id) { Director::instance().touchCancelled(id, at); }

bool tap(Vec2 at) {
    const bool claimed = touchDown(at);
    // The finger is lifted even when nothing claimed it, and no frame runs between down and up.
    touchUp(at);
    return claimed;
}

bool pressKey(Key key) {
    // Zeroing the event leaves `repeat` at 0; otherwise routeKeyDown() could drop Escape, Back and
    // Enter as repeats.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = KeyRouter::sdlKeycodeFor(key);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    if (TextInput::handleEvent(event)) return true;
    return KeyRouter::routeKeyDown(event.key);
}

bool turnWheel(Vec2 at, int notches) { return Director::instance().mouseWheel(at, notches); }

bool drag(Vec2 from, Vec2 to, int steps) {
    const bool claimed = touchDown(from);
    // Move i lies at i / steps of the way: 4 steps from x = 0 to 100 give 25, 50, 75 and 100, so
    // the last move already reaches `to`. With `steps` at 0 or below there are no moves, only down
    // and up.
    for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    touchUp(to);
    return claimed;
}

Vec2 centreOf(const Node* node) {
    if (!node) return {};
    const Size s = node->contentSize();
    return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

bool tapNode(const Node* node) { return node && tap(centreOf(node)); }

void runFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) Director::instance().step(dt);
}

void runFor(float seconds, float dt) {
    // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient of 59.9999 still
    // gives 60. With dt = 0.25, 1.1 s gives 4 frames and 1.2 s gives 5. `dt` must be above zero.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    runFrames(frames, dt);
}

std::string imageOf(const Node* node) {
    if (auto* s = dynamic_cast<const Sprite*>(node)) return s->imageName();
    if (auto* s = dynamic_cast<const NineSliceSprite*>(node)) return s->imageName();
    if (auto* p = dynamic_cast<const ProgressBar*>(node)) return p->sprite() ? p->sprite()->imageName() : std::string();
    if (auto* a = dynamic_cast<const LabelAtlas*>(node)) return a->mapFile();
    return {};
}

std::string textOf(const Node* node) {
    if (auto* l = dynamic_cast<const Label*>(node)) return l->string();
    if (auto* a = dynamic_cast<const LabelAtlas*>(node)) return a->string();
    return {};
}

Node* findByImage(const std::string& imageName, const Node* root, bool visibleOnly) {
    // An empty `imageName` matches the first visited node that shows no image, because imageOf()
    // returns "" for it.
    return findFirst(root, visibleOnly, [&](const Node* n) { return imageOf(n) == imageName; });
}

std::vector<Node*> findAllByImage(const std::string& imageName, const Node* root, bool visibleOnly) {
    std::vector<Node*> out;
    walk(rootOr(root), visibleOnly, [&](const Node* n) {
        if (imageOf(n) == imageName) out.push_back(const_cast<Node*>(n));
        return false;
    });
    return out;
}

Node* findByText(const std::string& text, const Node* root, bool visibleOnly) {
    return findFirst(root, visibleOnly, [&](const Node* n) {
        // The type test keeps an empty `text` from matching nodes that are no labels, for which
        // textOf() returns "" as well.
        return (dynamic_cast<const Label*>(n) || dynamic_cast<const LabelAtlas*>(n)) && textOf(n) == text;
    });
}

Node* findByName(const std::string& name, const Node* root, bool visibleOnly) {
    return findFirst(root, visibleOnly, [&](const Node* n) { return n->name() == name; });
}

Node* findByTextContaining(const std::string& part, const Node* root, bool visibleOnly) {
    return findFirst(root, visibleOnly, [&](const Node* n) {
        const std::string t = textOf(n);
        // Nodes without text are ruled out first, since an empty `part` is found in every string.
        return !t.empty() && t.find(part) != std::string::npos;
    });
}

std::vector<Node*> allTextNodes(const Node* root, bool visibleOnly) {
    std::vector<Node*> out;
    walk(rootOr(root), visibleOnly, [&](const Node* n) {
        // Selected by type, not by content, so labels whose text is empty are listed too.
        if (dynamic_cast<const Label*>(n) || dynamic_cast<const LabelAtlas*>(n)) out.push_back(const_cast<Node*>(n));
        return false;
    });
    return out;
}

bool isOnScreen(const Node* node) { return node && node->isRunning() && node->isVisibleInTree(); }

bool capture(const std::string& path) { return ScreenCapture::saveNow(path); }

}  // namespace testing
}  // namespace engine
