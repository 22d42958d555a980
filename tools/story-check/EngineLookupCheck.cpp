/*
 * Checks a story document by reading it through the game's own `LocaleManager`. The text is
 * written to a temporary folder, the engine's file locations are pointed there, and a walker
 * compares what the lookup finds with the parsed JSON. The lookup answers with the member name
 * when it finds nothing, and the story code takes that as the end of a list, so an element that
 * comes back as its own key is reported. The environment has to exist before the walker is made
 * and outlive it.
 */
#include "EngineLookupCheck.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace storycheck {
namespace {

using rapidjson::Value;

// Swaps the engine's file locations and singletons for a temporary set, and back.
class TemporaryGameEnvironment {
public:
    // The old locations are read in the initialiser list, before the body changes them, so that
    // the destructor can put them back.
    explicit TemporaryGameEnvironment(const std::string& text)
        : oldRoot_(engine::FileSystem::resourceRoot()), oldWritable_(engine::FileSystem::writableDir()),
          oldSearchPaths_(engine::FileSystem::searchPaths()) {
        // `mkdtemp` writes the chosen name over the X characters, so this has to be a writable
        // array.
        char pattern[] = "/tmp/story-check-XXXXXX";
        // On failure `folder_` stays empty and nothing has been switched yet; `ready` and the
        // destructor both go by that.
        if (mkdtemp(pattern) == nullptr) return;
        folder_ = std::string(pattern) + "/";
        std::filesystem::create_directories(folder_ + "resources");
        // Whatever language the device reports, the LocaleManager finds this document.
        for (const char* language : {"en", "ja", "sh", "zh"}) {
            engine::FileSystem::writeFile(folder_ + "resources/localized_" + language + ".json", text);
        }
        // Drops existing instances, so the next `getInstance` builds one under the new locations
        // and not with data already loaded.
        resetSingletons();
        engine::FileSystem::setWritableDir(folder_);
        engine::FileSystem::setResourceRoot(folder_ + "resources/");
        // Search paths left in place could lead a lookup to files outside the temporary folder.
        engine::FileSystem::clearSearchPaths();
        engine::KeyValueStore::resetForTests();
        // Every end-of-list lookup logs a line; they are expected here and not shown.
        engine::Log::setEchoToStderr(false);
        engine::Log::setSink([](const std::string&) {});
    }

    ~TemporaryGameEnvironment() {
        if (folder_.empty()) return;
        // The instances built on the temporary document go first, so later code does not see its
        // texts.
        resetSingletons();
        engine::Log::clearSink();
        engine::Log::setEchoToStderr(true);
        engine::FileSystem::setResourceRoot(oldRoot_);
        if (!oldWritable_.empty()) engine::FileSystem::setWritableDir(oldWritable_);
        for (const std::string& path : oldSearchPaths_) engine::FileSystem::addSearchPath(path);
        // With an error code `remove_all` reports failure without throwing, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool ready() const { return !folder_.empty(); }

private:
    static void resetSingletons() {
        LocaleManager::resetForTests();
        DataManager::resetForTests();
        engine::KeyValueStore::closeShared();
    }

    std::string folder_;
    std::string oldRoot_;
    std::string oldWritable_;
    std::vector<std::string> oldSearchPaths_;
};

class LookupWalker {
public:
    // Fetches the `LocaleManager` here, so a walker made before the environment would hold the
    // wrong instance.
    LookupWalker(const StoryDocument& document, Report& report)
        : doc_(document), report_(report), locale_(*LocaleManager::getInstance()) {}

    void run() {
        for (const char* key : {"RECEIVE_MSG", "CHECK_TAG", "BAD_END_M_MSG", "BAD_END_F_MSG", "RETRY_M_MSG",
                                "RETRY_F_MSG"}) {
            if (locale_.getString(key, "") == key) fault(key, "the game's lookup does not find this text");
        }
        // The good ending text is expected to have four elements.
        for (int v = 0; v < 4; ++v) expect("GOOD_END_TXT", {v});
        // The route number is the first index of the shared tables, while the letter begins the
        // names of the route's own members, such as `M_Q` or `F_Q`.
        for (int route = 0; route < 2; ++route) walkRoute(route, route == 0 ? "M" : "F");
    }

private:
    void fault(const std::string& path, const std::string& message) { report_.add(doc_.file, path, message); }

    static std::string pathOf(const std::string& key, const std::vector<int>& indices) {
        std::string path = key;
        for (int i : indices) path += "[" + std::to_string(i) + "]";
        return path;
    }

    // The game reads this element; it must come back as something other than the key.
    bool expect(const std::string& key, const std::vector<int>& indices) {
        // A text that happens to equal its member name fails as well, since the game cannot tell
        // it from a missing one.
        if (locale_.getString(key, indices, "") != key) return true;
        fault(pathOf(key, indices), "the game's lookup returns the member name here, which the story code "
                                    "takes for the end of the list");
        return false;
    }

    // Counts elements the way the story code does: until the lookup returns the key.
    int countLikeTheGame(const std::string& key, std::vector<int> prefix, int limit) {
        // Adds a place for the running index behind the fixed ones; the loop overwrites it on each
        // turn.
        prefix.push_back(0);
        int n = 0;
        // Reads at most one element past `limit`, so the loop ends even if the key never comes
        // back. With three elements and a limit of 3, indices 0 to 2 are found, 3 returns the key
        // and the count is 3.
        for (; n <= limit; ++n) {
            prefix.back() = n;
            if (locale_.getString(key, prefix, "") == key) break;
        }
        return n;
    }

    // Follows the indices through the parsed JSON, not through the lookup, so the expected lengths
    // do not depend on what is being checked. A missing member, an index past the end or a value
    // that is not an array gives null, and callers skip that part.
    const Value* array(const std::string& key, std::initializer_list<int> indices) const {
        auto it = doc_.json.FindMember(key.c_str());
        if (it == doc_.json.MemberEnd()) return nullptr;
        const Value* v = &it->value;
        for (int i : indices) {
            if (!v->IsArray() || static_cast<int>(v->Size()) <= i) return nullptr;
            v = &(*v)[static_cast<rapidjson::SizeType>(i)];
        }
        return v->IsArray() ? v : nullptr;
    }

    void expectLength(const std::string& key, const std::vector<int>& prefix, int length) {
        int seen = countLikeTheGame(key, prefix, length);
        if (seen < length) {
            std::vector<int> at = prefix;
            // The count is also the index of the first element not reached: if 2 of 5 are seen,
            // the fault points at [2].
            at.push_back(seen);
            fault(pathOf(key, at), "the game stops reading here: " + std::to_string(seen) + " of " +
                                       std::to_string(length) + " elements are reachable");
        }
    }

    void walkRoute(int route, const std::string& cast) {
        // The number of conversations comes from the message member; without it there is nothing
        // to walk on this route.
        const Value* messages = array(cast + "_Q", {});
        if (messages == nullptr) return;
        for (int c = 0; c < static_cast<int>(messages->Size()); ++c) {
            for (const char* table : {"TALK_NAME", "FULL_NAME", "MSG_NAME", "AGE", "HEIGHT", "JOB", "BLOOD", "STAR",
                                      "INTRO", "ENDING"}) {
                expect(table, {route, c});
            }
            if (const Value* list = array(cast + "_Q", {c})) expectLength(cast + "_Q", {c}, static_cast<int>(list->Size()));
            if (const Value* slots = array(cast + "_A", {c})) {
                for (int s = 0; s < static_cast<int>(slots->Size()); ++s) {
                    // A slot is read at the three choice positions, and each has to be found.
                    for (int p = 0; p < 3; ++p) expect(cast + "_A", {c, s, p});
                }
            }
            if (const Value* mails = array(cast + "_M", {c})) {
                for (int m = 0; m < static_cast<int>(mails->Size()); ++m) {
                    // Mails are nested one level deeper: each is a list of lines, and its length
                    // is checked like that of a message list.
                    if (const Value* lines = array(cast + "_M", {c, m})) {
                        expectLength(cast + "_M", {c, m}, static_cast<int>(lines->Size()));
                    }
                }
            }
            if (const Value* monologues = array(cast + "_LOGU", {c})) {
                for (int n = 0; n < static_cast<int>(monologues->Size()); ++n) expect(cast + "_LOGU", {c, n});
            }
        }
    }

    const StoryDocument& doc_;
    Report& report_;
    LocaleManager& locale_;
};

}  // namespace

void checkEngineLookups(const StoryDocument& document, const std::string& text, Report& report) {
    // A document marked as not usable is left alone, before any engine state is touched.
    if (!document.usable) return;
    TemporaryGameEnvironment environment(text);
    if (!environment.ready()) {
        report.add(document.file, "", "cannot make a temporary folder for the game's lookups");
        return;
    }
    // The walker is a temporary that is gone after this statement; `environment` is destroyed on
    // return and puts the engine's locations back.
    LookupWalker(document, report).run();
}

}  // namespace storycheck
