// Saving that fails from the launch (a full disk, a read-only store) fails while no scene
// exists yet, and the first-run scene saves nothing until its form is confirmed; the player
// still hears of it, once, as soon as that scene shows.
#include <gtest/gtest.h>

#include <string>

#include "FirstRunTestSupport.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "Opening/OpeningScene.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/testing/EngineTesting.h"

namespace {

namespace et = engine::testing;

class SaveFailureNoticeTest : public vntest::FirstRunTest {};

TEST_F(SaveFailureNoticeTest, AStoreThatFailsFromLaunchIsToldOnceWhenTheFirstSceneShows) {
    engine::FileSystem::writeFile(writableDir() + "plain-file", "not a folder");
    engine::KeyValueStore::closeShared();
    engine::FileSystem::setWritableDir(writableDir() + "plain-file/");
    ASSERT_FALSE(engine::KeyValueStore::shared().isOpen());
    DataManager& data = *DataManager::getInstance();
    for (int i = 0; i < 7; ++i) data.saveData("KEY_ADS_CROSSPROMOTION_LC", i, true);  // the launch's saves
    const std::string title = LocaleManager::getInstance()->getString("TEXT_SAVE_FAILED_TITLE", "");
    clearLog();

    engine::Director::instance().runWithScene(OpeningScene::scene());
    et::runFrames(30);
    int shown = 0;
    for (const auto& line : logLines()) shown += line.rfind("MessageBox: " + title, 0) == 0;
    EXPECT_EQ(shown, 1);
    EXPECT_NE(et::findByText(title), nullptr);

    engine::KeyValueStore::closeShared();
    engine::FileSystem::setWritableDir(writableDir());
}

}  // namespace
