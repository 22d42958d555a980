#pragma once
#include <functional>
#include <memory>

#include "engine/Application.h"
#include "engine/Geometry.h"
#include "engine/Key.h"
#include "engine/View.h"

class GameSession;

/// The object the host calls at launch and when the application goes to the background or
/// comes back. Launch fixes the view (640 x 960 design resolution; fixed height on frames
/// whose height / width is below 1.5, fixed width otherwise), the build mode, the frame
/// interval and the asset search path, then runs the splash scene. Going to the background
/// and coming back pause and resume the services around the local notifications that bring
/// the player back. It owns the game session, which keeps the story's time and flows.
/// Main thread only.
class GameApplication : public engine::Application {
public:
    /// Frames whose height / width is below this are tablets.
    static constexpr float kTabletThreshold = 1.5f;
    /// The design resolution, in points.
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;
    /// Title of the window when launch has to make the view.
    static constexpr const char* kWindowTitle = "Velvetnote4";

    /// Environment variable with the tester's clock rate: the game's clock then runs that
    /// many times as fast as the wall clock (waits, notifications, double speed).
    static constexpr const char* kTimeScaleVariable = "VELVETNOTE_TIME_SCALE";

    /// Where the tester's faster timeline is kept between runs (directly in the store).
    static constexpr const char* kTesterClockKey = "testerClock";

    /// Applies the tester's clock rate from kTimeScaleVariable, if set, carrying on the
    /// faster timeline of earlier runs over the same saved game (never behind the wall
    /// clock); false when it is set but not a positive number (logged, and the clock keeps
    /// its rate).
    static bool applyTimeScaleFromEnvironment();

    /// Replaces what a back key no screen took does (the default minimises the game's window,
    /// as a phone's back key puts the game aside; the host then sends it to the background).
    /// An empty function restores the default.
    static void setLeaveAction(std::function<void()> action);
    /// A key no screen consumed: Escape or Back asks the host to leave the game; others are
    /// ignored. The launch installs this as the director's unhandled-key handler.
    static void onUnhandledKey(engine::Key key);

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

    /// The game session this application owns, started on first use (launch, or a
    /// lifecycle call before it).
    GameSession& session();

private:
    std::shared_ptr<GameSession> session_;
};
