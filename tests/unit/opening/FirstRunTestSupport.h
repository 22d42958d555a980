#pragma once
#include <string>

#include "GameEngine/Host.h"
#include "TestEnvironment.h"

namespace engine {
class Button;
}

namespace vntest {

/// A host that records the notification-permission request and answers everything else as
/// the bridge's fallback does.
class PermissionRecordingHost : public Host {
public:
    int permissionRequests = 0;
    void grantNotificationsPermission() override { ++permissionRequests; }
};

/// The first-run scenes' environment: a 640 x 960 offscreen director with the game's design
/// resolution and screen metrics, the "artworks" search path, the recording host, an empty
/// sprite-frame cache and fresh game singletons over the test's fresh store.
class FirstRunTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Replaces the view by an offscreen frame of `width` x `height` pixels with the game's
    /// policy for that shape (fixed height below a height/width ratio of 1.5) and records
    /// the screen metrics as the controller does.
    static void useFrame(int width, int height);
    /// Drops every game singleton (vntest::resetGameSingletons) so the next use builds them
    /// afresh from the store.
    static void resetGameSingletons();
    /// The member `key` of the language document `file` ("localized_sh.json"), read
    /// straight from the file; "" when missing.
    static std::string documentText(const std::string& file, const std::string& key);
    /// The first button (depth first) under the running scene whose normal image is `image`;
    /// nullptr when none.
    static engine::Button* findButton(const std::string& image);
    /// Runs frames of 1/60 s for `seconds`.
    static void runFor(float seconds);

    PermissionRecordingHost host;
};

}  // namespace vntest
