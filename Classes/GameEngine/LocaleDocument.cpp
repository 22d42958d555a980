/*
 * Parses a JSON text and indexes its root members by views and pointers into that same document,
 * so the index is cleared before each new parse.
 */
#include "GameEngine/LocaleDocument.h"

bool LocaleDocument::parse(const std::string& text) {
    members.clear();
    json.Parse(text.data(), text.size());
    if (json.HasParseError()) {
        json.SetNull();
        return false;
    }
    // A root that is not an object still counts as parsed, with an empty index.
    if (!json.IsObject()) return true;
    members.reserve(json.MemberCount());
    for (auto it = json.MemberBegin(); it != json.MemberEnd(); ++it)
        members.emplace(std::string_view(it->name.GetString(), it->name.GetStringLength()), &it->value);
    return true;
}

const rapidjson::Value* LocaleDocument::find(const std::string& key) const {
    const auto it = members.find(std::string_view(key));
    return it == members.end() ? nullptr : it->second;
}
