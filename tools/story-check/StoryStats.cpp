/*
 * Measures each character's script and prints the figures as a text table or as JSON. storyStats
 * loads the documents and builds one row per character: characterStats counts entries, lengths and
 * choices from the JSON, and addWaits adds the waits seen in a simulated play. Both statsTable and
 * statsJson take these rows and call languageStats for the totals of each language. Rows must stay
 * grouped by language, and fixed column orders tie the counts to their labels.
 */
#include "StoryStats.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "ChoiceBalance.h"
#include "ScriptRules.h"
#include "Story/StoryEntry.h"
#include "StoryDocument.h"
#include "StorySimulator.h"
#include "StoryTexts.h"
#include "TextMeasure.h"
#include "TimeOfDayWords.h"
#include "engine/StringUtils.h"

namespace storycheck {

// The order is that of the columns kindColumn returns, and statsJson labels the counts by it. A
// change to one needs the same change in the other.
const char* const kCountedKinds[5] = {"question", "auto", "noAnswer", "logu", "mail"};

namespace {

// Follows the order of the three lengths in `choiceLength`, which statsJson writes under these
// keys.
const char* const kPositions[3] = {"best", "wrong", "good"};

using rapidjson::Value;

// Kinds without a column give -1, which the caller tests before using the result as an index.
int kindColumn(EntryKind kind) {
    switch (kind) {
        case EntryKind::Question: return 0;
        case EntryKind::AutoAnswer: return 1;
        case EntryKind::NoAnswer: return 2;
        case EntryKind::Monologue: return 3;
        case EntryKind::Mail: return 4;
        default: return -1;
    }
}

// Adds up strings at any depth of nested arrays. A missing value, or one that is neither a string
// nor an array, counts as 0.
size_t lengthOfStrings(const Value* value, const std::string& language) {
    if (value == nullptr) return 0;
    if (value->IsString()) return textLength(std::string(value->GetString(), value->GetStringLength()), language);
    size_t total = 0;
    if (value->IsArray())
        for (const Value& v : value->GetArray()) total += lengthOfStrings(&v, language);
    return total;
}

CharacterStats characterStats(const StoryDocument& document, const std::string& language, const std::string& route,
                              size_t c) {
    CharacterStats s;
    s.language = language;
    s.route = route;
    s.character = c;
    // The name table has one row per route, 0 for "M" and 1 for "F", the same choice as for
    // kStoryTables below.
    if (const Value* name = at(document.json, "TALK_NAME", {route == "F" ? 1u : 0u, c}); name && name->IsString())
        s.name = name->GetString();
    if (const Value* messages = at(document.json, route + "_Q", {c}); messages && messages->IsArray()) {
        for (const Value& m : messages->GetArray()) {
            if (!m.IsString()) continue;
            const StoryEntry entry = StoryEntry::parse(m.GetString());
            if (const int column = kindColumn(entry.kind); column >= 0) ++s.entries[static_cast<size_t>(column)];
            // Mail and monologue entries are counted above but add no length here, since their
            // texts are measured from the "_M" and "_LOGU" members below.
            if (entry.kind == EntryKind::Question || entry.kind == EntryKind::NoAnswer ||
                entry.kind == EntryKind::AutoAnswer)
                s.length += textLength(entry.rest, language);
        }
    }
    s.length += lengthOfStrings(at(document.json, route + "_M", {c}), language);
    s.length += lengthOfStrings(at(document.json, route + "_LOGU", {c}), language);
    const std::vector<QuestionChoices> questions = questionChoices(document, route, c);
    s.questions = questions.size();
    for (const QuestionChoices& q : questions) {
        for (size_t p = 0; p < 3; ++p) {
            // Holds sums until the loop after this one divides them. The separate lengths are kept
            // as well, because languageStats cannot get the spread from means.
            s.choiceLength[p] += static_cast<double>(q.lengths[p]);
            s.choiceLengths.push_back(q.lengths[p]);
        }
        if (q.bestIsLongest()) ++s.bestIsLongest;
    }
    // Two questions whose best answers have 10 and 14 characters give a mean of 12. A character
    // without questions gets 0 rather than 0/0, a NaN that the JSON writer would refuse.
    for (double& mean : s.choiceLength) mean = questions.empty() ? 0 : mean / static_cast<double>(questions.size());
    // The character's own texts, as story-check's time-of-day warnings count them.
    auto count = [&](const std::string&, const std::string& text) {
        // Counts texts, not words: a text naming two times of day adds one.
        if (!timeOfDayWords(text, language).empty()) ++s.timeOfDayTexts;
    };
    for (const char* pattern : kRouteStoryMembers) {
        std::string name = pattern;
        // Each pattern must contain "%s", as replace throws when find returns npos. For route "F",
        // "%s_Q" would become "F_Q".
        name.replace(name.find("%s"), 2, route);
        if (const Value* v = at(document.json, name, {c})) forEachString(*v, name, count);
    }
    for (const char* table : kStoryTables)
        if (const Value* v = at(document.json, table, {route == "F" ? 1u : 0u, c})) forEachString(*v, table, count);
    return s;
}

// Plays one route of the document and records the shortest and longest gap between one entry's end
// and the next one's arrival. `first` is the row of the route's character 0, so all rows of the
// route must exist before the call.
void addWaits(const std::string& path, const std::string& route, std::vector<CharacterStats>& stats, size_t first) {
    SimulationSettings settings;
    settings.documentPath = path;
    settings.castCode = route;
    std::string error;
    const SimulationResult result = StorySimulator(settings).run(error);
    // A failed simulation is not an error of the statistics: the rows keep `simulated` unset and
    // statsJson writes their waits as null.
    if (!error.empty()) return;
    for (const CharacterRecord& c : result.characters) {
        CharacterStats& s = stats[first + static_cast<size_t>(c.index)];
        s.simulated = true;
        for (size_t e = 1; e < c.entries.size(); ++e) {
            // An entry with a negative end time has no end to measure from, so the gap after it is
            // skipped.
            if (c.entries[e - 1].ended < 0) continue;
            const long wait = static_cast<long>(c.entries[e].arrival - c.entries[e - 1].ended);
            // A negative value means no wait so far. Ends at 100 and 170 followed by arrivals at
            // 160 and 200 give waits of 60 and 30, so the shortest is 30 and the longest 60.
            if (s.shortestWait < 0 || wait < s.shortestWait) s.shortestWait = wait;
            s.longestWait = std::max(s.longestWait, wait);
        }
    }
}

// 59 gives "59s" and 125 gives "2m05s". Minutes are not split into hours, so 3600 gives "60m00s",
// and a negative value, meaning no wait, gives "-".
std::string duration(long seconds) {
    if (seconds < 0) return "-";
    if (seconds < 60) return engine::format("%lds", seconds);
    return engine::format("%ldm%02lds", seconds / 60, seconds % 60);
}

}  // namespace

std::vector<CharacterStats> storyStats(const std::vector<std::string>& paths, std::string& error) {
    std::vector<CharacterStats> stats;
    for (const std::string& path : paths) {
        StoryDocument document;
        Report ignored;
        loadDocument(path, document, ignored);
        if (!document.usable) {
            error = "story-check: cannot read " + path + " as a story document";
            // One unreadable document discards the rows of those before it, so the caller gets
            // either the full set or an empty one with `error` set.
            return {};
        }
        const std::string language = documentLanguage(document.file);
        for (const std::string route : {"M", "F"}) {
            // For the first document this is 0 for route "M" and 13 for route "F". An index stays
            // valid while the vector grows, which a reference to a row would not.
            const size_t first = stats.size();
            for (size_t c = 0; c < kCharactersPerRoute; ++c) stats.push_back(characterStats(document, language, route, c));
            addWaits(path, route, stats, first);
        }
    }
    return stats;
}

// Sums the rows of each language, then turns the sums into means and adds the spread of the single
// choice lengths.
std::vector<LanguageStats> languageStats(const std::vector<CharacterStats>& stats) {
    std::vector<LanguageStats> out;
    for (const CharacterStats& s : stats) {
        // Only the last group is compared, so rows of one language that are not adjacent would
        // open a second group for it.
        if (out.empty() || out.back().language != s.language) out.push_back(LanguageStats{s.language});
        LanguageStats& l = out.back();
        l.questions += s.questions;
        l.bestIsLongest += s.bestIsLongest;
        l.timeOfDayTexts += s.timeOfDayTexts;
        // Multiplying by the number of questions restores the sum behind each mean. Means of 10
        // over 2 questions and 14 over 6 give 104 / 8 = 13, where averaging the means would give
        // 12.
        for (size_t p = 0; p < 3; ++p) l.choiceLength[p] += s.choiceLength[p] * static_cast<double>(s.questions);
    }
    for (LanguageStats& l : out) {
        double sum = 0, squares = 0, n = 0;
        for (const CharacterStats& s : stats) {
            if (s.language != l.language) continue;
            for (size_t length : s.choiceLengths) {
                sum += static_cast<double>(length);
                squares += static_cast<double>(length) * static_cast<double>(length);
                n += 1;
            }
        }
        l.choiceMean = n > 0 ? sum / n : 0;
        // The spread is the standard deviation: lengths 4 and 8 have mean 6 and mean square 40, so
        // it is the root of 40 - 36, which is 2. Rounding can push the difference just below zero,
        // and the max keeps the root from becoming NaN.
        l.choiceSpread = n > 0 ? std::sqrt(std::max(0.0, squares / n - l.choiceMean * l.choiceMean)) : 0;
        for (double& mean : l.choiceLength) mean = l.questions > 0 ? mean / static_cast<double>(l.questions) : 0;
    }
    return out;
}

// The column widths of the heading and of the row format below have to change together. The route
// letter and the two-wide character number fill the three-wide "ch" column.
std::string statsTable(const std::vector<CharacterStats>& stats) {
    std::string out = engine::format("%-4s %-3s %-14s %4s %4s %4s %4s %4s %7s %16s %9s %8s %8s\n", "lang", "ch", "name",
                                     "q", "auto", "noA", "logu", "mail", "length", "choices b/w/g", "best>all",
                                     "min wait", "max wait");
    for (const CharacterStats& s : stats) {
        const std::string share = s.questions == 0 ? "-"
                                                   : engine::format("%zu/%zu", s.bestIsLongest, s.questions);
        // Names are counted in bytes by printf; pad by characters so CJK names line up too.
        std::string name = s.name;
        // Languages measured in characters are taken as two columns per character, so a name of 3
        // characters gets 8 spaces to reach 14. Longer names are not cut and push their row to the
        // right.
        for (size_t n = visibleCharacters(name) * (countsCharacters(s.language) ? 2 : 1); n < 14; ++n) name += ' ';
        out += engine::format("%-4s %s%-2zu %s %4zu %4zu %4zu %4zu %4zu %7zu %5.0f/%4.0f/%4.0f %9s %8s %8s\n",
                              s.language.c_str(), s.route.c_str(), s.character, name.c_str(), s.entries[0], s.entries[1],
                              s.entries[2], s.entries[3], s.entries[4], s.length, s.choiceLength[0],
                              s.choiceLength[1], s.choiceLength[2], share.c_str(), duration(s.shortestWait).c_str(),
                              duration(s.longestWait).c_str());
    }
    out += "length: words (characters for ja, sh, zh) of messages, mails and monologues; choices: mean characters of "
           "the best, wrong and good choice; best>all: questions whose best answer is the longest; waits: story-sim, "
           "best answers, seed 1\n\n";
    for (const LanguageStats& l : languageStats(stats)) {
        out += engine::format("%s: best answer the longest in %zu of %zu questions (%.0f%%); choices %.1f characters, "
                              "spread %.1f (best %.1f, wrong %.1f, good %.1f); %zu texts name a time of day\n",
                              l.language.c_str(), l.bestIsLongest, l.questions,
                              l.questions > 0 ? 100.0 * static_cast<double>(l.bestIsLongest) / static_cast<double>(l.questions) : 0.0,
                              l.choiceMean, l.choiceSpread, l.choiceLength[0], l.choiceLength[1], l.choiceLength[2],
                              l.timeOfDayTexts);
    }
    return out;
}

// Writes the rows and the language totals as one object with the arrays "characters" and
// "languages". The writer emits in call order, so each key must be followed directly by its value.
std::string statsJson(const std::vector<CharacterStats>& stats) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    const auto writeChoiceLength = [&w](const std::array<double, 3>& lengths) {
        w.Key("choiceLength");
        w.StartObject();
        for (size_t p = 0; p < 3; ++p) {
            w.Key(kPositions[p]);
            w.Double(lengths[p]);
        }
        w.EndObject();
    };
    w.StartObject();
    w.Key("characters");
    w.StartArray();
    for (const CharacterStats& s : stats) {
        w.StartObject();
        w.Key("language");
        w.String(s.language.c_str());
        w.Key("route");
        w.String(s.route.c_str());
        w.Key("character");
        w.Uint64(s.character);
        w.Key("name");
        w.String(s.name.c_str());
        w.Key("entries");
        w.StartObject();
        for (size_t k = 0; k < 5; ++k) {
            w.Key(kCountedKinds[k]);
            w.Uint64(s.entries[k]);
        }
        w.EndObject();
        // The key itself tells the unit of the length, so a reader of the JSON has to look for
        // either name.
        w.Key(countsCharacters(s.language) ? "characters" : "words");
        w.Uint64(s.length);
        writeChoiceLength(s.choiceLength);
        w.Key("questions");
        w.Uint64(s.questions);
        w.Key("bestIsLongest");
        w.Uint64(s.bestIsLongest);
        w.Key("shortestWait");
        // Null marks a wait that was not measured, either because the simulation failed or because
        // no gap was found, and keeps it apart from a real wait of 0.
        if (s.simulated && s.shortestWait >= 0) w.Int64(s.shortestWait); else w.Null();
        w.Key("longestWait");
        if (s.simulated && s.longestWait >= 0) w.Int64(s.longestWait); else w.Null();
        w.Key("timeOfDayTexts");
        w.Uint64(s.timeOfDayTexts);
        w.EndObject();
    }
    w.EndArray();
    w.Key("languages");
    w.StartArray();
    for (const LanguageStats& l : languageStats(stats)) {
        w.StartObject();
        w.Key("language");
        w.String(l.language.c_str());
        w.Key("questions");
        w.Uint64(l.questions);
        w.Key("bestIsLongest");
        w.Uint64(l.bestIsLongest);
        w.Key("choiceMean");
        w.Double(l.choiceMean);
        w.Key("choiceSpread");
        w.Double(l.choiceSpread);
        writeChoiceLength(l.choiceLength);
        w.Key("timeOfDayTexts");
        w.Uint64(l.timeOfDayTexts);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace storycheck
