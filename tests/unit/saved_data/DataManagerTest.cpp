/*
 * Exercises DataManager as a layer that turns typed values into text, enciphers them on request
 * and keeps them in the shared key-value store. Some tests save and load through DataManager
 * alone, while others read or plant raw strings in the store to pin the stored form and the
 * parsing of odd text. The fixture resets the singleton before and after each test, so no instance
 * carries over. A load falls back to the caller's default when the key is absent, but a stored
 * value that cannot be read gives a neutral value instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "BuildSettings.h"
#include "CommaDecimalLocale.h"
#include "GameEngine/DataEncryptor.h"
#include "GameEngine/DataManager.h"
#include "TestEnvironment.h"
#include "engine/KeyValueStore.h"

namespace {

class DataManagerTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The reset comes after the base set-up and before getInstance(), so the instance is built
        // inside the fresh environment. Its construction also writes the log line that the first
        // test looks for.
        DataManager::resetForTests();
        data = DataManager::getInstance();
    }
    void TearDown() override {
        DataManager::resetForTests();
        EngineTest::TearDown();
    }
    engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }
    // Goes round loadData() and deciphers the raw stored string, which shows the exact text that
    // was enciphered.
    std::string deciphered(const std::string& key) {
        return DataEncryptor::getInstance()->decrypt(store().getString(key), settings::kCipherKey);
    }

    DataManager* data = nullptr;
};

TEST_F(DataManagerTest, ConstructionLogsTheStoreFile) {
    EXPECT_TRUE(loggedContaining("DataManager: "));
    EXPECT_TRUE(loggedContaining(engine::KeyValueStore::kFileName));
    EXPECT_EQ(data->getStorageMode(), StorageMode::Local);
}

TEST_F(DataManagerTest, EveryTypeRoundTripsWithAndWithoutCipher) {
    for (bool encrypt : {true, false}) {
        data->saveData("s", std::string("日本語 text"), encrypt);
        data->saveData("empty", std::string(), encrypt);
        data->saveData("i", 7, encrypt);
        data->saveData("neg", -42, encrypt);
        data->saveData("max", INT_MAX, encrypt);
        data->saveData("min", INT_MIN, encrypt);
        data->saveData("f", 0.5f, encrypt);
        data->saveData("d", 0.1, encrypt);
        data->saveData("t", true, encrypt);
        data->saveData("b", false, encrypt);
        // A literal is a const char*, which C++ converts to bool more readily than to std::string.
        // This case fails if the text is taken for a bool.
        data->saveData("c", "literal", encrypt);

        EXPECT_EQ(data->loadData("s", std::string("x"), encrypt), "日本語 text");
        // A saved empty string counts as a value, so the default "x" must not appear, even when
        // the empty text was enciphered.
        EXPECT_EQ(data->loadData("empty", std::string("x"), encrypt), "");
        EXPECT_EQ(data->loadData("i", 0, encrypt), 7);
        EXPECT_EQ(data->loadData("neg", 0, encrypt), -42);
        EXPECT_EQ(data->loadData("max", 0, encrypt), INT_MAX);
        EXPECT_EQ(data->loadData("min", 0, encrypt), INT_MIN);
        EXPECT_EQ(data->loadData("f", 0.0f, encrypt), 0.5f);
        // Exact equality is meant: the text form of a double has to carry enough digits to give
        // back the same value.
        EXPECT_EQ(data->loadData("d", 0.0, encrypt), 0.1);
        EXPECT_TRUE(data->loadData("t", false, encrypt));
        EXPECT_FALSE(data->loadData("b", true, encrypt));
        EXPECT_EQ(data->loadData("c", "", encrypt), "literal");
    }
}

TEST_F(DataManagerTest, MissingKeysGiveTheirDefaults) {
    for (bool encrypt : {true, false}) {
        EXPECT_EQ(data->loadData("none", std::string("fallback"), encrypt), "fallback");
        EXPECT_EQ(data->loadData("none", "", encrypt), "");
        EXPECT_EQ(data->loadData("none", 0, encrypt), 0);
        EXPECT_EQ(data->loadData("none", -1, encrypt), -1);
        EXPECT_EQ(data->loadData("none", 123456, encrypt), 123456);
        // A float default takes on its text precision too: 3.14159274f comes back as 3.141593f, a
        // different float, although nothing was stored. The double default 0.1 comes back
        // unchanged.
        EXPECT_EQ(data->loadData("none", 3.14159274f, encrypt), 3.141593f);
        EXPECT_EQ(data->loadData("none", 0.1, encrypt), 0.1);
        EXPECT_TRUE(data->loadData("none", true, encrypt));
        EXPECT_FALSE(data->loadData("none", false, encrypt));
    }
    // Loading with a default must not write that default to the store.
    EXPECT_FALSE(store().has("none"));
}

TEST_F(DataManagerTest, ValuesAreStoredInTheirTextForms) {
    const struct {
        const char* key;
        std::string text;
    } cases[] = {{"int", "42"}, {"negative", "-7"}, {"float", "3.141593"}, {"half", "0.5"},
                 {"double", "0.1"}, {"third", "0.3333333333333333"}, {"true", "1"}, {"false", "0"}};
    data->saveData("int", 42, false);
    data->saveData("negative", -7, false);
    data->saveData("float", 3.14159274f, false);
    data->saveData("half", 0.5f, false);
    data->saveData("double", 0.1, false);
    // A double keeps far more digits than a float: one third is stored with 16 threes, while the
    // float above is cut to 3.141593.
    data->saveData("third", 1.0 / 3.0, false);
    data->saveData("true", true, false);
    data->saveData("false", false, false);
    for (const auto& c : cases) EXPECT_EQ(store().getString(c.key), c.text) << c.key;
    EXPECT_EQ(data->loadData("float", 0.0f, false), 3.141593f);
}

TEST_F(DataManagerTest, EncipheredValuesAreNotReadableInTheStore) {
    data->saveData("count", 7, true);
    const std::string stored = store().getString("count");
    EXPECT_NE(stored, "7");
    // This comparison needs a repeatable cipher: the same text and key must give the same output.
    // A random element in each encryption would break it.
    EXPECT_EQ(stored, DataEncryptor::getInstance()->encrypt("7", settings::kCipherKey));
    EXPECT_EQ(deciphered("count"), "7");
    EXPECT_EQ(data->loadData("count", 0, true), 7);
}

TEST_F(DataManagerTest, BoolFalseLoadsFalseOverATrueDefault) {
    // The default is the opposite of the saved value, so a stored "0" mistaken for a missing key
    // would show up as true.
    data->saveData("flag", false, true);
    EXPECT_FALSE(data->loadData("flag", true, true));
}

TEST_F(DataManagerTest, UndecipherableValuesLoadAsNeutralValues) {
    // The key exists, so the defaults are not used. Text that cannot be deciphered acts as an
    // empty string, which gives -1 as an int and 0 as a floating-point number. The bool is true
    // because -1 is not zero. Even "7", a good number in plain form, fails when a cipher is asked
    // for.
    for (const char* raw : {"not base64!", "AAAAAAAAAAA=", "AAAA", "7"}) {
        store().setString("bad", raw);
        EXPECT_EQ(data->loadData("bad", std::string("d"), true), "") << raw;
        EXPECT_EQ(data->loadData("bad", 5, true), -1) << raw;
        EXPECT_TRUE(data->loadData("bad", false, true)) << raw;
        EXPECT_EQ(data->loadData("bad", 2.5f, true), 0.0f) << raw;
        EXPECT_EQ(data->loadData("bad", 2.5, true), 0.0) << raw;
    }
}

TEST_F(DataManagerTest, AStoredTextEqualToTheDefaultIsNotDeciphered) {
    // "abc" is not valid cipher text and would otherwise load as an empty string. It survives
    // because the raw stored text equals the default.
    store().setString("plain", "abc");
    EXPECT_EQ(data->loadData("plain", std::string("abc"), true), "abc");
}

TEST_F(DataManagerTest, IntegerAndBoolParsing) {
    // Leading spaces are skipped and parsing stops at the first character that is not a digit, so
    // "12abc" gives 12. Text without a number, or one beyond the int range, gives -1: 2147483647
    // is accepted and 2147483648 is not. The bool is true for any non-zero int, so failures read
    // as true.
    const struct {
        const char* text;
        int asInt;
        bool asBool;
    } cases[] = {
        {"12abc", 12, true},        {"  34", 34, true},          {"-5", -5, true},
        {"0", 0, false},            {"abc", -1, true},           {"", -1, true},
        {"99999999999", -1, true},  {"2147483648", -1, true},    {"-2147483649", -1, true},
        {"2147483647", INT_MAX, true}, {"-2147483648", INT_MIN, true}, {"00", 0, false},
    };
    for (const auto& c : cases) {
        data->saveData("v", std::string(c.text), true);
        EXPECT_EQ(data->loadData("v", 1, true), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(data->loadData("v", false, true), c.asBool) << '"' << c.text << '"';
    }
}

TEST_F(DataManagerTest, FloatingPointParsing) {
    // Parsing is narrower than strtod(): "0x10" stops at the x and gives 0 rather than 16, and
    // "inf" gives 0. An exponent without digits is ignored, so "7e" is 7.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1.5x", 1.5}, {"  2.5e3", 2500}, {"-0.25", -0.25}, {"abc", 0}, {"", 0},
                 {"0x10", 0},   {".5", 0.5},       {"7e", 7},        {"inf", 0}};
    for (const auto& c : cases) {
        data->saveData("v", std::string(c.text), true);
        EXPECT_EQ(data->loadData("v", 9.0, true), c.value) << '"' << c.text << '"';
        EXPECT_EQ(data->loadData("v", 9.0f, true), static_cast<float>(c.value)) << '"' << c.text << '"';
    }
}

TEST_F(DataManagerTest, NumberTextsDoNotFollowTheProcessLocale) {
    // The locale object must stay in scope for the whole test. Under a decimal comma, printf-style
    // output would write "0,1", and strtod() would stop at the point in "2.5" and return 2.
    const CommaDecimalLocale comma(writableDir());
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    data->saveData("float", 3.14159274f, false);
    data->saveData("double", 0.1, false);
    EXPECT_EQ(store().getString("float"), "3.141593");
    EXPECT_EQ(store().getString("double"), "0.1");
    store().setString("text", "2.5");
    EXPECT_EQ(data->loadData("text", 0.0f, false), 2.5f);
    EXPECT_EQ(data->loadData("text", 0.0, false), 2.5);
    data->saveData("fever", 12.75f, true);
    EXPECT_EQ(deciphered("fever"), "12.75");
    EXPECT_EQ(data->loadData("fever", 0.0f, true), 12.75f);
}

TEST_F(DataManagerTest, SavesAreFlushedAtOnce) {
    data->saveData("progress", 12, true);
    data->saveData("name", std::string("Aoi"), true);
    // No flush is called here, so the values are found again only if saveData() flushed them. The
    // same DataManager instance must also cope with the store being closed and reopened beneath
    // it.
    engine::KeyValueStore::closeShared();  // as if the process ended here
    EXPECT_EQ(data->loadData("progress", 0, true), 12);
    EXPECT_EQ(data->loadData("name", std::string(), true), "Aoi");
}

}  // namespace
