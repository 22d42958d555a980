/*
 * Turns a file or a text into a StoryDocument in stages: read, check the UTF-8, parse the JSON,
 * require an object at the top. The first stage that fails adds one message and ends the work with
 * `usable` false. Duplicate members are reported too, but leave the document usable.
 */
#include "StoryDocument.h"

#include <filesystem>
#include <set>

#include <rapidjson/error/en.h>

#include "engine/FileSystem.h"
#include "engine/StringUtils.h"

namespace storycheck {
namespace {

// Line and column (both from 1) of a byte offset, for messages a writer can follow.
std::string lineAndColumn(const std::string& text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + " column " + std::to_string(column);
}

// Looks at the members of the given object only, not at nested ones. A name that occurs three
// times is reported twice.
void reportDuplicateMembers(const std::string& file, const rapidjson::Value& object, Report& report) {
    std::set<std::string> seen;
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        std::string name(it->name.GetString(), it->name.GetStringLength());
        if (!seen.insert(name).second) report.add(file, name, "member defined twice (only the first is read)");
    }
}

}  // namespace

void parseDocument(const std::string& file, const std::string& text, StoryDocument& out, Report& report) {
    out.file = file;
    out.text = text;
    // Stays false through every early return below; only the last line sets it.
    out.usable = false;
    std::u32string decoded;
    // Comes before the JSON parser, so broken bytes are reported as an encoding fault with their
    // own position.
    if (!engine::utf8ToUtf32(text, decoded)) {
        // The decoder stops at the fault; re-encoding what it kept gives the fault's offset.
        std::string good;
        engine::utf32ToUtf8(decoded, good);
        report.add(file, "", lineAndColumn(text, good.size()) + ": invalid UTF-8");
        return;
    }
    out.json.Parse(text.c_str(), text.size());
    if (out.json.HasParseError()) {
        report.add(file, "", lineAndColumn(text, out.json.GetErrorOffset()) + ": invalid JSON: " +
                                 rapidjson::GetParseError_En(out.json.GetParseError()));
        return;
    }
    if (!out.json.IsObject()) {
        report.add(file, "", "the document is not a JSON object");
        return;
    }
    reportDuplicateMembers(file, out.json, report);
    out.usable = true;
}

void loadDocument(const std::string& path, StoryDocument& out, Report& report) {
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    // The length test guards the unsigned subtraction, which would wrap for a name shorter than
    // the suffix.
    out.english = name.size() >= 8 && name.compare(name.size() - 8, 8, "_en.json") == 0;
    std::string text;
    // The engine reads relative names as assets; a path given on the command line is the user's.
    std::error_code error;
    std::string absolute = std::filesystem::absolute(path, error).string();
    if (error || !engine::FileSystem::readFile(absolute, text)) {
        // parseDocument is not reached on this path, so the name and the unusable state are set
        // here.
        out.file = name;
        out.usable = false;
        report.add(name, "", "cannot read " + path);
        return;
    }
    parseDocument(name, text, out, report);
}

}  // namespace storycheck
