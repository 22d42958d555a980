// Documents and replies nested far deeper than any real one (a damaged or hostile file, a
// tampered cloud save) must be refused at the parse with one line naming the input, on the
// 1 MiB stack of the host's main thread, and leave nothing deep behind for a later walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameEngine/BoundedJsonParser.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/PLUME.h"
#include "GameEngine/ServicesKit.h"
#include "SmallStackThread.h"
#include "TestEnvironment.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/net/HttpRequest.h"

namespace {

// Gives depth opening brackets, with their closing ones on request: nested(2, true) is "[[]]".
// Left open, the text is also incomplete, but a parser meets the depth limit long before it
// reaches the end.
std::string nested(size_t depth, bool closed) {
    std::string text(depth, '[');
    if (closed) text.append(depth, ']');
    return text;
}

// The three singletons keep what they parsed, so they are reset on both sides of each test, and
// before the base class takes its environment down.
class DeepDocumentTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataManager::resetForTests();
        LocaleManager::resetForTests();
        PLUME::resetForTests();
    }
    void TearDown() override {
        PLUME::resetForTests();
        LocaleManager::resetForTests();
        DataManager::resetForTests();
        EngineTest::TearDown();
    }
};

// An object counts as a level just like an array: one object around limit - 1 arrays is exactly at
// the limit and passes. A plain syntax error or an empty text fails without tooDeep, so callers
// can tell the two kinds of failure apart.
TEST(BoundedJsonParserTest, KeepsDocumentsUpToTheLimitAndRefusesDeeperOnes) {
    const unsigned limit = BoundedJsonParser::kMaxDepth;
    struct Case {
        std::string text;
        bool ok;
        bool tooDeep;
    };
    const Case cases[] = {
        {nested(limit, true), true, false},
        {R"({"a":)" + nested(limit - 1, true) + "}", true, false},
        {nested(limit + 1, true), false, true},
        {nested(100000, false), false, true},
        {R"({"a":[1,2,}])", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        // A new rapidjson document is already null. Starting from an object makes the IsNull check
        // below prove that a failed parse cleared it.
        document.SetObject();
        const BoundedJsonParser::Result result = BoundedJsonParser::parse(document, c.text);
        // Some texts are 100000 characters long, so only the start goes into the trace.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.tooDeep, c.tooDeep);
        EXPECT_EQ(result.reason.empty(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(document.IsNull());
        }
    }
    rapidjson::Document document;
    const auto deep = BoundedJsonParser::parse(document, nested(limit + 1, true));
    // Offsets count from 0, so the 257th bracket, the first one too deep, stands at 256.
    EXPECT_EQ(deep.offset, limit) << "the error points at the bracket that went too deep";
    EXPECT_EQ(deep.where(), "at offset 256: nested deeper than 256 levels");
}

// Each case feeds the same text through one way into the game and names the log line it must
// leave. The feeds also check that the owner of the data stays usable afterwards.
TEST_F(DeepDocumentTest, EveryOutsideInputRefusesDeepNestingOnTheHostStack) {
    struct Case {
        const char* input;
        std::function<void(const std::string&)> feed;
        const char* line;
    };
    const Case cases[] = {
        {"language document",
         [this](const std::string& text) {
             engine::FileSystem::writeFile(writableDir() + "localized_ja.json", text);
             engine::FileSystem::setResourceRoot(writableDir());
             setenv("LC_ALL", "ja_JP.UTF-8", 1);
             // The manager reads its document when it is created, so the reset must follow the new
             // file, resource root and language. Getting the key back as the text shows that
             // nothing was loaded.
             LocaleManager::resetForTests();
             EXPECT_EQ(LocaleManager::getInstance()->getString("TEXT_OK", ""), "TEXT_OK");
         },
         "LocaleManager: document parsing error. localized_ja.json at offset 256: nested deeper than 256 levels"},
        {"cloud data",
         [](const std::string& text) {
             DataManager& data = *DataManager::getInstance();
             // A good document goes in first, so the test can see that the refused one does not
             // replace it.
             data.onLoadGameData(R"({"kept":"1"})");
             data.onLoadGameData(text);
             ASSERT_TRUE(data.cloudDocument().IsObject());
             EXPECT_TRUE(data.cloudDocument().HasMember("kept"));
             data.setStorageMode(StorageMode::Cloud);
             data.saveData("after", 1, true);  // the cloud writer walks what was kept
         },
         "Game: Cloud saved data parse error. at offset 256: nested deeper than 256 levels"},
        {"registration reply",
         [](const std::string& text) {
             engine::HttpResponse response;
             // The reply is a success in every other respect, which leaves the body as the only
             // reason to refuse it.
             response.succeeded = true;
             response.statusCode = 200;
             response.body = text;
             response.tag = PLUME::kTag;
             PLUME::getInstance()->onHttpRequestCompleted(nullptr, &response);
             EXPECT_FALSE(PLUME::getInstance()->isRegistered());
         },
         "PLUME: onHttpRequestCompleted parse json object failed."},
    };
    for (const Case& c : cases) {
        // The second text is balanced and has an object at its root, so its depth is the only
        // thing wrong with it.
        for (const std::string& text : {nested(100000, false), "{\"a\":" + nested(50000, true) + "}"}) {
            SCOPED_TRACE(std::string(c.input) + " " + text.substr(0, 8));
            // Without this, a line left by the previous text could satisfy the check.
            clearLog();
            ASSERT_TRUE(vntest::runOnSmallStack([&] { c.feed(text); }));
            // The error points at the first bracket past the limit.
            std::string expected = c.line;
            const size_t at = expected.find("at offset 256");
            // The object takes one level and its opening {"a": takes 5 characters. The 255
            // brackets still allowed fill offsets 5 to 259, so the first refused one is at 260.
            // The 13 is the length of "at offset 256"; the registration line has no offset and
            // stays as it is.
            if (at != std::string::npos && text[0] == '{') expected.replace(at, 13, "at offset 260");
            EXPECT_TRUE(logged(expected)) << "missing: " << expected;
        }
    }
}

}  // namespace
