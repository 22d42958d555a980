// The writers' warnings: words that name a time or count a name's letters, per language;
// choices that give the best answer away; texts empty in one language only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NameLengthWords.h"
#include "SourceMap.h"
#include "StoryCheck.h"
#include "StoryDocumentFixture.h"
#include "TimeOfDayWords.h"

namespace {

using storycheck::Report;
using storycheck_test::buildValidDocument;
using storycheck_test::setString;
using storycheck_test::toText;
using Words = std::vector<std::string>;

// One text and the exact list of words expected from it, shared by both word tests; an empty list
// means the text must raise nothing.
struct WordCase {
    const char* language;
    const char* text;
    Words expected;
};

TEST(WritersWarnings, TimeOfDayWordsInEachLanguage) {
    const WordCase cases[] = {
        {"ja", "おはよう！今朝は7時に起きた", {"おはよう", "今朝", "朝", "7時"}},
        {"ja", "3時間も待ったし、一時的に休むね", {}},
        {"ja", "夜七時ごろに電話する", {"夜", "七時"}},
        {"sh", "昨天凌晨两点多才睡", {"凌晨", "昨天", "两点"}},
        {"sh", "有一点累，但很开心", {}},
        {"zh", "明天晚上十點見", {"晚上", "明天", "十點"}},
        {"en", "See you tomorrow morning, around 7 pm. I am here", {"tomorrow", "morning", "7 pm"}},
        {"en", "Yesterday's Evening show ended at 11pm", {"yesterday's", "evening", "11pm"}},
        {"en", "A nightingale sang; I am a morningless person", {}},
    };
    for (const WordCase& c : cases)
        EXPECT_EQ(storycheck::timeOfDayWords(c.text, c.language), c.expected) << c.language << ": " << c.text;
}

TEST(WritersWarnings, LetterCountsAfterTheNamePlaceholder) {
    // "A" stands for the player's name. A count is reported when it follows that letter on the
    // same line, even in a later sentence. The hyphen of "four-letter" comes back as a space, and
    // "last letter" has no number, so it is no count.
    const WordCase cases[] = {
        {"ja", "献辞の一行目に、Aと書いた。その一文字を書くのに時間がかかった。", {"一文字"}},
        {"ja", "その一文字、Aには言えない", {}},         // before the name
        {"ja", "Aの言葉、一字ずつ保存しておきたい", {}},  // one by one, no count
        {"ja", "Aと書いた。\nその一文字", {}},           // another line
        {"sh", "A，两个字，我写了很久", {"两个字"}},
        {"sh", "A说的话，我想一个字一个字地保存", {}},  // word by word
        {"zh", "A，兩個字，我寫了很久", {"兩個字"}},
        {"en", "A: four letters I wrote a hundred times", {"four letters"}},
        {"en", "A, a four-letter name", {"four letter"}},
        {"en", "When A's last letter came, I read it twice", {}},
        {"en", "No placeholder here: two letters", {}},
    };
    for (const WordCase& c : cases)
        EXPECT_EQ(storycheck::letterCountsAfterName(c.text, c.language), c.expected) << c.language << ": " << c.text;
}

// The English document's warnings at `path`; the three others are the unchanged fixture.
std::vector<std::string> warningsOf(const Report& report, const std::string& path) {
    std::vector<std::string> out;
    // The path must match exactly: asking for M_A[1] would not return a warning placed at
    // M_A[1][0].
    for (const auto& d : report.warnings())
        if (d.path == path && d.file == "localized_en.json") out.push_back(Report::format(d, nullptr, true));
    return out;
}

// Checks four documents of which just the English one may differ. The order of steps matters:
// changeAll runs before the reference text is taken, so its edits reach all four, while
// changeEnglish runs after it and reaches the English text alone.
Report checkFour(const std::function<void(rapidjson::Document&)>& changeEnglish,
                 const std::function<void(rapidjson::Document&)>& changeAll = nullptr) {
    rapidjson::Document doc;
    buildValidDocument(doc);
    if (changeAll) changeAll(doc);
    const std::string reference = toText(doc);
    changeEnglish(doc);
    return storycheck::checkDocuments({{"localized_ja.json", reference, false},
                                       {"localized_sh.json", reference, false},
                                       {"localized_zh.json", reference, false},
                                       {"localized_en.json", toText(doc), true}});
}

// Paths read M_A[character][answer slot][choice], with the choices in the order best, wrong, good.
// Slot 1 is an automatic answer and is left out of the count, which is why character 2 is reported
// with 2 of 2 questions, and why slots 0 and 2 are the ones changed for character 0.
TEST(WritersWarnings, BestAnswerLongestInMostQuestionsAndWideSpreads) {
    const Report report = checkFour([](rapidjson::Document& d) {
        // Character 0: the best answer is the shortest in both questions.
        setString(d, "M_A", {0, 0, 0}, "Yes");
        setString(d, "M_A", {0, 2, 0}, "Ok");
        // Character 1: a very long wrong answer among two short ones.
        setString(d, "M_A", {1, 0, 1}, "Honestly I would rather not talk to anybody today at all");
    });
    EXPECT_TRUE(report.empty());  // warnings are no faults
    // The fixture's best answers are the longest everywhere else.
    EXPECT_EQ(warningsOf(report, "M_A[2]"),
              std::vector<std::string>{"localized_en.json: M_A[2]: warning: the best answer is the longest in 2 of "
                                       "2 questions (100%); aim near a third, at most a half"});
    EXPECT_TRUE(warningsOf(report, "M_A[0]").empty());
    // Spaces are not counted: the long answer has 56 characters with its 10 spaces and is reported
    // as 46. That is more than twice the shortest choice, 3.
    EXPECT_EQ(warningsOf(report, "M_A[1][0]"),
              std::vector<std::string>{"localized_en.json: M_A[1][0]: warning: choices of 13, 46 and 3 characters "
                                       "(best, wrong, good): the longest is more than twice the shortest"});
    EXPECT_TRUE(warningsOf(report, "M_A[1][1]").empty()) << "automatic answers have no choices to weigh";
}

TEST(WritersWarnings, TextEmptyInOneLanguageOnly) {
    const Report report = checkFour(
        [](rapidjson::Document& d) {
            // A text of blanks alone counts as empty, so this must warn although the string has a
            // character in it.
            setString(d, "M_M", {2, 0, 0}, " ");
            setString(d, "F_LOGU", {3, 0}, "One\nTwo\nThree");
            setString(d, "INTRO", {0, 4}, "One\nTwo");  // lines broken differently: no warning
        },
        [](rapidjson::Document& d) { setString(d, "F_LOGU", {3, 0}, "One\n\nThree"); });
    EXPECT_EQ(warningsOf(report, "M_M[2][0][0]"),
              std::vector<std::string>{"localized_en.json: M_M[2][0][0]: warning: empty where localized_ja.json has text"});
    EXPECT_EQ(warningsOf(report, "F_LOGU[3][0]"),
              std::vector<std::string>{
                  "localized_en.json: F_LOGU[3][0]: warning: line 2 has text where localized_ja.json is empty"});
    EXPECT_TRUE(warningsOf(report, "INTRO[0][4]").empty());
}

TEST(SourceMap, PlacesAMemberOrTheNearestAroundItOnlyForUpToDateDocuments) {
    storycheck::SourceMap map;
    std::string error;
    ASSERT_TRUE(map.load(R"({"files": ["/nowhere/src/en/M.json"], "documents": {
        "en": {"document": "/out/localized_en.json", "upToDate": true,
               "places": {"M_M": [0, 10, 3], "M_M[2]": [0, 40, 5], "M_Q[0][1]": [0, 7, 9]}},
        "ja": {"document": "/out/localized_ja.json", "upToDate": false, "places": {"M_M": [0, 1, 1]}}}})",
                         error))
        << error;
    const auto exact = map.place("localized_en.json", "M_Q[0][1]");
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->file, "/nowhere/src/en/M.json");
    EXPECT_EQ(std::make_pair(exact->line, exact->column), std::make_pair(7, 9));
    const auto around = map.place("localized_en.json", "M_M[2][1]");  // a body the sources lack
    ASSERT_TRUE(around);
    EXPECT_EQ(around->line, 40);
    // No place is listed for this member or around it, so there is no answer. The next lookup has
    // a listed place but an outdated document, and old positions are withheld.
    EXPECT_FALSE(map.place("localized_en.json", "RECEIVE_MSG"));
    EXPECT_FALSE(map.place("localized_ja.json", "M_M"));
    EXPECT_EQ(map.staleDocuments(), std::vector<std::string>{"localized_ja.json"});
    // Valid JSON of the wrong shape, an array instead of an object, must be refused as well.
    EXPECT_FALSE(map.load("[1, 2]", error));
}

}  // namespace
