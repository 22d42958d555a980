// Editors save documents with a UTF-8 byte-order mark; every JSON and XML document the game
// reads accepts one at its start (a language document with one was once refused whole, and
// every screen then showed raw keys).
#include <gtest/gtest.h>

#include <string>

#include "GameEngine/BoundedJsonParser.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleDocument.h"
#include "GameEngine/TrillionRes.h"
#include "TestEnvironment.h"
#include "engine/FileSystem.h"

namespace {

const std::string kMark = "\xEF\xBB\xBF";

class ByteOrderMarkTest : public vntest::EngineTest {};

TEST_F(ByteOrderMarkTest, EveryDocumentReadAcceptsAMarkAtItsStart) {
    LocaleDocument language;
    ASSERT_TRUE(language.parse(kMark + R"({"TEXT_OK": "OK", "F_Q": [["a"]]})").ok);
    ASSERT_NE(language.find("TEXT_OK"), nullptr);
    EXPECT_STREQ(language.find("TEXT_OK")->GetString(), "OK");

    // Cloud data and the service replies go through the same parser.
    DataManager::getInstance()->onLoadGameData(kMark + R"({"answered_M_0": "3"})");
    EXPECT_TRUE(DataManager::getInstance()->cloudDocument().IsObject());
    rapidjson::Document reply;
    EXPECT_TRUE(BoundedJsonParser::parse(reply, kMark + R"({"USERID": 12})").ok);

    // Only at the start: a mark inside a document is still an error, reported at its offset
    // in the text as read.
    const BoundedJsonParser::Result inside = BoundedJsonParser::parse(reply, kMark + "[1, " + kMark + "2]");
    EXPECT_FALSE(inside.ok);
    EXPECT_EQ(inside.offset, 7u);

    const std::string xml =
        engine::FileSystem::readString(std::string(VN_RESOURCE_DIR) + "/" + TrillionRes::kFile);
    ASSERT_FALSE(xml.empty());
    TrillionRes configuration;
    EXPECT_TRUE(configuration.loadText(kMark + xml));
}

}  // namespace
