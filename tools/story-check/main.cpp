// story-check: validates the language documents the story is read from.
//
//   story-check localized_ja.json localized_sh.json localized_zh.json localized_en.json
//
// Prints one line per fault and exits 1 when there is any; the first document is the
// reference for the structure of the others, so list the main language first. Faults are
// named at the line of tools/story/src where they were written when the documents are
// built from there ("tools/story/src/en/F.json:120:5: F_Q[3][7]: unknown marker ..."),
// else at the member path ("localized_en.json: F_Q[3][7]: ...").
#include <csignal>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "CheckRun.h"
#include "SourceMap.h"
#include "SourceWatcher.h"
#include "StorySources.h"
#include "StoryStats.h"
#include "engine/Log.h"

namespace {

// Goes to stdout for --help and to stderr after a usage error. Options parsed in main need a line
// here as well.
const char* kUsage =
    "usage: story-check [options] DOCUMENT...\n"
    "  DOCUMENT        a language document (localized_*.json), the main language first\n"
    "  --strict        writers' warnings count as faults (exit status 1)\n"
    "  --no-warnings   print faults only\n"
    "  --sources DIR   the story sources the documents are built from (default: the folder\n"
    "                  tools/story/src beside the documents' folder, when there is one)\n"
    "  --no-sources    name findings by member path, not by source line\n"
    "  --stats         print figures per character and language instead of checking\n"
    "  --json          with --stats: print them as JSON\n"
    "  --watch         rebuild the documents from the sources, check them and print what\n"
    "                  changed, each time a source file changes (until interrupted)\n"
    "  --help          print this and exit\n"
    "Exit status: 0 no fault, 1 faults (or warnings with --strict), 2 usage error.\n";

// The defaults are a plain check: warnings are printed but do not affect the exit status, and
// sources are looked for.
struct Options {
    std::vector<std::string> paths;
    bool strict = false, warnings = true, useSources = true, stats = false, json = false, watch = false;
    std::string sources;
};

// Returns the exit status 2, so that main can report and leave in one return statement.
int usageError(const std::string& message) {
    std::fprintf(stderr, "story-check: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Written by the signal handler and read by the loop in watch. volatile sig_atomic_t is the type a
// handler may set, and it makes the loop read the flag afresh on each round.
volatile std::sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }

// Notes go to stderr, which keeps them apart from the findings on stdout.
void printNotes(const storycheck::CheckOutcome& outcome) {
    for (const std::string& note : outcome.notes)
        if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
}

// With two faults and one warning in four documents the line reads "story-check: 4 document(s), 2
// fault(s), 1 warning(s)"; --no-warnings drops the last part.
std::string summary(const storycheck::CheckOutcome& outcome, size_t documents, const Options& options) {
    std::string line = "story-check: " + std::to_string(documents) + " document(s), " +
                       (outcome.faults == 0 ? std::string("no fault") : std::to_string(outcome.faults) + " fault(s)");
    if (options.warnings) line += ", " + std::to_string(outcome.warnings) + " warning(s)";
    return line;
}

bool shown(const storycheck::Finding& f, const Options& options) { return options.warnings || !f.warning; }

// Works from the counts, not from what was printed, so with --strict a warning hidden by
// --no-warnings still gives 1.
int exitStatus(const storycheck::CheckOutcome& outcome, const Options& options) {
    return outcome.faults > 0 || (options.strict && outcome.warnings > 0) ? 1 : 0;
}

int checkOnce(const Options& options, const storycheck::StorySources& sources) {
    const storycheck::CheckOutcome outcome = storycheck::checkWithSources(options.paths, sources, false);
    printNotes(outcome);
    for (const storycheck::Finding& f : outcome.findings)
        if (shown(f, options)) std::printf("%s\n", f.text.c_str());
    // The summary goes to stderr when there are faults, while the findings themselves stay on
    // stdout.
    std::fprintf(outcome.faults > 0 ? stderr : stdout, "%s\n", summary(outcome, options.paths.size(), options).c_str());
    return exitStatus(outcome, options);
}

// Prints the whole report once, then after every change of a source only the findings that
// appeared ("+") or went away ("-").
int watch(const Options& options, const storycheck::StorySources& sources) {
    storycheck::SourceWatcher watcher(sources.sourceFolder);
    if (!watcher.ready()) {
        std::fprintf(stderr, "story-check: cannot watch %s\n", sources.sourceFolder.c_str());
        return 1;
    }
    // The handlers are set before the first check, so an interrupt during it lets the check finish
    // and then ends the loop at its first test.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    storycheck::CheckOutcome previous = storycheck::checkWithSources(options.paths, sources, true);
    printNotes(previous);
    for (const storycheck::Finding& f : previous.findings)
        if (shown(f, options)) std::printf("%s\n", f.text.c_str());
    std::printf("%s\nstory-check: watching %s\n", summary(previous, options.paths.size(), options).c_str(),
                storycheck::shownPath(sources.sourceFolder).c_str());
    // Output to a pipe or file is buffered in blocks, so without the flush a reader would not see
    // the report while the loop waits.
    std::fflush(stdout);
    while (!interrupted) {
        const std::vector<std::string> changed = watcher.waitForChange(250);
        // An empty result leads back to the loop test, which is how an interrupt gets noticed when
        // no file changes.
        if (changed.empty()) continue;
        for (const std::string& file : changed) std::printf("story-check: %s changed\n", storycheck::shownPath(file).c_str());
        std::fflush(stdout);
        const storycheck::CheckOutcome now = storycheck::checkWithSources(options.paths, sources, true);
        printNotes(now);
        // Findings are matched by key and printed by text. One whose key stays the same prints
        // nothing, even if its text has changed.
        std::set<std::string> before, after;
        for (const storycheck::Finding& f : previous.findings) before.insert(f.key);
        for (const storycheck::Finding& f : now.findings) after.insert(f.key);
        // Findings that went away exist only in the previous outcome, so it must be kept until
        // both lists are printed and replaced last.
        for (const storycheck::Finding& f : previous.findings)
            if (shown(f, options) && after.count(f.key) == 0) std::printf("- %s\n", f.text.c_str());
        for (const storycheck::Finding& f : now.findings)
            if (shown(f, options) && before.count(f.key) == 0) std::printf("+ %s\n", f.text.c_str());
        std::printf("%s\n", summary(now, options.paths.size(), options).c_str());
        std::fflush(stdout);
        previous = now;
    }
    // After an interrupt the status is that of the last finished check.
    return exitStatus(previous, options);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        // Help wins over whatever follows it, but an error in an earlier argument has already
        // ended the program.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--strict") {
            options.strict = true;
        } else if (arg == "--no-warnings") {
            options.warnings = false;
        } else if (arg == "--no-sources") {
            options.useSources = false;
        } else if (arg == "--sources") {
            if (a + 1 >= argc) return usageError("--sources takes a folder");
            // Takes the next argument whatever it looks like, and moves a on so that it is not
            // read again as a document.
            options.sources = argv[++a];
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--watch") {
            options.watch = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option " + arg);
        } else {
            options.paths.push_back(arg);
        }
    }
    // These checks wait until all arguments are read, so options may come in any order. The first
    // also guarantees the paths.front() used below.
    if (options.paths.empty()) return usageError("no document given");
    if (options.json && !options.stats) return usageError("--json goes with --stats");
    if (options.watch && (options.stats || !options.useSources)) return usageError("--watch checks the sources");

    // Figures need no story sources, so this branch returns before they are looked for.
    if (options.stats) {
        engine::Log::setEchoToStderr(false);  // the simulation's game log is not the figures
        std::string error;
        const std::vector<storycheck::CharacterStats> stats = storycheck::storyStats(options.paths, error);
        // On an error nothing is written to stdout, so a reader of the JSON never gets partial
        // figures.
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const std::string out = options.json ? storycheck::statsJson(stats) : storycheck::statsTable(stats);
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }

    const storycheck::StorySources sources = options.useSources
                                                 ? storycheck::findStorySources(options.paths.front(), options.sources)
                                                 : storycheck::StorySources{};
    // A folder named by the user must hold sources. Without --sources a plain check goes on when
    // none are found, and only --watch insists on them.
    if (!options.sources.empty() && !sources.found())
        return usageError("no story sources in " + options.sources);
    if (options.watch) {
        if (!sources.found()) return usageError("--watch needs the story sources (see --sources)");
        return watch(options, sources);
    }
    return checkOnce(options, sources);
}
