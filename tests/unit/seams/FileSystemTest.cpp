/*
 * Checks that a resource name is looked up in the root and then in the added search paths, in the
 * order in which they were added.
 */
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "engine/FileSystem.h"

using engine::FileSystem;

class FileSystemTest : public vntest::EngineTest {};

TEST_F(FileSystemTest, LooksInTheRootThenInAppendedSearchPathsInOrder) {
    // File names are appended directly below, so the path has to end in a slash.
    const std::string root = vntest::makeTempDir();
    ASSERT_TRUE(FileSystem::writeFile(root + "top.txt", "root"));
    ::mkdir((root + "first").c_str(), 0755);
    ::mkdir((root + "second").c_str(), 0755);
    ASSERT_TRUE(FileSystem::writeFile(root + "first/a.txt", "first"));
    ASSERT_TRUE(FileSystem::writeFile(root + "second/a.txt", "second"));
    ASSERT_TRUE(FileSystem::writeFile(root + "second/b.txt", "only second"));
    FileSystem::setResourceRoot(root);
    FileSystem::addSearchPath("first");
    FileSystem::addSearchPath("second");

    EXPECT_EQ(FileSystem::readString("top.txt"), "root");
    // Both folders hold a.txt, and the path added first wins.
    EXPECT_EQ(FileSystem::readString("a.txt"), "first");
    EXPECT_EQ(FileSystem::readString("b.txt"), "only second");
    EXPECT_FALSE(FileSystem::exists("nothing.txt"));
    std::string out = "stale";
    // A failed read must empty the output, so stale content cannot pass for file data.
    EXPECT_FALSE(FileSystem::readFile("nothing.txt", out));
    EXPECT_TRUE(out.empty());
    // An empty name resolves to nothing, not to the root folder.
    EXPECT_EQ(FileSystem::fullPathFor(""), "");
}
