/*
 * Builds a small story document in memory with RapidJSON and lets tests alter it and turn it back
 * into JSON text. buildValidDocument fills the document through text, strings and add, which put
 * the characters into the document's own allocator. A test then changes one spot by member name
 * and index path with setString, or fetches an array with arrayAt and extends it with pushString,
 * and serialises the result with toText. Values reached this way belong to the document and are
 * usable only while it lives.
 */
#include "StoryDocumentFixture.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace storycheck_test {
namespace {

using rapidjson::Value;

// Passing the allocator makes RapidJSON copy the characters, which matters because many callers
// hand in temporaries that are gone after the statement.
Value text(rapidjson::Document& doc, const std::string& s) {
    return Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), doc.GetAllocator());
}

Value strings(rapidjson::Document& doc, std::initializer_list<std::string> items) {
    Value array(rapidjson::kArrayType);
    for (const std::string& s : items) array.PushBack(text(doc, s), doc.GetAllocator());
    return array;
}

// RapidJSON values move instead of copying, so callers give up a named array with std::move.
// AddMember does not look for an existing name: adding one twice would leave two members.
void add(rapidjson::Document& doc, const std::string& name, Value value) {
    doc.AddMember(text(doc, name), value, doc.GetAllocator());
}

}  // namespace

void buildValidDocument(rapidjson::Document& doc) {
    doc.SetObject();
    auto& alloc = doc.GetAllocator();
    for (const char* name : {"RECEIVE_MSG", "CHECK_TAG", "GIFT_TAG", "FRIEND_PROFILE_SP_TXT",
                             "NOTIFICATION_DAY_1_1", "NOTIFICATION_DAY_1_2", "NOTIFICATION_DAY_1_3",
                             "NOTIFICATION_DAY_3_1", "NOTIFICATION_DAY_3_2", "NOTIFICATION_DAY_3_3",
                             "NOTIFICATION_DAILY_2100_1", "NOTIFICATION_DAILY_2100_2",
                             "NOTIFICATION_DAILY_2100_3"}) {
        add(doc, name, text(doc, std::string("text of ") + name));
    }
    add(doc, "GOOD_END_TXT", strings(doc, {" fell for you", " is yours", " stays", "Tap"}));
    add(doc, "GOOD_END_CONFIRM", strings(doc, {"See", "Later"}));
    add(doc, "RETRY_TXT", strings(doc, {"Retry?", "Yes", "No"}));
    add(doc, "SWITCH_TXT", strings(doc, {"Switch", "Switch route?", "Yes", "No"}));
    add(doc, "TEXT_REGIONS", strings(doc, {"Japan", "China", "Other"}));
    add(doc, "TEXT_LANGUAGES", strings(doc, {"English", "Japanese", "Traditional", "Simplified"}));
    add(doc, "PLAYER_PROFILE_TXT", strings(doc, {"Start", "Met", "Gifts", "Time"}));
    add(doc, "FRIEND_PROFILE_TXT", strings(doc, {"Age", "Height", "Job", "Blood", "Star"}));

    // Each table is indexed as [route][character]. JOB at character 4 reads "JOB 4" in both
    // routes, while ENDING holds page text in which a bar closes each page.
    for (const char* table : {"TALK_NAME", "FULL_NAME", "MSG_NAME", "AGE", "HEIGHT", "JOB", "BLOOD",
                              "STAR", "INTRO", "ENDING"}) {
        Value routes(rapidjson::kArrayType);
        for (int route = 0; route < 2; ++route) {
            Value row(rapidjson::kArrayType);
            for (int c = 0; c < 13; ++c) {
                std::string value = std::string(table) == "ENDING"
                                        ? "First page, A.|Second page.|"
                                        : std::string(table) + " " + std::to_string(c);
                row.PushBack(text(doc, value), alloc);
            }
            routes.PushBack(row, alloc);
        }
        add(doc, table, std::move(routes));
    }

    for (const std::string cast : {"M", "F"}) {
        Value q(rapidjson::kArrayType), a(rapidjson::kArrayType), m(rapidjson::kArrayType),
            l(rapidjson::kArrayType);
        // Index c means the same character in all four arrays, so they must grow together. Of the
        // six entries in q, the first question, the auto line and the closing question have the
        // three slots of a, in that order. For character 4 the mail entry is "mail|4".
        for (int c = 0; c < 13; ++c) {
            q.PushBack(strings(doc, {"Are you there?", "auto|Good morning", "noAnswer|Back soon", "logu|",
                                     "mail|" + std::to_string(c), "See you?"}),
                       alloc);
            Value slots(rapidjson::kArrayType);
            slots.PushBack(strings(doc, {"Yes, right here", "Go away", "Yes"}), alloc);
            slots.PushBack(strings(doc, {"Morning!", "Morning!", "Morning!"}), alloc);
            slots.PushBack(strings(doc, {"Can't wait", "Never", "Sure"}), alloc);
            a.PushBack(slots, alloc);
            Value mails(rapidjson::kArrayType);
            mails.PushBack(strings(doc, {"A line of the mail.", "|A reply"}), alloc);
            m.PushBack(mails, alloc);
            l.PushBack(strings(doc, {"Thinking of A, with a smile."}), alloc);
        }
        add(doc, cast + "_Q", std::move(q));
        add(doc, cast + "_A", std::move(a));
        add(doc, cast + "_M", std::move(m));
        add(doc, cast + "_LOGU", std::move(l));
        add(doc, "BAD_END_" + cast + "_MSG", text(doc, "It ended."));
        add(doc, "RETRY_" + cast + "_MSG", text(doc, "Tap to retry"));
    }
}

std::string toText(const rapidjson::Document& doc) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

rapidjson::Value& arrayAt(rapidjson::Document& doc, const char* member, std::initializer_list<unsigned> path) {
    rapidjson::Value* v = &doc[member];
    // Each index steps one array deeper: {1, 4} on JOB reaches route 1, character 4. RapidJSON
    // asserts on a missing member or an index past the end, and a reference kept from here goes
    // stale once an enclosing array grows.
    for (unsigned i : path) v = &(*v)[i];
    return *v;
}

void setString(rapidjson::Document& doc, const char* member, std::initializer_list<unsigned> path,
               const std::string& value) {
    rapidjson::Value* v = &doc[member];
    for (unsigned i : path) v = &(*v)[i];
    v->SetString(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), doc.GetAllocator());
}

void pushString(rapidjson::Document& doc, rapidjson::Value& array, const std::string& value) {
    array.PushBack(rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), doc.GetAllocator()),
                   doc.GetAllocator());
}

}  // namespace storycheck_test
