#include "HostOverlay.h"

#include <SDL.h>

#include <climits>
#include <cstring>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace host {

namespace {

// Draws one texture over the visible area, whatever the node's own size.
class OverlayNode : public engine::Node {
public:
    void setTexture(engine::TexturePtr texture) {
        texture_ = std::move(texture);
        markChanged();  // every new picture of the host (a video frame too) is drawn
    }

    // Drawn in screen space whatever its scene's transform, so the copies on the outgoing
    // and incoming scenes of a transition cover each other exactly.
    void draw(engine::Renderer& renderer, const engine::Affine&, uint8_t opacity) override {
        if (!texture_) return;
        engine::Director& director = engine::Director::instance();
        const engine::Rect source(0, 0, static_cast<float>(texture_->pixelWidth()),
                                  static_cast<float>(texture_->pixelHeight()));
        const engine::Rect area(director.visibleOrigin(), director.visibleSize());
        renderer.drawTexture(*texture_, source, area, engine::Affine(), engine::Color3::white(), opacity);
    }

private:
    engine::TexturePtr texture_;
};

}  // namespace

HostOverlay& HostOverlay::instance() {
    static HostOverlay overlay;
    return overlay;
}

void HostOverlay::show(const uint32_t* argb, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        engine::Log::print("HostOverlay: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return;
    }
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    argb + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
    }
    texture_ = engine::Texture::fromSurface("host-overlay", surface);
    for (auto* node : {&onRunning_, &onOutgoing_}) {
        if (!*node) *node = engine::makeNode<OverlayNode>();
        static_cast<OverlayNode*>(node->get())->setTexture(texture_);
    }
    keepOnTop();
}

void HostOverlay::clear() {
    texture_.reset();
    for (auto* node : {&onRunning_, &onOutgoing_}) {
        if (!*node) continue;
        static_cast<OverlayNode*>(node->get())->setTexture(nullptr);
        if ((*node)->parent()) (*node)->removeFromParent(false);
    }
}

void HostOverlay::keepOnTop() {
    if (!onRunning_ || !texture_) return;
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.runningScene();
    if (scene && onRunning_->parent() != scene) {
        // The scene changes: a copy stays on the outgoing scene while the transition may
        // still draw it.
        engine::Node* outgoing = onRunning_->parent();
        onRunning_->removeFromParent(false);
        if (onOutgoing_->parent()) onOutgoing_->removeFromParent(false);
        if (outgoing && director.isInTransition()) outgoing->addChild(onOutgoing_, INT_MAX);
        scene->addChild(onRunning_, INT_MAX);
    }
    if (!director.isInTransition() && onOutgoing_->parent()) onOutgoing_->removeFromParent(false);
}

}  // namespace host
