/*
 * Sizes a scene once, during init, from the visible size the director reports then.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() { return makeNode<Scene>(); }

bool Scene::init() {
    const Director& director = Director::instance();
    setContentSize(director.visibleSize());
    return true;
}

}  // namespace engine
