/*
 * Builds and removes the environment shared by the first-run scene tests, and gives them lookups
 * into the running scene and the language documents. SetUp lets the base fixture prepare first,
 * then puts in the recording host, the artwork path and the default frame.
 */
#include "FirstRunTestSupport.h"

#include <rapidjson/document.h>

#include "GameFrame.h"
#include "ProcessState.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"

namespace vntest {

namespace {
// Tests the node itself before its children, so a parent wins over a descendant with the same
// image. `node` must not be null.
engine::Button* buttonUnder(engine::Node* node, const std::string& image) {
    if (auto* button = dynamic_cast<engine::Button*>(node))
        if (button->normalImageName() == image) return button;
    for (const auto& child : node->children())
        if (engine::Button* found = buttonUnder(child.get(), image)) return found;
    return nullptr;
}

}  // namespace

void FirstRunTest::SetUp() {
    EngineTest::SetUp();
    Host::setInstance(&host);
    engine::FileSystem::addSearchPath("artworks");
    useFrame(640, 960);
}

void FirstRunTest::useFrame(int width, int height) { ASSERT_TRUE(useGameFrame(width, height)); }

// The vntest:: qualifier is needed: the bare name would find this member and recurse without end.
void FirstRunTest::resetGameSingletons() { vntest::resetGameSingletons(); }

void FirstRunTest::TearDown() { EngineTest::TearDown(); }

std::string FirstRunTest::documentText(const std::string& file, const std::string& key) {
    rapidjson::Document doc;
    const std::string text = engine::FileSystem::readString(file);
    doc.Parse(text.c_str(), text.size());
    // The order matters: HasMember needs an object, and operator[] needs a member that exists.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember(key.c_str()) || !doc[key.c_str()].IsString())
        return std::string();
    return doc[key.c_str()].GetString();
}

engine::Button* FirstRunTest::findButton(const std::string& image) {
    engine::Node* scene = engine::Director::instance().runningScene();
    return scene ? buttonUnder(scene, image) : nullptr;
}

void FirstRunTest::runFor(float seconds) { engine::testing::runFor(seconds); }

}  // namespace vntest
