#pragma once
#include "DialogListener.h"

namespace host {

/// The desktop host's self-check (the launcher's --host-check): from the game's side of the
/// bridge it asks a yes/no question through the dialog dispatcher and, on "yes", shows a
/// rewarded video, following every answer and video event back through the natives. It
/// takes over the dialog listener and the video callbacks while it runs. Main thread only.
class HostSelfCheck : public DialogListener {
public:
    enum class Result { Running, Passed, Failed };

    static HostSelfCheck& instance();

    void start();
    Result result() const { return result_; }

    void onClickYes() override;
    void onClickNo() override;

private:
    HostSelfCheck() = default;
    void showVideoWhenReady();
    void finish(Result result, const char* why);

    static void onVideoReady();
    static void onVideoStarted();
    static void onVideoReward();
    static void onVideoClosed();
    static void onVideoFailed();

    Result result_ = Result::Running;
    bool answeredYes_ = false;
    bool started_ = false;
    bool rewarded_ = false;
};

}  // namespace host
