// story-sim: plays one route of a language document headless with a simulated clock and
// prints each conversation's timeline (arrivals, answers, affection, ending).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "StorySimulator.h"
#include "TimelineReport.h"
#include "engine/Log.h"

namespace {

// Goes to standard output for --help and to standard error after a usage fault. The defaults
// quoted here repeat those in SimulationSettings, so change both together; 30 days there is 30 *
// 86400 seconds.
const char* kUsage =
    "usage: story-sim DOCUMENT --route M|F [options]\n"
    "  DOCUMENT             a language document (localized_*.json)\n"
    "  --route M|F          the characters' gender: the route whose M_/F_ members are played\n"
    "  --policy P           best (default), wrong or random\n"
    "  --seed N             seed of the waits, the choice order and the random policy (default 1)\n"
    "  --choices L          choice positions per answer slot, e.g. 0,2,1 (best once it runs out)\n"
    "  --choices-for I:L    the same for character index I only (repeatable)\n"
    "  --reply-delay S      seconds the player takes to answer or open a mail (default 0)\n"
    "  --name NAME          the player's name in monologues (default Player)\n"
    "  --start EPOCH        first play in epoch seconds (default 1767225600)\n"
    "  --max-days D         give up after D simulated days (default 30)\n"
    "  --json               print JSON instead of text\n"
    "  --log                echo the game's log lines to standard error\n";

// Accepts single digits 0 to 2 parted by commas, without spaces: "0,2,1" gives 0, 2, 1. On failure
// the output may hold the items read so far, so callers must not use it.
bool parseList(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t at = 0;
    // Running up to and including the end makes "0," yield an empty last item, which is refused.
    // An empty text is refused the same way.
    while (at <= text.size()) {
        const size_t comma = text.find(',', at);
        const std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (item.size() != 1 || item[0] < '0' || item[0] > '2') return false;
        out.push_back(item[0] - '0');
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return !out.empty();
}

// Returns the exit status so that callers can report and leave main in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "story-sim: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

// Exits with 0 when every conversation ended, 1 when the simulation reported an error, 2 for wrong
// usage and 3 when the time limit came first.
int main(int argc, char** argv) {
    SimulationSettings settings;
    bool json = false, echoLog = false, routeGiven = false, policyGiven = false;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        // Moves the loop's own index forward, so the value isn't read again as an option. The next
        // argument is taken as it stands, even when it starts with a dash.
        auto value = [&](std::string& out) {
            if (a + 1 >= argc) return false;
            out = argv[++a];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--log") {
            echoLog = true;
        } else if (arg == "--route") {
            // The value must be fetched first; the comparisons then look at what was just stored
            // in v.
            if (!value(v) || (v != "M" && v != "F")) return fail("--route takes M or F");
            settings.castCode = v;
            routeGiven = true;
        } else if (arg == "--policy") {
            if (!value(v)) return fail("--policy takes a value");
            policyGiven = true;
            if (v == "best") settings.policy = AnswerPolicy::Best;
            else if (v == "wrong") settings.policy = AnswerPolicy::Wrong;
            else if (v == "random") settings.policy = AnswerPolicy::Random;
            else return fail("unknown policy " + v);
        } else if (arg == "--seed") {
            if (!value(v)) return fail("--seed takes a number");
            settings.seed = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
        } else if (arg == "--choices") {
            if (!value(v) || !parseList(v, settings.choices)) return fail("--choices takes positions 0..2, e.g. 0,2,1");
            // Giving a list selects the policy by itself, so there is no "listed" value for
            // --policy.
            settings.policy = AnswerPolicy::Listed;
        } else if (arg == "--choices-for") {
            // A missing value is treated like a missing colon, so both reach the same message.
            // "3:0,2,1" gives character 3 the list 0, 2, 1.
            const size_t colon = value(v) ? v.find(':') : std::string::npos;
            std::vector<int> list;
            if (colon == std::string::npos || !parseList(v.substr(colon + 1), list))
                return fail("--choices-for takes INDEX:LIST, e.g. 3:0,2,1");
            // Repeating the option for the same index replaces that character's earlier list.
            settings.choicesByCharacter[std::atoi(v.substr(0, colon).c_str())] = list;
            settings.policy = AnswerPolicy::Listed;
        } else if (arg == "--reply-delay") {
            if (!value(v)) return fail("--reply-delay takes seconds");
            settings.replyDelay = std::strtoll(v.c_str(), nullptr, 10);
        } else if (arg == "--name") {
            if (!value(settings.playerName)) return fail("--name takes a name");
        } else if (arg == "--start") {
            if (!value(v)) return fail("--start takes epoch seconds");
            settings.start = std::strtoll(v.c_str(), nullptr, 10);
        } else if (arg == "--max-days") {
            if (!value(v)) return fail("--max-days takes a number");
            // Days become seconds, the unit the simulator counts in: 2 gives 172800.
            settings.maxSeconds = std::strtoll(v.c_str(), nullptr, 10) * 86400;
        } else if (!arg.empty() && arg[0] == '-') {
            // Reached only after the known options, so whatever else starts with a dash is refused
            // rather than taken for the document.
            return fail("unknown option " + arg);
        } else if (settings.documentPath.empty()) {
            settings.documentPath = arg;
        } else {
            return fail("one document only");
        }
    }
    if (settings.documentPath.empty()) return fail("no document given");
    // The settings do have a default route, but it must be named here all the same.
    if (!routeGiven) return fail("no route given");
    if (policyGiven && settings.policy != AnswerPolicy::Listed && !settings.choices.empty())
        return fail("--policy and --choices exclude each other");

    // Set before the run so that the game's log lines are echoed from its start.
    engine::Log::setEchoToStderr(echoLog);
    std::string error;
    const SimulationResult result = StorySimulator(settings).run(error);
    // The error text is the only sign of failure: the result returned with it has no characters,
    // so no report is printed.
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string report = json ? TimelineReport::json(result) : TimelineReport::text(result);
    // Written by length rather than as a format string, so percent signs in story text come out
    // unchanged.
    std::fwrite(report.data(), 1, report.size(), stdout);
    // A run that hit the time limit has still printed its report; only the status tells it apart.
    return result.allEnded ? 0 : 3;
}
