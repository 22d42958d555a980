// Loader tests: small documents, each broken in one way, and the line the checker prints.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StoryCheck.h"
#include "StoryDocumentFixture.h"

namespace {

using storycheck::DocumentText;
using storycheck::Report;
using storycheck_test::arrayAt;
using storycheck_test::buildValidDocument;
using storycheck_test::pushString;
using storycheck_test::setString;
using storycheck_test::toText;

// Turns the diagnostics into the lines the checker prints, in the order they were reported, so
// that tests can compare plain strings.
std::vector<std::string> lines(const Report& report) {
    std::vector<std::string> out;
    for (const auto& d : report.diagnostics()) out.push_back(Report::format(d));
    return out;
}

// The four documents, identical and valid, with `breakEnglish` applied to the English one.
Report checkWithBrokenEnglish(const std::function<void(rapidjson::Document&)>& breakEnglish) {
    rapidjson::Document doc;
    buildValidDocument(doc);
    // The valid text has to be taken before the next call, because `breakEnglish` changes the
    // document in place. Otherwise all four languages would carry the fault and a difference
    // between them could not show.
    std::string valid = toText(doc);
    breakEnglish(doc);
    return storycheck::checkDocuments({{"localized_ja.json", valid, false},
                                       {"localized_sh.json", valid, false},
                                       {"localized_zh.json", valid, false},
                                       {"localized_en.json", toText(doc), true}});
}

// The baseline for the broken cases: the unchanged document must give no line at all, so a line
// that appears there comes from the edit.
TEST(StoryCheck, ValidDocumentsHaveNoFault) {
    Report report = checkWithBrokenEnglish([](rapidjson::Document&) {});
    EXPECT_TRUE(report.empty()) << ::testing::PrintToString(lines(report));
}

// One way to break the document. The name becomes part of the test name, so it must be unique and
// made of letters, digits or underscores.
struct BrokenCase {
    const char* name;
    std::function<void(rapidjson::Document&)> breakIt;
    std::string expectedLine;  // one of the lines printed for the English document
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter; without it the output would be a dump of the object's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenDocument : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDocument, ReportsTheFaultWithFileAndPath) {
    Report report = checkWithBrokenEnglish(GetParam().breakIt);
    std::vector<std::string> printed = lines(report);
    // Looks for the expected line among the others rather than comparing the whole list, since one
    // edit can break several rules, for example a slot count and the match with the Japanese
    // document.
    EXPECT_NE(std::find(printed.begin(), printed.end(), GetParam().expectedLine), printed.end())
        << ::testing::PrintToString(printed);
    // The prefix test at position 0 keeps a fault in the English text from being reported against
    // one of the three valid documents.
    for (const std::string& line : printed) {
        EXPECT_EQ(line.rfind("localized_en.json: ", 0), 0u) << "only the broken document is blamed: " << line;
    }
}

// Appends one entry to a character's list together with what it needs elsewhere, so the
// document stays consistent apart from the fault under test.
void addMail(rapidjson::Document& doc, unsigned c) {
    // The character's index doubles as the sender number, which stays within 0..12 and so adds no
    // fault of its own.
    pushString(doc, arrayAt(doc, "M_Q", {c}), "mail|" + std::to_string(c));
    rapidjson::Value body(rapidjson::kArrayType);
    pushString(doc, body, "Another mail.");
    // PushBack moves the body into the list and leaves `body` null, so it must be filled before
    // this. The document's own allocator keeps the strings alive as long as the document.
    arrayAt(doc, "M_M", {c}).PushBack(body, doc.GetAllocator());
}

// Paths count from 0, so F_Q[3][2] is the third entry of the fourth character. Ending pages are
// counted by their closing bars: "1|2|3|4|5|6|" has six. A lookup past the end of a list returns
// the member name, so a text equal to that name looks like the end: "M_Q" at index 5 leaves 5 of 6
// entries reachable.
const BrokenCase kBrokenCases[] = {
    {"UnknownMarker", [](rapidjson::Document& d) { setString(d, "F_Q", {3, 2}, "mial|0"); },
     "localized_en.json: F_Q[3][2]: unknown marker \"mial\""},
    {"BarInPlainMessage", [](rapidjson::Document& d) { setString(d, "M_Q", {0, 0}, "Are you there? | I wait"); },
     "localized_en.json: M_Q[0][0]: a plain message must not contain a bar \"|\""},
    {"FewerSlotsThanQuestions", [](rapidjson::Document& d) { arrayAt(d, "M_A", {4}).PopBack(); },
     "localized_en.json: M_A[4]: 2 answer slots for 3 questions and automatic answers in M_Q[4]"},
    {"SlotWithTwoChoices", [](rapidjson::Document& d) { arrayAt(d, "F_A", {1, 0}).PopBack(); },
     "localized_en.json: F_A[1][0]: 2 choices, expected exactly 3"},
    {"SixMails",
     [](rapidjson::Document& d) {
         // The character already has one mail, so five more make 6, one above the limit. addMail
         // supplies a body for each, which keeps the missing-body rule out of the result.
         for (int i = 0; i < 5; ++i) addMail(d, 5);
     },
     "localized_en.json: M_Q[5]: 6 mails, at most 5"},
    {"MailWithoutBody", [](rapidjson::Document& d) { pushString(d, arrayAt(d, "M_Q", {2}), "mail|2"); },
     "localized_en.json: M_Q[2][6]: mail entry without its body M_M[2][1]"},
    {"MailBodyWithoutLines", [](rapidjson::Document& d) { arrayAt(d, "M_M", {2, 0}).Clear(); },
     "localized_en.json: M_M[2][0]: mail body has no lines"},
    {"SenderOutOfRange", [](rapidjson::Document& d) { setString(d, "F_Q", {12, 4}, "mail|13"); },
     "localized_en.json: F_Q[12][4]: mail sender 13 out of range 0..12 of FULL_NAME"},
    {"SenderNotANumber", [](rapidjson::Document& d) { setString(d, "F_Q", {12, 4}, "mail|x2|note"); },
     "localized_en.json: F_Q[12][4]: mail sender \"x2\" is not a decimal number"},
    {"MonologueWithoutText", [](rapidjson::Document& d) { pushString(d, arrayAt(d, "M_Q", {7}), "logu|"); },
     "localized_en.json: M_LOGU[7]: 1 monologues for 2 \"logu\" entries in M_Q[7]"},
    {"EndingWithSixPages", [](rapidjson::Document& d) { setString(d, "ENDING", {1, 0}, "1|2|3|4|5|6|"); },
     "localized_en.json: ENDING[1][0]: 6 pages, at most 5"},
    {"EndingWithoutFinalBar", [](rapidjson::Document& d) { setString(d, "ENDING", {0, 3}, "One.|Two, the end."); },
     "localized_en.json: ENDING[0][3]: text after the last \"|\" is never shown: every page, the last included, "
     "must end with \"|\""},
    {"CapitalInWordOfMonologue",
     [](rapidjson::Document& d) { setString(d, "M_LOGU", {0, 0}, "At last, A wrote back."); },
     "localized_en.json: M_LOGU[0][0]: capital \"A\" inside a word would be replaced by the player's name: "
     "\"At last, A wrote\""},
    {"ArticleInEnding", [](rapidjson::Document& d) { setString(d, "ENDING", {1, 6}, "A little later, we met.|"); },
     "localized_en.json: ENDING[1][6]: capital \"A\" reads as the article but would be replaced by the player's "
     "name: \"A little later, \""},
    {"BestAnswersFallShort",
     [](rapidjson::Document& d) {
         // One question only: the best answer gives 70, and the answers run out below 80.
         auto& q = arrayAt(d, "M_Q", {9});
         q.Erase(q.End() - 1);
         // The answer slot goes together with its question, so the slot count still matches. The
         // walk then ends at 50 + 20 = 70, short of the 80 a good ending needs.
         arrayAt(d, "M_A", {9}).PopBack();
     },
     "localized_en.json: M_Q[9]: the good ending cannot be reached with the best answers (affection 70 at entry "
     "4)"},
    {"MissingSharedMember", [](rapidjson::Document& d) { d.RemoveMember("RECEIVE_MSG"); },
     "localized_en.json: RECEIVE_MSG: missing member"},
    {"GoodEndTextsTooFew", [](rapidjson::Document& d) { d["GOOD_END_TXT"].PopBack(); },
     "localized_en.json: GOOD_END_TXT: 3 elements, expected 4"},
    {"TwelveCharacters", [](rapidjson::Document& d) { d["F_Q"].PopBack(); },
     "localized_en.json: F_Q: 12 characters, expected 13"},
    {"ProfileTableOfOneRoute", [](rapidjson::Document& d) { d["AGE"].PopBack(); },
     "localized_en.json: AGE: expected an array of two routes, [cast M, cast F]"},
    {"NameAsArray",
     [](rapidjson::Document& d) { arrayAt(d, "TALK_NAME", {0, 2}).SetArray(); },
     "localized_en.json: TALK_NAME[0][2]: expected a string"},
    {"EntryKindDiffersBetweenLanguages", [](rapidjson::Document& d) { setString(d, "F_Q", {8, 2}, "Back soon?"); },
     "localized_en.json: F_Q[8][2]: question where localized_ja.json has \"noAnswer\""},
    {"MailSenderDiffersBetweenLanguages", [](rapidjson::Document& d) { setString(d, "M_Q", {6, 4}, "mail|5"); },
     "localized_en.json: M_Q[6][4]: \"mail\" from sender 5 where localized_ja.json has \"mail\" from sender 6"},
    {"LengthDiffersBetweenLanguages", [](rapidjson::Document& d) { arrayAt(d, "M_M", {3, 0}).PopBack(); },
     "localized_en.json: M_M[3][0]: 1 elements where localized_ja.json has 2"},
    // The story code reads "the member name came back" as the end of a list.
    {"MessageEqualToMemberName", [](rapidjson::Document& d) { setString(d, "M_Q", {2, 5}, "M_Q"); },
     "localized_en.json: M_Q[2][5]: the game stops reading here: 5 of 6 elements are reachable"},
    {"MailLineEqualToMemberName", [](rapidjson::Document& d) { setString(d, "M_M", {1, 0, 1}, "M_M"); },
     "localized_en.json: M_M[1][0][1]: the game stops reading here: 1 of 2 elements are reachable"},
    {"ChoiceEqualToMemberName", [](rapidjson::Document& d) { setString(d, "F_A", {0, 2, 1}, "F_A"); },
     "localized_en.json: F_A[0][2][1]: the game's lookup returns the member name here, which the story code "
     "takes for the end of the list"},
    {"MemberOnlyInOneLanguage", [](rapidjson::Document& d) { d.RemoveMember("CHECK_TAG"); },
     "localized_en.json: CHECK_TAG: missing member (present in localized_ja.json)"},
};

// Names each test after its case instead of its position, so a failure reads like
// "BrokenDocument.ReportsTheFaultWithFileAndPath/SixMails" and stays the same when cases are
// inserted.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenDocument, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A case given as raw text, for faults that a document built in memory cannot show, such as broken
// JSON syntax or bytes that are not UTF-8.
struct TextCase {
    const char* name;
    std::string text;
    std::string expectedLine;
};

class BrokenText : public ::testing::TestWithParam<TextCase> {};

TEST_P(BrokenText, ReportsTheFileFault) {
    Report report = storycheck::checkDocuments({{"localized_sh.json", GetParam().text, false}});
    std::vector<std::string> printed = lines(report);
    // Exactly one line is expected: a text that cannot be read as an object must not set off the
    // member checks as well. The assertion also guards the access to element 0 below.
    ASSERT_EQ(printed.size(), 1u) << ::testing::PrintToString(printed);
    EXPECT_EQ(printed[0], GetParam().expectedLine);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenText,
    ::testing::Values(
        TextCase{"MissingComma", "{\n \"A\": \"x\"\n \"B\": \"y\"\n}",
                 "localized_sh.json: line 3 column 2: invalid JSON: Missing a comma or '}' after an object member."},
        TextCase{"InvalidUtf8", "{\n \"A\": \"\xe4\xbd\"\n}", "localized_sh.json: line 2 column 8: invalid UTF-8"},
        TextCase{"NotAnObject", "[\"a\"]", "localized_sh.json: the document is not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoryCheck, MemberDefinedTwiceIsReported) {
    rapidjson::Document doc;
    buildValidDocument(doc);
    std::string text = toText(doc);
    // Offset 1 is just behind the opening brace, and the trailing comma keeps the text valid JSON.
    // The inserted member therefore comes first, and the original CHECK_TAG is the second
    // definition.
    text.insert(1, "\"CHECK_TAG\":\"again\",");
    std::vector<std::string> printed = lines(storycheck::checkDocuments({{"localized_ja.json", text, false}}));
    EXPECT_EQ(printed, std::vector<std::string>{"localized_ja.json: CHECK_TAG: member defined twice (only the first is read)"});
}

TEST(StoryCheck, ArticleRuleIsOnlyAppliedToEnglish) {
    rapidjson::Document doc;
    buildValidDocument(doc);
    // The first A reads as the English article and the second is a proper use of the name, so the
    // article rule alone decides: the same text passes without the flag and fails with it.
    setString(doc, "M_LOGU", {0, 0}, "A little later, A waited.");
    std::string text = toText(doc);
    EXPECT_TRUE(storycheck::checkDocuments({{"localized_ja.json", text, false}}).empty());
    EXPECT_FALSE(storycheck::checkDocuments({{"localized_en.json", text, true}}).empty());
    // The first A touches only Japanese text and is accepted as the name, but the one in "BAR"
    // sits between Latin letters. That rule holds without the English flag, so this text must
    // fail.
    setString(doc, "M_LOGU", {0, 0}, "AとBARで");
    EXPECT_FALSE(storycheck::checkDocuments({{"localized_ja.json", toText(doc), false}}).empty());
}

}  // namespace
