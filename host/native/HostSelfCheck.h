#pragma once
#include <string>

namespace host {

/// The desktop host's self-check (the launcher's --host-check): from the game's side of the
/// bridge it asks a yes/no question and, on "yes", shows a rewarded video, then watches the
/// host's answers and video events come back through the natives. It only watches (through
/// the bridge's native observer), so the game's own dialog listener and ad callbacks still
/// receive everything. Main thread only.
class HostSelfCheck {
public:
    enum class Result { Running, Passed, Failed };

    static HostSelfCheck& instance();

    void start();
    Result result() const { return result_; }

private:
    HostSelfCheck() = default;
    void onNative(const std::string& native);
    void showVideoWhenReady();
    void finish(Result result, const char* why);

    Result result_ = Result::Running;
    bool answeredYes_ = false;
    bool started_ = false;
    bool rewarded_ = false;
};

}  // namespace host
