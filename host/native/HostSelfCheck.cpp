/*
 * Plays one scripted check against the host and settles on a single verdict. start() tests the
 * notification round trip in one go, then hooks the native observer, creates the video and asks
 * the question. From there progress comes from the event names passed to onNative, which set
 * flags, try to show the video or call finish. Once result_ leaves Running, later events change
 * nothing until start() is called again.
 */
#include "HostSelfCheck.h"

#include <string>

#include "BuildSettings.h"
#include "CommonFunction.h"
#include "engine/Log.h"

namespace host {

HostSelfCheck& HostSelfCheck::instance() {
    static HostSelfCheck check;
    return check;
}

void HostSelfCheck::start() {
    result_ = Result::Running;
    answeredYes_ = started_ = rewarded_ = false;
    CommonFunction* bridge = CommonFunction::getInstance();
    engine::Log::print("HostCheck: %s on %s, region %d, %s.", bridge->getModelName().c_str(),
                       bridge->getOSVersion().c_str(), bridge->getRegion(), bridge->isTablet() ? "tablet" : "phone");

    // A notification goes to the host and its listing comes back with the text intact.
    const std::string text = u8"テスト 😀";
    bridge->scheduleNotification(text, "HOST_CHECK", 60, 0, false, 0);
    const bool scheduled = bridge->isNotificationScheduled("HOST_CHECK");
    // The 60 passed above has to come back as 3600 s, with the Japanese text and the emoji
    // matching byte for byte.
    const bool listed = bridge->getScheduledNotifications().find("HOST_CHECK in 3600 s: " + text) != std::string::npos;
    bridge->cancelNotification("HOST_CHECK");
    if (!scheduled || !listed || bridge->isNotificationScheduled("HOST_CHECK")) {
        finish(Result::Failed, "the host did not keep, list and cancel a notification");
        return;
    }
    engine::Log::write("HostCheck: notification scheduled, listed and cancelled.");

    // Set before the video is created and the dialog asked, so an event raised during either call
    // already reaches onNative.
    CommonFunction::setNativeObserver([](const char* native) { instance().onNative(native); });
    bridge->createUnionVideo(settings::kAdsRewardedVideoUnit);
    bridge->showYNDialog(u8"ボーナス", u8"Watch a short video to double the speed of every chat? 😀", u8"はい",
                         u8"いいえ");
    engine::Log::write("HostCheck: yes/no dialog asked.");
}

void HostSelfCheck::onNative(const std::string& native) {
    if (result_ != Result::Running) return;
    if (native == "onClickYes") {
        engine::Log::write("HostCheck: answer yes.");
        answeredYes_ = true;
        showVideoWhenReady();
    } else if (native == "onClickNo") {
        engine::Log::write("HostCheck: answer no.");
        finish(Result::Failed, "the dialog was answered no");
    } else if (native == "onAdsVideoReady") {
        engine::Log::write("HostCheck: video ready.");
        showVideoWhenReady();
    } else if (native == "onAdsVideoStarted") {
        engine::Log::write("HostCheck: video started.");
        started_ = true;
    } else if (native == "onAdsVideoReward") {
        engine::Log::write("HostCheck: video reward.");
        rewarded_ = true;
    } else if (native == "onAdsVideoClosed") {
        engine::Log::write("HostCheck: video closed.");
        // The reward has to arrive before the close: a close without it fails the check at once,
        // and a reward after that is ignored.
        if (started_ && rewarded_) {
            finish(Result::Passed, "dialog answered, video played to its reward and closed");
        } else {
            finish(Result::Failed, "the video closed without its reward");
        }
    } else if (native == "onAdsVideoFailed") {
        engine::Log::write("HostCheck: video failed.");
        finish(Result::Failed, "the video failed");
    }
}

// The answer and the ready event can come in either order, so both handlers call this. Once
// started_ is set, a further ready event does not show the video again.
void HostSelfCheck::showVideoWhenReady() {
    if (!answeredYes_ || started_) return;
    if (CommonFunction::getInstance()->isUnionVideoReady()) CommonFunction::getInstance()->showUnionVideo();
}

void HostSelfCheck::finish(Result result, const char* why) {
    if (result_ != Result::Running) return;
    result_ = result;
    engine::Log::print("HostCheck: %s (%s).", result == Result::Passed ? "passed" : "failed", why);
}

}  // namespace host
