#pragma once
// engine::testing: helpers for tests only (module vn_engine_testing). They drive the
// headless director: touches at design-space points, frames, node search by the image a
// node shows or the text it carries, and screen capture. Main thread only.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Key.h"

namespace engine {
class Node;

namespace testing {

/// Puts finger `id` down at design-space point `at`; returns whether some listener claimed it.
bool touchDown(Vec2 at, int id = 0);
/// Moves finger `id` to `at`.
void touchMove(Vec2 at, int id = 0);
/// Lifts finger `id` at `at`.
void touchUp(Vec2 at, int id = 0);
/// Cancels finger `id` at `at`.
void touchCancel(Vec2 at, int id = 0);
/// Touch down and up at `at`; returns whether the touch was claimed.
bool tap(Vec2 at);
/// Touch down at `from`, `steps` moves on the straight line to `to`, touch up at `to`.
bool drag(Vec2 from, Vec2 to, int steps = 8);
/// Taps the centre of `node`'s box as the scene sees it; false for nullptr.
bool tapNode(const Node* node);
/// The centre of `node`'s content box in scene (design) space.
Vec2 centreOf(const Node* node);

/// Presses and releases `key` as the desktop delivers it: the focused text field first, then
/// the key handlers of the scene, then the director's unhandled-key handler. Returns whether
/// the field or a node consumed it.
bool pressKey(Key key);
/// Turns the mouse wheel `notches` (positive: away from the player) with the pointer at
/// design-space point `at`; returns whether a widget under it took it.
bool turnWheel(Vec2 at, int notches);

/// Runs `count` frames of `dt` seconds on the director.
void runFrames(int count, float dt = 1.0f / 60.0f);
/// Runs frames of `dt` until `seconds` have passed.
void runFor(float seconds, float dt = 1.0f / 60.0f);

/// The image file or sheet-frame name a node shows ("" when it shows none): sprites,
/// nine-slice sprites, progress bars and character-map labels.
std::string imageOf(const Node* node);
/// The text a node carries ("" when none): TrueType and character-map labels.
std::string textOf(const Node* node);

/// First node (depth first, drawing order) under `root` (the running scene when null) that
/// shows `imageName`; nullptr when none. `visibleOnly` skips hidden subtrees.
Node* findByImage(const std::string& imageName, const Node* root = nullptr, bool visibleOnly = false);
/// Every such node.
std::vector<Node*> findAllByImage(const std::string& imageName, const Node* root = nullptr, bool visibleOnly = false);
/// First node whose text equals `text`.
Node* findByText(const std::string& text, const Node* root = nullptr, bool visibleOnly = false);
/// First node whose text contains `part`.
Node* findByTextContaining(const std::string& part, const Node* root = nullptr, bool visibleOnly = false);
/// First node named `name` (Node::setName) anywhere under `root`: screens name the nodes
/// their tests look for, so tests need not guess from images, anchors or positions.
Node* findByName(const std::string& name, const Node* root = nullptr, bool visibleOnly = false);
/// Every node carrying some text, in drawing order.
std::vector<Node*> allTextNodes(const Node* root = nullptr, bool visibleOnly = false);

/// Whether `node` is in the running scene and it and its ancestors are visible.
bool isOnScreen(const Node* node);

/// Draws the current scene and writes it as a PNG to `path` (relative names go to the
/// writable folder). Returns whether it was written.
bool capture(const std::string& path);

}  // namespace testing
}  // namespace engine
