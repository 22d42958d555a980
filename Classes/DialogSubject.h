#pragma once

/// What a yes/no dialog is about, recorded when the dialog is shown (ScreenDialogs::ask).
/// The answer arrives later, and the main layer carries it out half a second after that; by
/// then the player may have closed the chat or the card, or opened another character. The
/// answer is therefore carried out by its recorded subject, never by what is on screen.
struct DialogSubject {
    enum class Kind {
        None,             ///< no dialog asked, or its answer was already taken
        MainVideoOffer,   ///< the talk list's video box: a yes plays the video for double speed
        ChatVideoOffer,   ///< the chat's video prompt: a yes plays the video for `character`'s +30
        ChatEnding,       ///< the chat's end dialog for `character`: bad retries, good opens the gift
        ProfileQuestion,  ///< the profile card's switch or restart question for `retryTarget`
        RewardNotice,     ///< the notice after a payout: a yes does nothing
    };

    Kind kind = Kind::None;
    /// Chat subjects: the character index 0..12 the chat showed when the dialog was asked.
    int character = -1;
    /// Profile question: the argument for GameDataManager::switchOrRetry.
    int retryTarget = 0;

    static DialogSubject mainVideoOffer() { return {Kind::MainVideoOffer, -1, 0}; }
    static DialogSubject chatVideoOffer(int character) { return {Kind::ChatVideoOffer, character, 0}; }
    static DialogSubject chatEnding(int character) { return {Kind::ChatEnding, character, 0}; }
    static DialogSubject profileQuestion(int retryTarget) { return {Kind::ProfileQuestion, -1, retryTarget}; }
    static DialogSubject rewardNotice() { return {Kind::RewardNotice, -1, 0}; }

    bool isVideoOffer() const { return kind == Kind::MainVideoOffer || kind == Kind::ChatVideoOffer; }
    bool operator==(const DialogSubject& other) const {
        return kind == other.kind && character == other.character && retryTarget == other.retryTarget;
    }
    bool operator!=(const DialogSubject& other) const { return !(*this == other); }
};
