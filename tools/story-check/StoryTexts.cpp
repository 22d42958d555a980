/*
 * Gives the story checks one way to walk a document. The story walker turns the route patterns
 * into member names, and the recursive walker takes each member down to its strings, extending the
 * path at every array level. Lookups treat a missing member or element as an ordinary result, not
 * an error.
 */
#include "StoryTexts.h"

#include "Diagnostics.h"

namespace storycheck {

const char* const kRouteStoryMembers[4] = {"%s_Q", "%s_A", "%s_M", "%s_LOGU"};
const char* const kStoryTables[2] = {"INTRO", "ENDING"};

// The document must be a JSON object, because FindMember may only be called on one. With no
// indices the member itself is returned.
const rapidjson::Value* at(const rapidjson::Value& document, const std::string& name,
                           std::initializer_list<size_t> indices) {
    const auto it = document.FindMember(name.c_str());
    if (it == document.MemberEnd()) return nullptr;
    const rapidjson::Value* v = &it->value;
    for (size_t i : indices) {
        if (!v->IsArray() || i >= v->Size()) return nullptr;
        v = &(*v)[static_cast<rapidjson::SizeType>(i)];
    }
    return v;
}

// Objects, numbers, booleans and nulls are passed over without a call.
void forEachString(const rapidjson::Value& value, const std::string& path,
                   const std::function<void(const std::string& path, const std::string& text)>& visit) {
    if (value.IsString()) {
        visit(path, std::string(value.GetString(), value.GetStringLength()));
    } else if (value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) forEachString(value[i], memberPath(path, {i}), visit);
    }
}

void forEachStoryString(const rapidjson::Value& document,
                        const std::function<void(const std::string& path, const std::string& text)>& visit) {
    if (!document.IsObject()) return;
    for (const char* route : {"M", "F"}) {
        for (const char* pattern : kRouteStoryMembers) {
            std::string name = pattern;
            // "%s_LOGU" becomes "M_LOGU", then "F_LOGU" on the second round.
            name.replace(name.find("%s"), 2, route);
            const auto it = document.FindMember(name.c_str());
            if (it != document.MemberEnd()) forEachString(it->value, name, visit);
        }
    }
    for (const char* name : kStoryTables) {
        const auto it = document.FindMember(name);
        if (it != document.MemberEnd()) forEachString(it->value, name, visit);
    }
}

std::string excerptOf(const std::string& text, size_t maxBytes) {
    std::string one = text;
    for (char& c : one)
        if (c == '\n') c = ' ';
    if (one.size() <= maxBytes) return one;
    // Here one[end] is the first byte dropped. If it continues a character, the cut moves back to
    // that character's start: one ASCII letter followed by three-byte characters and a limit of 60
    // gives 58.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(one[end]) & 0xC0) == 0x80) --end;
    return one.substr(0, end) + "...";
}

}  // namespace storycheck
