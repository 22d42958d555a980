/*
 * Checks which addresses UrlOpener::open hands to its handler. The fixture installs a handler that
 * keeps what it receives in `opened` and reports success, and the tests compare that list, the
 * result of open() and the log line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestEnvironment.h"
#include "engine/net/UrlOpener.h"

namespace {

using engine::UrlOpener;

class UrlOpenerTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The lambda captures the fixture, so it must not be called once this test object is gone.
        UrlOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(UrlOpenerTest, OpensWebAndMailAddressesAndLogsThem) {
    const std::string addresses[] = {
        "https://example.org/store/apps/details?id=com.example.app",
        "http://example.org/",
        "HTTPS://EXAMPLE.ORG/page",
        "mailto:support@example.org?subject=Hello",
    };
    for (const auto& url : addresses) {
        EXPECT_TRUE(UrlOpener::open(url)) << url;
        EXPECT_TRUE(logged("UrlOpener: open " + url)) << url;
    }
    // Comparing whole vectors also pins the order, and that each address arrived once and
    // unaltered, upper-case scheme included.
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(addresses), std::end(addresses)));
}

TEST_F(UrlOpenerTest, RefusesEverythingElse) {
    const std::string refused[] = {
        "", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "example.org",
        "https:/example.org", "https://", "mailto:", "https://example.org/\nrm -rf", "ftp://example.org/",
    };
    for (const auto& url : refused) {
        EXPECT_FALSE(UrlOpener::open(url)) << url;
        EXPECT_TRUE(logged("UrlOpener: refused to open " + url)) << url;
    }
    // A false result alone would not show that the handler was left uncalled.
    EXPECT_TRUE(opened.empty());
}

}  // namespace
