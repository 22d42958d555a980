/*
 * Parses language text and indexes the root object's members for lookup by name.
 */
#include "GameEngine/LocaleDocument.h"

BoundedJsonParser::Result LocaleDocument::parse(const std::string& text) {
    // Emptied first, because its keys and values point into the `json` about to be replaced.
    members.clear();
    BoundedJsonParser::Result result = BoundedJsonParser::parse(json, text);
    if (!result.ok || !json.IsObject()) return result;
    members.reserve(json.MemberCount());
    for (auto it = json.MemberBegin(); it != json.MemberEnd(); ++it)
        members.emplace(std::string_view(it->name.GetString(), it->name.GetStringLength()), &it->value);
    return result;
}

const rapidjson::Value* LocaleDocument::find(const std::string& key) const {
    // The view borrows the caller's key only for the search.
    const auto it = members.find(std::string_view(key));
    return it == members.end() ? nullptr : it->second;
}
