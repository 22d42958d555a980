// story-check: validates the language documents the story is read from.
//
//   story-check localized_ja.json localized_sh.json localized_zh.json localized_en.json
//
// Prints one line per fault ("localized_en.json: F_Q[3][7]: unknown marker \"mial\"") and
// exits 1 when there is any; the first document is the reference for the structure of the
// others, so list the main language first.
#include <cstdio>
#include <string>
#include <vector>

#include "StoryCheck.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: story-check <document.json>...\n");
        return 2;
    }
    std::vector<std::string> paths(argv + 1, argv + argc);
    storycheck::Report report = storycheck::checkFiles(paths);
    for (const storycheck::Diagnostic& d : report.diagnostics()) {
        std::printf("%s\n", storycheck::Report::format(d).c_str());
    }
    if (!report.empty()) {
        std::fprintf(stderr, "story-check: %zu fault(s)\n", report.diagnostics().size());
        return 1;
    }
    std::printf("story-check: %zu document(s), no fault\n", paths.size());
    return 0;
}
