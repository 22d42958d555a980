/*
 * Remembers the latest constructed application without owning it.
 */
#include "engine/Application.h"

namespace engine {
namespace {
Application* gCurrent = nullptr;
}  // namespace

Application::Application() { gCurrent = this; }

Application::~Application() {
    // An older application's end must not unregister a newer one.
    if (gCurrent == this) gCurrent = nullptr;
}

Application* Application::current() { return gCurrent; }

}  // namespace engine
