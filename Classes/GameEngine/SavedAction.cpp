#include "GameEngine/SavedAction.h"

#include "GameEngine/DataManager.h"

SavedAction::SavedAction() { DataManager::getInstance()->beginAction(); }

SavedAction::~SavedAction() { DataManager::getInstance()->endAction(); }
