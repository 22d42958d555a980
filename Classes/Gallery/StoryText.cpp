#include "Gallery/StoryText.h"

namespace {

// Replaces every "A" by `name`, scanning on after each inserted name so that a name holding
// an "A" of its own is not expanded again. "A" is one byte in UTF-8 and never part of a
// longer sequence, so a byte search is safe on any text.
void replacePlayerMarks(std::string& page, const std::string& name) {
    std::string::size_type at = page.find('A');
    while (at != std::string::npos) {
        page.replace(at, 1, name);
        at = page.find('A', at + name.size());
    }
}

}  // namespace

std::vector<std::string> StoryText::pages(const std::string& text, const std::string& playerName) {
    std::vector<std::string> result;
    std::string::size_type start = 0;
    for (std::string::size_type bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        std::string page = text.substr(start, bar - start);
        replacePlayerMarks(page, playerName);
        result.push_back(std::move(page));
        start = bar + 1;
    }
    return result;
}
