#pragma once
#include "engine/Application.h"
#include "engine/Geometry.h"
#include "engine/View.h"

/// The object the host calls at launch and when the application goes to the background or
/// comes back. Launch fixes the view (640 x 960 design resolution; fixed height on frames
/// whose height / width is below 1.5, fixed width otherwise), the build mode, the frame
/// interval and the asset search path, then runs the splash scene. Going to the background
/// and coming back pause and resume the services around the local notifications that bring
/// the player back. Main thread only.
class GameApplication : public engine::Application {
public:
    /// Frames whose height / width is below this are tablets.
    static constexpr float kTabletThreshold = 1.5f;
    /// The design resolution, in points.
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;
    /// Title of the window when launch has to make the view.
    static constexpr const char* kWindowTitle = "Velvetnote4";

    /// The policy for a frame: fixed height below the tablet threshold, else fixed width.
    static engine::ResolutionPolicy policyFor(engine::Size frame);

    /// 8-bit colour and alpha, 24-bit depth, 8-bit stencil.
    engine::ContextAttributes contextAttributes() const override;
    /// The launch sequence; returns true.
    bool launch() override;
    /// Pauses time keeping, the frame loop, audio and ads, replaces the scheduled local
    /// notifications with a fresh set (unless the player switched them off) and saves the
    /// idle-score module's time mark.
    void enterBackground() override;
    /// Resumes time keeping, the host session, the frame loop, audio (unless an ad holds the
    /// screen) and ads, credits the idle score for the time away, may show the social-media
    /// promotion, and withdraws the notifications scheduled on leaving.
    void enterForeground() override;
};
