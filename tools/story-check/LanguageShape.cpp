/*
 * Walks two language documents side by side and warns where one has text and the other has none.
 * compareLanguageShape hands usable documents to ShapeComparer, which descends from each shared
 * top-level member through nested arrays down to the strings. Strings are compared as a whole
 * first, and line by line only when that finds no difference. Differences in structure are left to
 * another check, so they end the comparison of that branch silently.
 */
#include "LanguageShape.h"

#include <vector>

#include "Diagnostics.h"

namespace storycheck {
namespace {

using rapidjson::Value;

// An empty text counts as blank. The search works on bytes, so the ideographic space stands in the
// set as its separate UTF-8 bytes.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\u3000") == std::string::npos; }

// Gives one line more than there are newlines: "a\n" yields "a" and "", and an empty text yields
// one empty line. The line counts of two texts are therefore equal exactly when their newline
// counts are.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Keeps references only, so both documents and the report must outlive it.
class ShapeComparer {
public:
    ShapeComparer(const StoryDocument& reference, const StoryDocument& other, Report& report)
        : reference_(reference), other_(other), report_(report) {}

    // Goes by the reference's members: one that the other document lacks is skipped, and one that
    // only the other has is never visited.
    void run() {
        for (auto it = reference_.json.MemberBegin(); it != reference_.json.MemberEnd(); ++it) {
            const auto found = other_.json.FindMember(it->name);
            if (found != other_.json.MemberEnd())
                compare(it->value, found->value, std::string(it->name.GetString(), it->name.GetStringLength()));
        }
    }

private:
    void compare(const Value& ref, const Value& oth, const std::string& path) {
        if (ref.IsArray() && oth.IsArray()) {
            if (ref.Size() != oth.Size()) return;  // a fault the structure comparison reports
            for (rapidjson::SizeType i = 0; i < ref.Size(); ++i) compare(ref[i], oth[i], memberPath(path, {i}));
            return;
        }
        // Numbers, objects and pairs of different types end here without a warning.
        if (!ref.IsString() || !oth.IsString()) return;
        const std::string a(ref.GetString(), ref.GetStringLength());
        const std::string b(oth.GetString(), oth.GetStringLength());
        if (blank(a) != blank(b)) {
            report_.warn(other_.file, path,
                         blank(b) ? "empty where " + reference_.file + " has text"
                                  : "text where " + reference_.file + " is empty");
            // Returning here keeps a wholly empty text from drawing a further warning for each of
            // its lines.
            return;
        }
        const std::vector<std::string> la = linesOf(a), lb = linesOf(b);
        if (la.size() != lb.size()) return;  // lines may well be broken differently
        for (size_t i = 0; i < la.size(); ++i) {
            if (blank(la[i]) == blank(lb[i])) continue;
            report_.warn(other_.file, path,
                         "line " + std::to_string(i + 1) + (blank(lb[i]) ? " is empty where " + reference_.file +
                                                                                 " has text"
                                                                           : " has text where " + reference_.file +
                                                                                 " is empty"));
        }
    }

    const StoryDocument& reference_;
    const StoryDocument& other_;
    Report& report_;
};

}  // namespace

void compareLanguageShape(const StoryDocument& reference, const StoryDocument& other, Report& report) {
    if (!reference.usable || !other.usable) return;
    ShapeComparer(reference, other, report).run();
}

}  // namespace storycheck
