#pragma once

namespace engine {

/// Colour, depth and stencil sizes an application asks of the graphics context.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

/// What a host calls at the moments of an application's life. A host (the desktop launcher,
/// a JNI bridge) makes the view or leaves that to launch(), calls launch() once, then drives
/// frames with Director::step and reports going to the background and coming back. The
/// most recently constructed application is current(). All calls on the main thread.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application the host drives, or nullptr.
    static Application* current();

    /// Asked before the view exists; the default is 8-bit colour, 24-bit depth, 8-bit stencil.
    virtual ContextAttributes contextAttributes() const { return {}; }
    /// Called once at start; returns whether the application could start.
    virtual bool launch() = 0;
    /// The application went to the background.
    virtual void enterBackground() = 0;
    /// The application came back to the foreground.
    virtual void enterForeground() = 0;
};

}  // namespace engine
