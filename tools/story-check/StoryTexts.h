#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>

#include <rapidjson/document.h>

namespace storycheck {

/// The members that hold what the characters say and the player answers, per route
/// ("%s" is the route letter), and the route tables of a character's profile and ending.
extern const char* const kRouteStoryMembers[4];   // "%s_Q", "%s_A", "%s_M", "%s_LOGU"
extern const char* const kStoryTables[2];         // "INTRO", "ENDING"

/// The value of member `name` of `document` followed through the array elements `indices`
/// ({c} is name[c], {r, c} is name[r][c]); null where the member or an element is missing.
const rapidjson::Value* at(const rapidjson::Value& document, const std::string& name,
                           std::initializer_list<size_t> indices);

/// Calls `visit(path, text)` for every string inside `value`, depth first, with its member
/// path ("M_A[3][1][0]").
void forEachString(const rapidjson::Value& value, const std::string& path,
                   const std::function<void(const std::string& path, const std::string& text)>& visit);

/// The same over every story member of a document (both routes and the two tables).
void forEachStoryString(const rapidjson::Value& document,
                        const std::function<void(const std::string& path, const std::string& text)>& visit);

/// A short quotation of a text for a message, cut on a character boundary.
std::string excerptOf(const std::string& text, size_t maxBytes = 60);

}  // namespace storycheck
