/*
 * Runs a dialog and a rewarded video as one event-driven sequence and records whether it passed.
 * The yes answer and the video's readiness may come in either order, so both lead to the same
 * gate, which shows the video once both hold. The static callbacks carry no context and reach the
 * state through the single instance. Started and reward only set flags; the close event judges
 * them.
 */
#include "HostSelfCheck.h"

#include "BuildSettings.h"
#include "DialogManager.h"
#include "GameEngine/CommonFunction.h"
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
    // The listener and callbacks are in place before the video is created and the dialog shown, so
    // even an immediate answer or event is received.
    DialogManager::getInstance()->setDialogListener(this);
    bridge->setAdsVideoCallback(&onVideoReady, &onVideoStarted, &onVideoReward, &onVideoClosed, &onVideoFailed);
    bridge->createUnionVideo(settings::kAdsRewardedVideoUnit);
    bridge->showYNDialog(u8"ボーナス", u8"Watch a short video to double the speed of every chat? 😀", u8"はい",
                         u8"いいえ");
    engine::Log::write("HostCheck: yes/no dialog asked.");
}

void HostSelfCheck::onClickYes() {
    engine::Log::write("HostCheck: answer yes.");
    answeredYes_ = true;
    showVideoWhenReady();
}

void HostSelfCheck::onClickNo() {
    engine::Log::write("HostCheck: answer no.");
    // The yes flag stays false, so a video that becomes ready later is not shown.
    finish(Result::Failed, "the dialog was answered no");
}

void HostSelfCheck::showVideoWhenReady() {
    // If yes comes before the video is ready, nothing is shown now and the ready event calls this
    // again; if the video is ready first, the yes answer shows it.
    if (!answeredYes_ || started_) return;
    if (CommonFunction::getInstance()->isUnionVideoReady()) CommonFunction::getInstance()->showUnionVideo();
}

void HostSelfCheck::finish(Result result, const char* why) {
    // The first outcome stands: when a failure is followed by a close, the second call changes
    // nothing. Only start() sets the result back to Running.
    if (result_ != Result::Running) return;
    result_ = result;
    DialogManager::getInstance()->setDialogListener(nullptr);
    engine::Log::print("HostCheck: %s (%s).", result == Result::Passed ? "passed" : "failed", why);
}

void HostSelfCheck::onVideoReady() {
    engine::Log::write("HostCheck: video ready.");
    instance().showVideoWhenReady();
}

void HostSelfCheck::onVideoStarted() {
    engine::Log::write("HostCheck: video started.");
    instance().started_ = true;
}

void HostSelfCheck::onVideoReward() {
    engine::Log::write("HostCheck: video reward.");
    instance().rewarded_ = true;
}

void HostSelfCheck::onVideoClosed() {
    engine::Log::write("HostCheck: video closed.");
    HostSelfCheck& check = instance();
    // The reward must arrive before the close; a video that started and closed without it fails
    // the check.
    if (check.started_ && check.rewarded_) {
        check.finish(Result::Passed, "dialog answered, video played to its reward and closed");
    } else {
        check.finish(Result::Failed, "the video closed without its reward");
    }
}

void HostSelfCheck::onVideoFailed() {
    engine::Log::write("HostCheck: video failed.");
    instance().finish(Result::Failed, "the video failed");
}

}  // namespace host
