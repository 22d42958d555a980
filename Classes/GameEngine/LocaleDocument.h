#pragma once
#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "GameEngine/BoundedJsonParser.h"

/// One parsed language document with an index of its members, so a lookup is one hash
/// search plus one array step per index. Immutable once parsed.
struct LocaleDocument {
    rapidjson::Document json;
    /// Member name -> value, for the first member of each name (as a member search finds).
    std::unordered_map<std::string_view, const rapidjson::Value*> members;

    /// Parses `text` (nesting bounded, see BoundedJsonParser) and indexes the members of its
    /// root object. On a parse error the document holds no object.
    BoundedJsonParser::Result parse(const std::string& text);

    /// Whether the document parsed into a JSON object.
    bool isObject() const { return json.IsObject(); }
    /// The member named `key`, or nullptr.
    const rapidjson::Value* find(const std::string& key) const;
};
