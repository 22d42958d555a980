/*
 * Reduces a PNG capture to a signature and either compares it with the stored text file or, in
 * accepting mode, overwrites that file. captureAndCompare takes the picture first and passes its
 * path on; the verdict reaches the test through gtest failures, not through the return value.
 */
#include "CaptureReference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CaptureSignature.h"
#include "engine/testing/EngineTesting.h"

namespace vntest {
namespace {

bool accepting() {
    const char* value = std::getenv("VN_ACCEPT_CAPTURES");
    return value && std::string(value) == "1";
}

std::string referencePath(const std::string& name) { return std::string(VN_SOURCE_DIR) + "/tests/references/" + name + ".sig"; }

}  // namespace

void expectMatchesReference(const std::string& name, const std::string& pngPath) {
    const auto actual = CaptureSignature::ofPng(pngPath);
    // ASSERT_TRUE returns from this function only, so captureAndCompare still hands back the path
    // of an unreadable capture.
    ASSERT_TRUE(actual) << "capture " << pngPath << " cannot be read";
    const std::string reference = referencePath(name);
    if (accepting()) {
        // The name may contain folders, and an ofstream does not create them.
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        std::ofstream(reference) << actual->toText();
        return;
    }
    std::ifstream in(reference);
    std::stringstream text;
    text << in.rdbuf();
    // A file that did not open and one that does not parse both end up as nothing, and so in the
    // same failure.
    const auto reviewed = in ? CaptureSignature::fromText(text.str()) : std::nullopt;
    if (!reviewed) {
        ADD_FAILURE() << "capture " << name << " has no reviewed reference (" << reference << "): look at " << pngPath
                      << ", then scripts/accept-captures";
        return;
    }
    const std::string difference = reviewed->differenceFrom(*actual);
    EXPECT_EQ(difference, "") << "capture " << name << " differs from its reviewed reference: look at " << pngPath
                              << "; if the change is intended, scripts/accept-captures";
}

std::string captureAndCompare(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(VN_BUILD_DIR) / "captures" / (name + ".png");
    std::filesystem::create_directories(path.parent_path());
    if (!engine::testing::capture(path.string())) return std::string();
    expectMatchesReference(name, path.string());
    return path.string();
}

}  // namespace vntest
