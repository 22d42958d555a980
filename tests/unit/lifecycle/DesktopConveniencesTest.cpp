/*
 * Checks a lock that keeps a second copy of the game off the same saved game, and a back key that
 * asks to leave when no screen takes it. The lock is tried from this process and from forked
 * children, which report through their exit status or a pipe. A key goes to the scene's nodes
 * first; the application's handler, and through it the leave action, gets it when none of them
 * took it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "App/GameApplication.h"
#include "SingleInstanceLock.h"
#include "TestEnvironment.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/testing/EngineTesting.h"

namespace {

using host::SingleInstanceLock;
using Outcome = SingleInstanceLock::Outcome;

// What another process sees when it tries the lock in `folder`: its outcome as exit status.
int outcomeInChild(const std::string& folder) {
    const pid_t child = fork();
    if (child == 0) {
        SingleInstanceLock lock;
        // _exit ends the child at once, without running the test program's exit handlers or
        // flushing output buffers copied by the fork, which could print twice.
        _exit(static_cast<int>(lock.acquire(folder)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An exit status keeps eight bits, so the outcomes must fit in 0 to 255. A child ended by a
    // signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SingleInstanceLockTest : public vntest::EngineTest {};

TEST_F(SingleInstanceLockTest, ASecondGameOnTheSameSavedGameFindsItTakenUntilTheFirstEnds) {
    const std::string folder = writableDir();
    SingleInstanceLock first;
    ASSERT_EQ(first.acquire(folder), Outcome::Held);
    EXPECT_EQ(first.acquire(folder), Outcome::Held) << "taking it again in the same game";
    EXPECT_EQ(outcomeInChild(folder), static_cast<int>(Outcome::HeldElsewhere));
    // The lock belongs to the object, not to the process: first may take it again, but a second
    // object in the same game is refused as another process is.
    SingleInstanceLock secondInThisProcess;
    EXPECT_EQ(secondInThisProcess.acquire(folder), Outcome::HeldElsewhere);

    // Another saved game (./play --fresh) is another lock.
    const std::string other = vntest::makeTempDir();
    EXPECT_EQ(outcomeInChild(other), static_cast<int>(Outcome::Held));

    first.release();
    EXPECT_EQ(outcomeInChild(folder), static_cast<int>(Outcome::Held));
}

TEST_F(SingleInstanceLockTest, AKilledGameLeavesNoStaleLock) {
    const std::string folder = writableDir();
    // The pipe makes the parent wait until the child has tried the lock; without it the checks
    // below could run too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        SingleInstanceLock lock;
        const char held = lock.acquire(folder) == Outcome::Held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(3);
        pause();  // killed below
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(held, 'y');
    EXPECT_EQ(outcomeInChild(folder), static_cast<int>(Outcome::HeldElsewhere));
    // Killed without any clean-up: the lock goes with the process.
    kill(holder, SIGKILL);
    // kill only sends the signal. Waiting makes sure the child has ended, and its lock with it,
    // before the next attempt.
    waitpid(holder, nullptr, 0);
    SingleInstanceLock next;
    EXPECT_EQ(next.acquire(folder), Outcome::Held);
}

TEST_F(SingleInstanceLockTest, AFolderWhereNoLockCanBeMadeLetsTheGamePlayOnAndSaysWhy) {
    // A "folder" that is a plain file: no lock file can be made in it, whoever runs.
    const std::string blocker = writableDir() + "not-a-folder";
    FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    SingleInstanceLock lock;
    // Unavailable is kept apart from HeldElsewhere, so a caller can tell a lock that cannot be
    // made from a game already running.
    EXPECT_EQ(lock.acquire(blocker + "/"), Outcome::Unavailable);
    EXPECT_FALSE(lock.isHeld());
    EXPECT_TRUE(loggedContaining("DesktopHost: cannot make the lock file " + blocker + "/"));
}

TEST_F(SingleInstanceLockTest, TheSecondGameSaysInOneLineThatTheGameIsAlreadyRunning) {
    SingleInstanceLock::reportAlreadyRunning("/home/p/.local/share/velvetnote/", false);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLines()[0],
              "DesktopHost: Velvetnote is already running on the saved game in /home/p/.local/share/velvetnote/; "
              "switch to its window. This second copy closes without starting.");
}

// Back keys nobody took: the launch's unhandled-key handler steps the game aside.
class BackKeyTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        vntest::EngineTest::SetUp();
        engine::Director& director = engine::Director::instance();
        director.resetForTests();
        ASSERT_TRUE(director.useOffscreenView(64, 96));
        director.setUnhandledKeyHandler(&GameApplication::onUnhandledKey);
        GameApplication::setLeaveAction([this] { ++leaves; });
        scene = engine::Scene::create();
        director.runWithScene(scene);
        engine::testing::runFrames(1);
    }
    void TearDown() override {
        // The leave action holds a pointer to this fixture, so it is dropped before the fixture is
        // destroyed.
        GameApplication::setLeaveAction(nullptr);
        engine::Director::instance().setUnhandledKeyHandler(nullptr);
        engine::Director::instance().resetForTests();
        vntest::EngineTest::TearDown();
    }
    int leaves = 0;
    std::shared_ptr<engine::Scene> scene;
};

TEST_F(BackKeyTest, OnlyABackKeyThatNoScreenTookAsksToLeave) {
    const struct {
        engine::Key key;
        bool screenTakesIt;
        int leaves;
    } cases[] = {
        {engine::Key::Escape, false, 1}, {engine::Key::Back, false, 1},  {engine::Key::Escape, true, 0},
        {engine::Key::Enter, false, 0},  {engine::Key::Other, false, 0}, {engine::Key::Left, false, 0},
    };
    for (const auto& c : cases) {
        leaves = 0;
        auto pane = engine::Node::create();
        // Returning true takes the key. With Escape and screenTakesIt set, the press ends here and
        // leaves stays 0; with it unset, the press goes on and leaves becomes 1.
        pane->setKeyHandler([&](engine::Key key) { return c.screenTakesIt && key == c.key; });
        scene->addChild(pane);
        engine::testing::pressKey(c.key);
        EXPECT_EQ(leaves, c.leaves) << static_cast<int>(c.key) << (c.screenTakesIt ? " taken by the screen" : "");
        // A pane left in the scene would go on answering keys through a reference to a case that
        // is over.
        pane->removeFromParent();
    }
}

}  // namespace
