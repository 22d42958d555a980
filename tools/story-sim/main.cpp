// story-sim: plays one route of a language document headless with a simulated clock and
// prints each conversation's timeline (arrivals, answers, affection, ending); draws it as a
// page (--html), lets a writer play it in the terminal (--play), or re-runs it whenever
// the story sources change (--watch).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CheckRun.h"
#include "LineDiff.h"
#include "SourceMap.h"
#include "SourceWatcher.h"
#include "StorySimulator.h"
#include "StorySources.h"
#include "TerminalPlay.h"
#include "TimelinePage.h"
#include "TimelineReport.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

// Printed to standard output by --help and to standard error by fail(). The option parsing in
// main() is separate, so a new option or a changed range has to be entered in both places.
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
    "  --html FILE          also write the route's timeline as a page (inline SVG, nothing fetched)\n"
    "  --play               play in the terminal: pick each answer with a key (1, 2, 3; q quits);\n"
    "                       works with input piped in; nothing is saved\n"
    "  --character I        with --play: play character I (0..12) only\n"
    "  --watch              rebuild the document from the story sources, check it and re-run\n"
    "                       whenever a source changes, printing only what changed\n"
    "  --sources DIR        with --watch: the story sources (default: tools/story/src beside\n"
    "                       the document's folder)\n"
    "  --log                echo the game's log lines to standard error\n"
    "  --help               print this and exit\n"
    "Exit status: 0 every conversation ended, 3 some did not, 1 the document cannot be read,\n"
    "2 usage error.\n";

// Accepts single digits 0 to 2 separated by commas: "0,2,1" gives {0, 2, 1}. On false, out may
// already hold the items before the bad one, so a caller must not use it then.
bool parseList(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t at = 0;
    // The test is <= so that a trailing comma is caught: for "0," the position reaches 2, the size
    // of the text, and the empty item found there is refused. An empty text fails the same way on
    // its first pass.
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

// Returns the usage-error status, so a caller can report and leave in one statement with return
// fail(...).
int fail(const std::string& message) {
    std::fprintf(stderr, "story-sim: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// What a run writes besides its exit status. An empty htmlPath means that no page is written.
struct Outputs {
    bool json = false;
    std::string htmlPath;
    bool echoLog = false;
};

// One run and what it prints; the report text, for --watch to compare runs.
int simulateOnce(const SimulationSettings& settings, const Outputs& outputs, std::string& report, bool print) {
    // The check before a watched run leaves the game's log echo on; the run follows --log.
    engine::Log::setEchoToStderr(outputs.echoLog);
    // The run reports failure through this string: if it is not empty, the result is not used and
    // the caller's report stays as it was.
    std::string error;
    const SimulationResult result = StorySimulator(settings).run(error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    report = outputs.json ? TimelineReport::json(result) : TimelineReport::text(result);
    // Written by length and not as a format string, because story text may contain a percent sign.
    if (print) std::fwrite(report.data(), 1, report.size(), stdout);
    // The page does not depend on print, so a watched re-run renews it even though its report is
    // not printed in full. A page that cannot be written gives status 1, after the report has gone
    // out.
    if (!outputs.htmlPath.empty() && !engine::FileSystem::writeFile(outputs.htmlPath, TimelinePage::html(result))) {
        std::fprintf(stderr, "story-sim: cannot write %s\n", outputs.htmlPath.c_str());
        return 1;
    }
    // 3 keeps an unfinished route apart from a failure: the run itself worked, but at least one
    // conversation had no ending.
    return result.allEnded ? 0 : 3;
}

// Takes its own copy of the settings, so the focus and the observer set here do not reach the
// caller.
int play(SimulationSettings settings, int focus) {
    settings.focus = focus;
    TerminalPlay player(settings, stdout);
    // The simulator gets a plain pointer, so player has to outlive the run; both are local to this
    // function and player is declared first.
    settings.observer = &player;
    player.introduce();
    std::string error;
    const SimulationResult result = StorySimulator(settings).run(error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

// A signal handler may do very little, so this one only sets a flag of the type the language
// allows for that. The loop in watch() reads it and leaves by the normal path.
volatile std::sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }

// After each change of a source: the build's and the check's news, then the lines of the
// timeline that changed.
int watch(const SimulationSettings& settings, const Outputs& outputs, const std::string& sourceFolder) {
    const storycheck::StorySources sources = storycheck::findStorySources(settings.documentPath, sourceFolder);
    if (!sources.found()) return fail("--watch needs the story sources (see --sources)");
    // Created before the first check and run, so a folder that cannot be watched ends the command
    // before any of that work is done.
    storycheck::SourceWatcher watcher(sources.sourceFolder);
    if (!watcher.ready()) {
        std::fprintf(stderr, "story-sim: cannot watch %s\n", sources.sourceFolder.c_str());
        return 1;
    }
    // Installed before the first run, so an interrupt during it is remembered and the loop below
    // is never entered.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    const std::vector<std::string> document = {settings.documentPath};
    // Faults found here do not stop the first run; they are only counted in the line printed after
    // it. Inside the loop they do hold a re-run back.
    const storycheck::CheckOutcome checked = storycheck::checkWithSources(document, sources, true);
    std::string report;
    // Prints the whole timeline once and keeps it in report, the base that the first change is
    // compared with.
    int status = simulateOnce(settings, outputs, report, true);
    std::printf("story-sim: %zu fault(s) in the document; watching %s\n", checked.faults,
                storycheck::shownPath(sources.sourceFolder).c_str());
    // Output to a pipe or file is buffered in blocks, so without the flushes in this function a
    // reader there would see the news late.
    std::fflush(stdout);
    while (!interrupted) {
        const std::vector<std::string> changed = watcher.waitForChange(250);
        // An empty list means the wait ended without a change; going round again lets the loop
        // test the interrupt flag.
        if (changed.empty()) continue;
        for (const std::string& file : changed) std::printf("story-sim: %s changed\n", storycheck::shownPath(file).c_str());
        std::fflush(stdout);
        const storycheck::CheckOutcome now = storycheck::checkWithSources(document, sources, true);
        for (const std::string& note : now.notes)
            if (!note.empty()) std::printf("%s\n", note.c_str());
        // Faults only: the writers' warnings are story-check's to show.
        for (const storycheck::Finding& f : now.findings)
            if (!f.warning) std::printf("%s\n", f.text.c_str());
        // Leaves report and status as they were, so after a faulty edit is put right the next
        // comparison is still made with the last timeline that was run.
        if (now.buildFailed || now.faults > 0) {
            std::printf("story-sim: not re-run until the document builds without faults\n");
            std::fflush(stdout);
            continue;
        }
        std::string next;
        // Runs without printing, since only the lines that differ from the previous report are to
        // be shown. With --json the same comparison is made on the lines of the JSON text.
        status = simulateOnce(settings, outputs, next, false);
        const std::vector<std::string> lines = changedLines(report, next);
        for (const std::string& line : lines) std::printf("%s\n", line.c_str());
        if (lines.empty()) std::printf("story-sim: the timeline did not change\n");
        report = next;
        std::fflush(stdout);
    }
    // The status of the latest run, not of the whole session: if the first run gave 3 and a later
    // one 0, the command ends with 0.
    return status;
}

}  // namespace

// Reads all options first, then checks which ones go together, and last hands over to play(),
// watch() or a single run. A bad option returns through fail() at once, before any simulation
// starts.
int main(int argc, char** argv) {
    SimulationSettings settings;
    Outputs outputs;
    bool routeGiven = false, policyGiven = false, playing = false, watching = false;
    // -1 means that no character was chosen; the check after the loop relies on it to tell whether
    // --character was given.
    int focus = -1;
    std::string sourceFolder;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        // Fetches the argument after the option and moves a onto it, so the loop's own step then
        // passes over it. Returns false, with out unchanged, when the option is the last argument.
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
            outputs.json = true;
        } else if (arg == "--html") {
            if (!value(outputs.htmlPath)) return fail("--html takes a file name");
        } else if (arg == "--play") {
            playing = true;
        } else if (arg == "--character") {
            char* end = nullptr;
            // The order inside the condition matters: value() fills v, then strtol sets both focus
            // and end, and only then is *end read. "12" passes, "12x" stops at the x and is
            // refused, and "13" fails the range test.
            if (!value(v) || (focus = static_cast<int>(std::strtol(v.c_str(), &end, 10)), *end != '\0') || focus < 0 ||
                focus > 12)
                return fail("--character takes an index 0..12");
        } else if (arg == "--watch") {
            watching = true;
        } else if (arg == "--sources") {
            if (!value(sourceFolder)) return fail("--sources takes a folder");
        } else if (arg == "--log") {
            outputs.echoLog = true;
        } else if (arg == "--route") {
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
            // Giving a list also selects the Listed policy, so --choices works without --policy.
            if (!value(v) || !parseList(v, settings.choices)) return fail("--choices takes positions 0..2, e.g. 0,2,1");
            settings.policy = AnswerPolicy::Listed;
        } else if (arg == "--choices-for") {
            // A missing value is turned into "no colon found", so the one test below covers both
            // mistakes. "3:0,2,1" splits at position 1 into character 3 and the list {0, 2, 1}.
            const size_t colon = value(v) ? v.find(':') : std::string::npos;
            std::vector<int> list;
            if (colon == std::string::npos || !parseList(v.substr(colon + 1), list))
                return fail("--choices-for takes INDEX:LIST, e.g. 3:0,2,1");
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
            // Given in days but kept in seconds: 30 becomes 2592000.
            settings.maxSeconds = std::strtoll(v.c_str(), nullptr, 10) * 86400;
        } else if (!arg.empty() && arg[0] == '-') {
            // Comes after the known options and before the document, so a mistyped option is
            // reported and not taken for a file name. It also means a document path cannot start
            // with a dash.
            return fail("unknown option " + arg);
        } else if (settings.documentPath.empty()) {
            settings.documentPath = arg;
        } else {
            return fail("one document only");
        }
    }
    if (settings.documentPath.empty()) return fail("no document given");
    if (!routeGiven) return fail("no route given");
    if (policyGiven && settings.policy != AnswerPolicy::Listed && !settings.choices.empty())
        return fail("--policy and --choices exclude each other");

    // Tested once all arguments are read, so --character may stand before or after --play.
    if (focus >= 0 && !playing) return fail("--character goes with --play");
    // The terminal game writes to standard output itself and does not pass through simulateOnce(),
    // where the JSON and the page are made.
    if (playing && (watching || outputs.json || !outputs.htmlPath.empty()))
        return fail("--play goes with none of --watch, --json, --html");
    if (!sourceFolder.empty() && !watching) return fail("--sources goes with --watch");

    // Needed here although simulateOnce() sets it too: play() does not call that function, and
    // without this line --log would have no say there.
    engine::Log::setEchoToStderr(outputs.echoLog);
    if (playing) return play(settings, focus);
    if (watching) return watch(settings, outputs, sourceFolder);
    std::string report;
    return simulateOnce(settings, outputs, report, true);
}
