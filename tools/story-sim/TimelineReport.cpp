/*
 * Turns a finished SimulationResult into a string, either as readable lines or as a JSON document.
 * Both forms walk the same nesting, characters and then the entries of each, and leave the result
 * unchanged. The text form passes the event times through offset() and flattens shown texts and
 * ending pages with oneLine(). The JSON form writes plain second counts and unflattened strings,
 * leaving the formatting to its reader. Nothing is kept between calls, so the same result gives
 * the same string, which lets two reports be compared line by line.
 */
#include "TimelineReport.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/StringUtils.h"

namespace {

// Both report forms print these words, so a changed word also changes the JSON "policy" value. The
// switch has no default, which lets a compiler warn when an enumerator is added without a name
// here.
const char* policyName(AnswerPolicy policy) {
    switch (policy) {
        case AnswerPolicy::Best: return "best";
        case AnswerPolicy::Wrong: return "wrong";
        case AnswerPolicy::Random: return "random";
        case AnswerPolicy::Listed: return "listed";
    }
    return "best";
}

/// The shown text on one line: line breaks as " / ".
std::string oneLine(std::string text) {
    // The search resumes at the replaced position. That ends, because " / " holds no line break of
    // its own: "a\nb" becomes "a / b".
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, " / ");
    return text;
}

}  // namespace

// A negative count stands for a time that never came and prints as "-". The day part appears from
// 86400 seconds on: 93784 is one day and 7384 seconds, so "+1d 02:03:04", while 7384 alone gives
// "+02:03:04".
std::string TimelineReport::offset(int64_t seconds) {
    if (seconds < 0) return "-";
    const long days = static_cast<long>(seconds / 86400);
    const int rest = static_cast<int>(seconds % 86400);
    const std::string clock = engine::format("%02d:%02d:%02d", rest / 3600, rest / 60 % 60, rest % 60);
    return days > 0 ? engine::format("+%ldd %s", days, clock.c_str()) : "+" + clock;
}

std::string TimelineReport::duration(int64_t seconds) {
    // Negative lengths count as zero and give "0s". The larger units appear only when needed: 192
    // gives "3m 12s" and 3723 gives "1h 02m 03s".
    const long s = static_cast<long>(seconds < 0 ? 0 : seconds);
    if (s < 60) return engine::format("%lds", s);
    if (s < 3600) return engine::format("%ldm %02lds", s / 60, s % 60);
    return engine::format("%ldh %02ldm %02lds", s / 3600, s / 60 % 60, s % 60);
}

std::string TimelineReport::text(const SimulationResult& result) {
    const SimulationSettings& s = result.settings;
    std::string out = engine::format("Route %s (player %s), policy %s, seed %u, reply delay %lds\n", s.castCode.c_str(),
                                     s.castCode == "F" ? "M" : "F", policyName(s.policy), s.seed,
                                     static_cast<long>(s.replyDelay));
    int good = 0, bad = 0;
    int64_t lastEnding = 0;
    for (const CharacterRecord& c : result.characters) {
        out += engine::format("\n#%d %s: unlocked %s\n", c.index, c.name.c_str(), offset(c.unlocked).c_str());
        for (const EntryRecord& e : c.entries) {
            out += engine::format("  [%d] %-8s arrives %s (%s)", e.index, entryKindName(e.kind), e.arrivalStamp.c_str(),
                                  offset(e.arrival).c_str());
            // Delivery is printed only where it differs from the arrival, which keeps the usual
            // line short.
            if (e.delivered != e.arrival) out += " delivered " + offset(e.delivered);
            out += "  \"" + oneLine(e.shown) + "\"\n";
            // An entry without an answer slot has a negative slot, and one that has not ended has
            // a negative end time. An answer line needs both to be set; a mail without a slot gets
            // an "opened" line instead.
            if (e.slot >= 0 && e.ended >= 0)
                out += engine::format("        answer %s slot %d choice %d \"%s\" -> affection %d\n",
                                      offset(e.ended).c_str(), e.slot, e.choice, e.answer.c_str(), e.motionAfter);
            else if (e.kind == EntryKind::Mail && e.ended >= 0)
                out += "        opened " + offset(e.ended) + "\n";
        }
        if (c.ended) {
            out += engine::format("  ending %s at %s, affection %d: %s\n", c.good ? "GOOD" : "BAD",
                                  offset(c.endedAt).c_str(), c.motion, c.endingText.c_str());
            // Pages are numbered from 1 for the reader, though the index starts at 0.
            for (size_t page = 0; page < c.endingPages.size(); ++page)
                out += engine::format("    %s %zu: %s\n", c.good ? "story page" : "end card", page + 1,
                                      oneLine(c.endingPages[page]).c_str());
            (c.good ? good : bad) += 1;
            // Characters come in stored order, not in the order they ended, so the latest ending
            // has to be searched for.
            if (c.endedAt > lastEnding) lastEnding = c.endedAt;
        } else {
            out += engine::format("  not ended (affection %d)\n", c.motion);
        }
    }
    // Those that did not end are what remains of all characters after the good and bad ones: 13
    // characters with 9 good and 2 bad leave 2.
    out += engine::format("\n%d good, %d bad, %d not ended; last ending %s; simulated %s\n", good, bad,
                          static_cast<int>(result.characters.size()) - good - bad, offset(lastEnding).c_str(),
                          offset(result.simulatedSeconds).c_str());
    return out;
}

std::string TimelineReport::json(const SimulationResult& result) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    const SimulationSettings& s = result.settings;
    w.StartObject();
    w.Key("route");
    w.String(s.castCode.c_str());
    w.Key("policy");
    w.String(policyName(s.policy));
    w.Key("seed");
    w.Uint(s.seed);
    w.Key("replyDelay");
    w.Int64(s.replyDelay);
    w.Key("start");
    w.Int64(s.start);
    w.Key("simulatedSeconds");
    w.Int64(result.simulatedSeconds);
    w.Key("allEnded");
    w.Bool(result.allEnded);
    w.Key("characters");
    w.StartArray();
    for (const CharacterRecord& c : result.characters) {
        w.StartObject();
        w.Key("index");
        w.Int(c.index);
        w.Key("name");
        w.String(c.name.c_str());
        w.Key("unlocked");
        w.Int64(c.unlocked);
        w.Key("entries");
        w.StartArray();
        for (const EntryRecord& e : c.entries) {
            w.StartObject();
            w.Key("index");
            w.Int(e.index);
            w.Key("kind");
            w.String(entryKindName(e.kind));
            w.Key("text");
            w.String(e.raw.c_str());
            w.Key("shown");
            w.String(e.shown.c_str());
            w.Key("arrivalStamp");
            w.String(e.arrivalStamp.c_str());
            w.Key("arrival");
            w.Int64(e.arrival);
            w.Key("delivered");
            w.Int64(e.delivered);
            w.Key("ended");
            w.Int64(e.ended);
            // The four answer fields are left out for an entry without a slot, so a reader has to
            // test for "slot" before using them.
            if (e.slot >= 0) {
                w.Key("slot");
                w.Int(e.slot);
                w.Key("choice");
                w.Int(e.choice);
                w.Key("answer");
                w.String(e.answer.c_str());
                w.Key("affection");
                w.Int(e.motionAfter);
            }
            w.EndObject();
        }
        w.EndArray();
        w.Key("ending");
        // The "ending" key is present for every character, with null for a conversation that did
        // not end.
        if (c.ended) {
            w.StartObject();
            w.Key("good");
            w.Bool(c.good);
            w.Key("at");
            w.Int64(c.endedAt);
            w.Key("affection");
            w.Int(c.motion);
            w.Key("text");
            w.String(c.endingText.c_str());
            // The key itself tells the two kinds of ending apart; under either one the value is an
            // array of page strings.
            w.Key(c.good ? "storyPages" : "endCard");
            w.StartArray();
            for (const std::string& page : c.endingPages) w.String(page.c_str());
            w.EndArray();
            w.EndObject();
        } else {
            w.Null();
        }
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}
