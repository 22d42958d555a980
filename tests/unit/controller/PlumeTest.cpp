/*
 * Runs the registration service object against a loopback HTTP server and checks the posted form,
 * the stored device id, the log lines and the flags that a reply leaves behind. SetUp points the
 * service at the fixture's own server. A test sets the reply, calls registerOnce, and then reads
 * the received requests, the shared key-value store and the log. A later run of the game is
 * imitated by closing the shared store and resetting the service object, so the id has to come
 * back from the store and not from memory.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include <cstdlib>
#include <string>

#include "BuildSettings.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/PLUME.h"
#include "LoopbackServer.h"
#include "MainThreadPump.h"
#include "TestEnvironment.h"
#include "TestHost.h"
#include "engine/Base64.h"
#include "engine/KeyValueStore.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace {

class PlumeTest : public vntest::EngineTest {
protected:
    // The server is a member and already exists when SetUp runs, so its URL can be asked for here.
    // The endpoint must be in place before a test calls logIn.
    void SetUp() override {
        EngineTest::SetUp();
        Host::setInstance(&host);
        PLUME::setEndpointForTests(server.url("/plume/post/post_android.php"));
        // The environment belongs to the whole process and one test below changes the locale, so
        // it is set again for each test. The last argument makes setenv overwrite an existing
        // value.
        setenv("LC_ALL", "en_US.UTF-8", 1);
    }
    // One registration run: logIn and wait for its reply to be handled.
    void registerOnce() {
        PLUME::getInstance()->logIn();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(vntest::pumpUntil([] { return !PLUME::getInstance()->isInFlight(); }));
    }
    // Gives 0 when no id is stored, which is how the tests recognise an untouched store.
    static int deviceId() { return engine::KeyValueStore::shared().getInt(PLUME::kDeviceIdKey, 0); }

    vntest::TestHost host;
    vntest::LoopbackServer server;
};

TEST_F(PlumeTest, FreshInstallPostsTheFormAndKeepsTheIdForTheNextRun) {
    server.setReply(200, R"({"USERID":123})");
    registerOnce();
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // There is no id field, because nothing is stored yet. The space in the host's model name
    // "Pixel 8" arrives as a plus sign.
    const std::string fresh = "pn=com.lanternfish.velvetnote&pv=1.0.3&ov=14&lang=en&model=Pixel+8&json=1";
    EXPECT_EQ(requests[0].body, fresh);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(requests[0].head.rfind("POST /plume/post/post_android.php HTTP/1.1\r\n", 0), 0u);
    EXPECT_TRUE(logged("PLUME: logIn post data " + fresh));

    // The header carries user name and password joined by a colon.
    const std::string header = requests[0].header("Authorization");
    ASSERT_EQ(header.rfind("Basic ", 0), 0u) << header;
    std::string credentials;
    // The first six characters are "Basic " with its space; the rest is the Base64 text.
    ASSERT_TRUE(engine::Base64::decode(header.substr(6), credentials));
    EXPECT_EQ(credentials, std::string(settings::kPlumeUser) + ":" + settings::kPlumePassword);
    for (const auto& line : logLines()) EXPECT_EQ(line.find(settings::kPlumePassword), std::string::npos) << line;

    EXPECT_TRUE(logged("PLUME: onHttpRequestCompleted login success!"));
    EXPECT_TRUE(logged("PLUME: onHttpRequestCompleted status code: 200, tag = PLUME"));
    EXPECT_TRUE(logged("PLUME: onHttpRequestCompleted json string: {\"USERID\":123} (14 bytes)"));
    EXPECT_EQ(deviceId(), 123);
    EXPECT_TRUE(PLUME::getInstance()->isRegistered());
    EXPECT_FALSE(AdsManager::getInstance()->hasDialogAds());

    // The next run (store reopened, new service object) sends the identifier.
    engine::KeyValueStore::closeShared();
    PLUME::resetForTests();
    registerOnce();
    requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The server keeps both requests, so the second run is at index 1. Its form is the same with
    // the stored id appended at the end.
    EXPECT_EQ(requests[1].body, fresh + "&id=123");
}

TEST_F(PlumeTest, RepliesAndWhatTheyLeaveBehind) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        int deviceIdAfter;  // stored 77 before
        bool registered, dialogAds;
        // A null pointer means that the case expects no particular log line.
        const char* line;
    };
    // Registration and the id are judged separately: a 200 reply holding a JSON object registers
    // the run even if its USERID is unusable, and the old 77 then stays. For example,
    // 9223372036854775807 is a valid JSON number but too large for a 32-bit id. The "DIALOGAD
    // false" case shows that the flag turns on although the value is false.
    const Case cases[] = {
        {"new id", 200, R"({"USERID":9001})", 9001, true, false, nullptr},
        {"no USERID", 200, R"({"OTHER":1})", 77, true, false, nullptr},
        {"DIALOGAD false", 200, R"({"USERID":5,"DIALOGAD":false})", 5, true, true, nullptr},
        {"USERID not an integer", 200, R"({"USERID":"12"})", 77, true, false, nullptr},
        {"USERID zero", 200, R"({"USERID":0})", 77, true, false,
         "PLUME: onHttpRequestCompleted USERID is not a positive number, device_id kept."},
        {"USERID negative", 200, R"({"USERID":-5})", 77, true, false, nullptr},
        {"USERID beyond 32 bits", 200, R"({"USERID":9223372036854775807})", 77, true, false, nullptr},
        {"USERID a fraction", 200, R"({"USERID":12.5})", 77, true, false, nullptr},
        {"status 500", 500, R"({"USERID":1})", 77, false, false,
         "PLUME: onHttpRequestCompleted response failed, error buffer: HTTP status 500"},
        {"not JSON", 200, "<html>busy</html>", 77, false, false, "PLUME: onHttpRequestCompleted parse json object failed."},
        {"truncated", 200, R"({"USERID":12)", 77, false, false, "PLUME: onHttpRequestCompleted parse json object failed."},
        {"array", 200, "[1,2]", 77, false, false, "PLUME: onHttpRequestCompleted parse json is not an object."},
    };
    // A megabyte of reply: refused by the client, and never written to the log whole.
    const std::string huge = R"({"USERID":42,"PAD":")" + std::string(1 << 20, 'x') + R"("})";
    // The case stores only a pointer into the string, so that string has to outlive the loop. Its
    // padding alone is 1048576 bytes, well over the limit of 65536.
    const Case hugeCase = {"a megabyte of reply", 200, huge.c_str(), 77, false, false,
                           "PLUME: onHttpRequestCompleted response failed, error buffer: the reply body is larger "
                           "than 65536 bytes"};
    // About 30000 bytes pass the client's limit, yet the log check in the loop still demands lines
    // under 1000 characters.
    const std::string longReply = R"({"USERID":8,"PAD":")" + std::string(30000, 'x') + R"("})";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back(hugeCase);
    all.push_back({"a long reply within the limit", 200, longReply.c_str(), 8, true, false, nullptr});
    for (const auto& c : all) {
        SCOPED_TRACE(c.name);
        // No reply in the table carries 77, so finding it afterwards proves that the old id was
        // kept and not written anew.
        engine::KeyValueStore::shared().setInt(PLUME::kDeviceIdKey, 77);
        ASSERT_TRUE(engine::KeyValueStore::shared().flush());
        // Both objects start afresh, since a registered service ignores further replies and the
        // dialog flag of one case would show in the next.
        PLUME::resetForTests();
        AdsManager::resetForTests();
        clearLog();
        server.setReply(c.status, c.body);
        registerOnce();
        EXPECT_TRUE(logged("PLUME: logIn post data pn=com.lanternfish.velvetnote&pv=1.0.3&ov=14&lang=en&model=Pixel+8"
                           "&json=1&id=77"));
        EXPECT_TRUE(logged("PLUME: onHttpRequestCompleted status code: " + std::to_string(c.status) + ", tag = PLUME"));
        if (c.line) {
            EXPECT_TRUE(logged(c.line));
        }
        // Only a reply with status 200 that the client took whole is called a login success.
        const bool taken = c.status == 200 && !loggedContaining("PLUME: onHttpRequestCompleted response failed");
        // Login success concerns the transfer, not the content. The "not JSON" case logs it
        // although the run stays unregistered, while the megabyte reply has status 200 and does
        // not.
        EXPECT_EQ(logged("PLUME: onHttpRequestCompleted login success!"), taken);
        for (const std::string& line : logLines()) EXPECT_LT(line.size(), 1000u) << line.substr(0, 80);
        engine::KeyValueStore::closeShared();  // what was flushed is what stays
        // Reading the id opens the store again, so the value comes from what was saved.
        EXPECT_EQ(deviceId(), c.deviceIdAfter);
        EXPECT_EQ(PLUME::getInstance()->isRegistered(), c.registered);
        EXPECT_EQ(AdsManager::getInstance()->hasDialogAds(), c.dialogAds);
    }
}

TEST_F(PlumeTest, SecondLogInWhilePendingSendsNothingAndLaterRepliesAreIgnored) {
    server.setReply(200, R"({"USERID":1})");
    PLUME::getInstance()->logIn();
    // Nothing has been pumped since the first call, so that request is still pending here.
    PLUME::getInstance()->logIn();
    ASSERT_TRUE(vntest::pumpUntil([] { return !PLUME::getInstance()->isInFlight(); }));
    // Pumping on after the first reply gives an unwanted second request time to reach the server
    // before they are counted.
    vntest::pumpFor(0.2);
    EXPECT_EQ(server.requests().size(), 1u);

    // A run that registered ignores further replies after their first line.
    clearLog();
    engine::HttpResponse late;
    late.statusCode = 200;
    late.body = R"({"USERID":2})";
    // With no request object there is no tag to print, hence the log line below that ends after
    // "tag = ".
    PLUME::getInstance()->onHttpRequestCompleted(nullptr, &late);
    // Comparing the whole log also proves that the reply body was neither printed nor parsed.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"PLUME: onHttpRequestCompleted status code: 200, tag = ",
                                                     "PLUME: onHttpRequestCompleted login success!"}));
    EXPECT_EQ(deviceId(), 1);

    PLUME::getInstance()->onHttpRequestCompleted(nullptr, nullptr);  // no reply object
    EXPECT_FALSE(PLUME::getInstance()->isInFlight());
}

TEST_F(PlumeTest, UnreachableServiceIsLoggedAndTheGameGoesOn) {
    // Nothing is expected to listen on port 1, so the connection fails and the status code stays
    // 0.
    PLUME::setEndpointForTests("http://127.0.0.1:1/plume");
    registerOnce();
    EXPECT_TRUE(logged("PLUME: onHttpRequestCompleted status code: 0, tag = PLUME"));
    // The text after the colon comes from the network layer and may differ, so only the fixed part
    // is checked.
    EXPECT_TRUE(loggedContaining("PLUME: onHttpRequestCompleted response failed, error buffer: "));
    EXPECT_FALSE(logged("PLUME: onHttpRequestCompleted login success!"));
    EXPECT_FALSE(PLUME::getInstance()->isRegistered());
    EXPECT_EQ(deviceId(), 0);
}

TEST_F(PlumeTest, FormValuesAreEncodedAndTheLanguageIsJaOnlyOnJapaneseDevices) {
    // Sent unencoded, this name would add a second field, id=999, to the form.
    host.packageName = "com.x&id=999";
    // The letter ü is two bytes in UTF-8, C3 and BC, and each byte is escaped by itself.
    host.modelName = "A=B C/ü";
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    server.setReply(200, "{}");
    registerOnce();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body, "pn=com.x%26id%3D999&pv=1.0.3&ov=14&lang=ja&model=A%3DB+C%2F%C3%BC&json=1");

    for (const char* locale : {"zh_TW.UTF-8", "fr_FR.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        setenv("LC_ALL", locale, 1);
        PLUME::resetForTests();
        // The server's list keeps growing over the loop, so each pass compares with the count
        // taken just before it.
        const size_t before = server.requests().size();
        registerOnce();
        ASSERT_EQ(server.requests().size(), before + 1);
        // The ampersands on both sides make sure that the whole field matches, not just the start
        // of a longer value.
        EXPECT_NE(server.requests().back().body.find("&lang=en&"), std::string::npos);
    }
}

}  // namespace
