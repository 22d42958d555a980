#pragma once

/// Receives the player's answer to the host's yes/no dialog (through DialogManager).
class DialogListener {
public:
    virtual ~DialogListener() = default;
    virtual void onClickYes() = 0;
    virtual void onClickNo() = 0;
};
