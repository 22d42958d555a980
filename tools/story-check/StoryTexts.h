#pragma once
#include <functional>
#include <string>

#include <rapidjson/document.h>

namespace storycheck {

/// The members that hold what the characters say and the player answers, per route
/// ("%s" is the route letter), and the route tables of a character's profile and ending.
extern const char* const kRouteStoryMembers[4];   // "%s_Q", "%s_A", "%s_M", "%s_LOGU"
extern const char* const kStoryTables[2];         // "INTRO", "ENDING"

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
