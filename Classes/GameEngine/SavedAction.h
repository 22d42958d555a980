#pragma once

/// One player action (an answer, an automatic answer, an entry's end, a reward, a restart,
/// a route switch): the saves made while it lives are committed in one transaction when the
/// outermost action ends, so a crash keeps the whole action on disk or none of it. Every
/// save is still made at once, in memory; loads see it. Actions nest. Main thread only.
class SavedAction {
public:
    SavedAction();
    ~SavedAction();
    SavedAction(const SavedAction&) = delete;
    SavedAction& operator=(const SavedAction&) = delete;
};
