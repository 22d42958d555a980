#pragma once
#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <unordered_map>

/// One parsed language document with an index of its members, so a lookup is one hash
/// search plus one array step per index. Immutable once parsed.
struct LocaleDocument {
    rapidjson::Document json;
    /// Member name -> value, for the first member of each name (as a member search finds).
    std::unordered_map<std::string_view, const rapidjson::Value*> members;

    /// Parses `text` and indexes the members of its root object. False on a parse error;
    /// the document then holds no object.
    bool parse(const std::string& text);

    /// Whether the document parsed into a JSON object.
    bool isObject() const { return json.IsObject(); }
    /// The member named `key`, or nullptr.
    const rapidjson::Value* find(const std::string& key) const;
};
