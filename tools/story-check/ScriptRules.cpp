/*
 * Checks that a story document has the members and shapes the game reads, and that its
 * conversations can be played to the right ending. DocumentChecker takes the shared members first,
 * then each route: its name tables, its two single messages and its four per-character lists. The
 * message list leads: checkCharacter parses it once and records which entries need an answer slot,
 * a mail body or a monologue, and the following checks hold the other lists to those counts. A
 * fault seldom stops the run; only the part that cannot be read is skipped, so one pass reports as
 * much as possible.
 */
#include "ScriptRules.h"

#include <optional>
#include <vector>

#include "AffectionWalk.h"
#include "PlayerNamePlaceholder.h"
#include "Story/StoryEntry.h"

namespace storycheck {
namespace {

using rapidjson::Value;

struct Route {
    const char* cast;    // "M" or "F": the prefix of the route's members
    // Index 0 has an extra duty: checkTables reports a table's overall shape only while handling
    // that route.
    size_t routeIndex;   // first index of the name tables
};
const Route kRoutes[] = {{"M", 0}, {"F", 1}};

// Members of no route the game reads, with the number of strings an array must hold
// (0: a plain string).
struct SharedMember {
    const char* name;
    size_t strings;
};
const SharedMember kSharedMembers[] = {
    {"RECEIVE_MSG", 0}, {"CHECK_TAG", 0}, {"GIFT_TAG", 0}, {"FRIEND_PROFILE_SP_TXT", 0},
    {"GOOD_END_TXT", 4}, {"GOOD_END_CONFIRM", 2}, {"RETRY_TXT", 3}, {"SWITCH_TXT", 4},
    {"TEXT_REGIONS", 3}, {"TEXT_LANGUAGES", 4}, {"PLAYER_PROFILE_TXT", 4}, {"FRIEND_PROFILE_TXT", 5},
    {"NOTIFICATION_DAY_1_1", 0}, {"NOTIFICATION_DAY_1_2", 0}, {"NOTIFICATION_DAY_1_3", 0},
    {"NOTIFICATION_DAY_3_1", 0}, {"NOTIFICATION_DAY_3_2", 0}, {"NOTIFICATION_DAY_3_3", 0},
    {"NOTIFICATION_DAILY_2100_1", 0}, {"NOTIFICATION_DAILY_2100_2", 0}, {"NOTIFICATION_DAILY_2100_3", 0},
};

// Tables indexed [routeIndex][character], one string per character.
const char* const kRouteTables[] = {"TALK_NAME", "FULL_NAME", "MSG_NAME", "AGE", "HEIGHT",
                                    "JOB", "BLOOD", "STAR", "INTRO", "ENDING"};

// The value must be a string, which callers test first. Passing the length keeps text that
// contains a null character whole.
std::string str(const Value& v) { return std::string(v.GetString(), v.GetStringLength()); }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Holds references to the document and the report, so it must not outlive either.
class DocumentChecker {
public:
    DocumentChecker(const StoryDocument& document, Report& report)
        : doc_(document), json_(document.json), report_(report) {}

    void run() {
        for (const SharedMember& m : kSharedMembers) checkShared(m);
        for (const Route& route : kRoutes) checkRoute(route);
    }

private:
    void fault(const std::string& path, const std::string& message) { report_.add(doc_.file, path, message); }

    // Reports a missing member on every call, so each name should be looked up through it only
    // once per run. Lookups that may repeat use tableRow or HasMember, which stay silent.
    const Value* member(const std::string& name) {
        auto it = json_.FindMember(name.c_str());
        if (it == json_.MemberEnd()) {
            fault(name, "missing member");
            return nullptr;
        }
        return &it->value;
    }

    // An expected count of 0 accepts any length. Callers that pass 0 have already made sure that
    // the value is an array, since the message for other types names the expected count.
    bool isStringArray(const Value& v, const std::string& path, size_t expected) {
        if (!v.IsArray()) {
            fault(path, "expected an array of " + std::to_string(expected) + " strings");
            return false;
        }
        bool ok = true;
        if (expected != 0 && v.Size() != expected) {
            fault(path, std::to_string(v.Size()) + " elements, expected " + std::to_string(expected));
            ok = false;
        }
        // The elements are examined even after a wrong count, so a writer sees the bad ones in the
        // same run.
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            if (!v[i].IsString()) {
                fault(memberPath(path, {i}), "expected a string");
                ok = false;
            } else if (v[i].GetStringLength() == 0) {
                fault(memberPath(path, {i}), "empty text");
            }
        }
        return ok;
    }

    void checkShared(const SharedMember& m) {
        const Value* v = member(m.name);
        if (v == nullptr) return;
        if (m.strings == 0) {
            if (!v->IsString()) fault(m.name, "expected a string");
            return;
        }
        isStringArray(*v, m.name, m.strings);
    }

    // "%s_Q"-like members: an array of one array per character.
    const Value* perCharacter(const std::string& name) {
        const Value* v = member(name);
        if (v == nullptr) return nullptr;
        if (!v->IsArray()) {
            fault(name, "expected an array of one array per character");
            return nullptr;
        }
        // A wrong count is reported, but the list is still returned so that the characters present
        // are checked. Later code must therefore go by the list's own size or by element().
        if (v->Size() != kCharactersPerRoute) {
            fault(name, std::to_string(v->Size()) + " characters, expected " + std::to_string(kCharactersPerRoute));
        }
        return v;
    }

    // The route's row of a [routeIndex][character] table, or null when it is malformed.
    const Value* tableRow(const char* name, const Route& route) {
        auto it = json_.FindMember(name);
        if (it == json_.MemberEnd()) return nullptr;  // reported once by checkTables
        const Value& table = it->value;
        // The size is tested before the row is indexed, because RapidJSON does not allow an index
        // past the end.
        if (!table.IsArray() || table.Size() <= route.routeIndex || !table[route.routeIndex].IsArray()) {
            return nullptr;
        }
        return &table[route.routeIndex];
    }

    void checkTables(const Route& route) {
        for (const char* name : kRouteTables) {
            // Both routes share each table, so its presence and outer shape are reported with the
            // first route only; doing it for each would print the same fault twice.
            if (route.routeIndex == 0) {
                const Value* table = member(name);
                if (table == nullptr) continue;
                if (!table->IsArray() || table->Size() != 2) {
                    fault(name, "expected an array of two routes, [cast M, cast F]");
                    continue;
                }
            }
            const Value* row = tableRow(name, route);
            std::string path = memberPath(name, {route.routeIndex});
            if (row == nullptr) {
                // The row fault is given only where the outer shape is right; otherwise the table
                // itself has been reported already. HasMember comes first because indexing by a
                // missing name is not allowed in RapidJSON.
                if (json_.HasMember(name) && json_[name].IsArray() && json_[name].Size() == 2) {
                    fault(path, "expected an array of one string per character");
                }
                continue;
            }
            isStringArray(*row, path, kCharactersPerRoute);
        }
    }

    void checkRoute(const Route& route) {
        const std::string cast = route.cast;
        checkTables(route);
        for (const char* name : {"BAD_END_%s_MSG", "RETRY_%s_MSG"}) {
            std::string n = name;
            // Puts the route's letter in place of the two characters "%s": "RETRY_%s_MSG" becomes
            // "RETRY_F_MSG" for route F.
            n.replace(n.find("%s"), 2, cast);
            const Value* v = member(n);
            if (v != nullptr && !v->IsString()) fault(n, "expected a string");
        }
        // All four lists are fetched before the null test below, so each missing one is reported
        // even when there are no messages to check against.
        const Value* q = perCharacter(cast + "_Q");
        const Value* a = perCharacter(cast + "_A");
        const Value* m = perCharacter(cast + "_M");
        const Value* l = perCharacter(cast + "_LOGU");
        if (q == nullptr) return;
        for (rapidjson::SizeType c = 0; c < q->Size(); ++c) {
            checkCharacter(route, c, (*q)[c], a, m, l);
        }
    }

    // Null stands both for a list that is absent or malformed and for one with too few characters;
    // callers tell these apart with HasMember.
    static const Value* element(const Value* list, size_t c) {
        if (list == nullptr || c >= list->Size()) return nullptr;
        return &(*list)[static_cast<rapidjson::SizeType>(c)];
    }

    void checkCharacter(const Route& route, size_t c, const Value& messages, const Value* answers,
                        const Value* mails, const Value* monologues) {
        const std::string cast = route.cast;
        const std::string qPath = memberPath(cast + "_Q", {c});
        if (!messages.IsArray()) {
            fault(qPath, "expected an array of message strings");
            // Without messages there are no counts to compare, so this character's answers, mails,
            // monologues and ending are not examined.
            return;
        }
        if (messages.Empty()) fault(qPath, "empty message list");

        const Value* senders = tableRow("FULL_NAME", route);
        // An empty or malformed name table is reported on its own; senders are then held
        // to the route's size.
        size_t senderCount = senders != nullptr && !senders->Empty() ? senders->Size() : kCharactersPerRoute;

        std::vector<StoryEntry> entries;
        // These two lists hold positions in the message array, and their order is the pairing: the
        // n-th mail entry belongs to the n-th mail body. Keeping the position lets a fault name
        // the message itself.
        std::vector<size_t> slotEntries;   // message index of each answer slot
        std::vector<size_t> mailEntries;   // message index of each mail
        size_t monologueCount = 0;
        for (rapidjson::SizeType k = 0; k < messages.Size(); ++k) {
            std::string path = memberPath(cast + "_Q", {c, k});
            if (!messages[k].IsString()) {
                fault(path, "expected a string");
                // An element that is no string takes no slot and is left out of the walk;
                // questionChoices skips it in the same way, so slot numbers agree.
                continue;
            }
            const StoryEntry entry = StoryEntry::parse(str(messages[k]));
            switch (entry.kind) {
                case EntryKind::UnknownMarker:
                    fault(path, "unknown marker " + quoted(entry.marker));
                    break;
                case EntryKind::BarInMessage:
                    fault(path, "a plain message must not contain a bar \"|\"");
                    break;
                case EntryKind::Question:
                case EntryKind::AutoAnswer:
                case EntryKind::NoAnswer:
                    if (entry.rest.empty()) fault(path, "empty message");
                    break;
                case EntryKind::Monologue:
                    ++monologueCount;
                    break;
                case EntryKind::Mail: {
                    const std::optional<int> sender = entry.sender();
                    if (!sender) {
                        fault(path, "mail sender " + quoted(entry.senderField()) + " is not a decimal number");
                    } else if (static_cast<size_t>(*sender) >= senderCount) {
                        fault(path, "mail sender " + std::to_string(*sender) + " out of range 0.." +
                                        std::to_string(senderCount - 1) + " of FULL_NAME");
                    }
                    // A mail with a bad sender is recorded all the same. Leaving it out would
                    // shift the pairing of every later mail and raise false faults about bodies.
                    mailEntries.push_back(k);
                    break;
                }
            }
            if (entry.takesAnswerSlot()) slotEntries.push_back(k);
            entries.push_back(entry);
        }

        // The answers must be checked before the walk, which needs the number of slots really
        // present.
        size_t slotCount = checkAnswers(cast, c, slotEntries, element(answers, c));
        checkMails(cast, c, mailEntries, element(mails, c));
        checkMonologues(cast, c, monologueCount, element(monologues, c));
        checkEnding(route, c);
        checkReachable(qPath, entries, slotCount);
    }

    // Returns the number of slots in the document, not the number the messages call for; 0 when
    // there is no readable list.
    size_t checkAnswers(const std::string& cast, size_t c, const std::vector<size_t>& slotEntries,
                        const Value* answers) {
        const std::string path = memberPath(cast + "_A", {c});
        if (answers == nullptr) {
            // When the whole member is missing, member() has reported it once, and this test
            // avoids repeating that for every character.
            if (json_.HasMember((cast + "_A").c_str())) fault(path, "missing answer list of the character");
            return 0;
        }
        if (!answers->IsArray()) {
            fault(path, "expected an array of answer slots");
            return 0;
        }
        if (answers->Size() != slotEntries.size()) {
            fault(path, std::to_string(answers->Size()) + " answer slots for " + std::to_string(slotEntries.size()) +
                            " questions and automatic answers in " + memberPath(cast + "_Q", {c}));
        }
        for (rapidjson::SizeType s = 0; s < answers->Size(); ++s) {
            std::string slotPath = memberPath(cast + "_A", {c, s});
            const Value& slot = (*answers)[s];
            if (!slot.IsArray()) {
                fault(slotPath, "expected an array of three choices");
                continue;
            }
            if (slot.Size() != 3) {
                fault(slotPath, std::to_string(slot.Size()) + " choices, expected exactly 3");
            }
            // The number of choices was judged just above, so 0 is passed to have only the
            // elements checked, without a second fault about the length.
            isStringArray(slot, slotPath, 0);
        }
        return answers->Size();
    }

    void checkMails(const std::string& cast, size_t c, const std::vector<size_t>& mailEntries, const Value* mails) {
        const std::string qPath = memberPath(cast + "_Q", {c});
        if (mailEntries.size() > kMaxMails) {
            fault(qPath, std::to_string(mailEntries.size()) + " mails, at most " + std::to_string(kMaxMails));
        }
        const std::string path = memberPath(cast + "_M", {c});
        if (mails == nullptr) {
            if (json_.HasMember((cast + "_M").c_str())) fault(path, "missing mail list of the character");
            return;
        }
        if (!mails->IsArray()) {
            fault(path, "expected an array of mails");
            return;
        }
        // Each entry without a body is reported at its message: with 3 mail entries and 2 bodies,
        // the third entry is named. Surplus bodies have no message to point to, so they share one
        // fault on the list.
        for (size_t n = 0; n < mailEntries.size(); ++n) {
            if (n >= mails->Size()) {
                fault(memberPath(cast + "_Q", {c, mailEntries[n]}), "mail entry without its body " +
                                                                        memberPath(cast + "_M", {c, n}));
            }
        }
        if (mails->Size() > mailEntries.size()) {
            fault(path, std::to_string(mails->Size()) + " mail bodies for " + std::to_string(mailEntries.size()) +
                            " mail entries in " + qPath);
        }
        for (rapidjson::SizeType n = 0; n < mails->Size(); ++n) {
            std::string mailPath = memberPath(cast + "_M", {c, n});
            const Value& body = (*mails)[n];
            if (!body.IsArray()) {
                fault(mailPath, "expected an array of mail lines");
                continue;
            }
            if (body.Empty()) fault(mailPath, "mail body has no lines");
            isStringArray(body, mailPath, 0);
        }
    }

    void checkMonologues(const std::string& cast, size_t c, size_t monologueCount, const Value* monologues) {
        const std::string path = memberPath(cast + "_LOGU", {c});
        if (monologues == nullptr) {
            if (json_.HasMember((cast + "_LOGU").c_str())) fault(path, "missing monologue list of the character");
            return;
        }
        if (!monologues->IsArray()) {
            fault(path, "expected an array of monologues");
            return;
        }
        // Only the counts can be compared, since monologue entries take the texts in order and
        // carry no index that could be checked.
        if (monologues->Size() != monologueCount) {
            fault(path, std::to_string(monologues->Size()) + " monologues for " + std::to_string(monologueCount) +
                            " \"logu\" entries in " + memberPath(cast + "_Q", {c}));
        }
        isStringArray(*monologues, path, 0);
        for (rapidjson::SizeType n = 0; n < monologues->Size(); ++n) {
            if (!(*monologues)[n].IsString()) continue;
            for (const std::string& f : misusedPlaceholders(str((*monologues)[n]), doc_.english)) {
                fault(memberPath(cast + "_LOGU", {c, n}), f);
            }
        }
    }

    void checkEnding(const Route& route, size_t c) {
        const Value* row = tableRow("ENDING", route);
        // A malformed or short table is left without comment here, as checkTables reports it.
        if (row == nullptr || c >= row->Size() || !(*row)[static_cast<rapidjson::SizeType>(c)].IsString()) return;
        const std::string path = memberPath("ENDING", {route.routeIndex, c});
        const std::string story = str((*row)[static_cast<rapidjson::SizeType>(c)]);
        // A page is the text up to a bar. In "One|Two|" the bars at 3 and 7 give two pages and the
        // scan ends at 8 with nothing left; "One|Two" gives one page and leaves "Two" over, which
        // is a fault.
        size_t pages = 0;
        size_t start = 0;
        for (size_t bar = story.find('|'); bar != std::string::npos; bar = story.find('|', start)) {
            // The bar is itself neither space nor newline, so the search stops there at the
            // latest, and reaching it means that the page is blank. In "One||" the second search
            // starts at 4 and finds the bar at 4, so page 2 is empty.
            if (story.find_first_not_of(" \n", start) >= bar) fault(path, "page " + std::to_string(pages + 1) + " is empty");
            ++pages;
            start = bar + 1;
        }
        // Spaces and newlines after the last bar are accepted. A story with text but no bar gets
        // this fault and the one for having no page.
        if (story.find_first_not_of(" \n", start) != std::string::npos) {
            fault(path, "text after the last \"|\" is never shown: every page, the last included, must end with \"|\"");
        }
        if (pages == 0) fault(path, "no page: the ending story needs at least one page ending with \"|\"");
        if (pages > kMaxEndingPages) {
            fault(path, std::to_string(pages) + " pages, at most " + std::to_string(kMaxEndingPages));
        }
        for (const std::string& f : misusedPlaceholders(story, doc_.english)) fault(path, f);
    }

    void checkReachable(const std::string& qPath, const std::vector<StoryEntry>& entries, size_t slotCount) {
        // An empty message list has its own fault already, and a walk over nothing would only add
        // a misleading one about the ending.
        if (entries.empty()) return;
        // The last argument is the choice taken at every question: 0 is the best answer, 1 the
        // wrong one. The story must pass both ways, reaching the good ending with the first and
        // missing it with the second.
        WalkResult best = walkConversation(entries, slotCount, 0);
        if (!best.good) {
            fault(qPath, "the good ending cannot be reached with the best answers (affection " +
                             std::to_string(best.affection) + " at entry " + std::to_string(best.endedAt) + ")");
        }
        WalkResult wrong = walkConversation(entries, slotCount, 1);
        if (wrong.good) fault(qPath, "the wrong answers reach the good ending");
    }

    const StoryDocument& doc_;
    const rapidjson::Document& json_;
    Report& report_;
};

}  // namespace

// Faults are added to whatever the report already holds. An unusable document is left alone,
// because the checker looks up members straight away and needs a JSON object.
void checkDocument(const StoryDocument& document, Report& report) {
    if (!document.usable) return;
    DocumentChecker(document, report).run();
}

}  // namespace storycheck
