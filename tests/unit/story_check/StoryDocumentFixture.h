#pragma once
#include <functional>
#include <string>

#include <rapidjson/document.h>

namespace storycheck_test {

/// A small story document that passes every check: both routes with thirteen characters,
/// each with a question, an automatic answer, a message without answer, a monologue, a
/// mail and a closing question, plus the shared members. Tests break one thing in it.
void buildValidDocument(rapidjson::Document& doc);

/// Serialises the document back to JSON text.
std::string toText(const rapidjson::Document& doc);

/// Sets the string at member[i][j]... (the path must exist).
void setString(rapidjson::Document& doc, const char* member, std::initializer_list<unsigned> path,
               const std::string& value);

/// The array at member[i][j]...
rapidjson::Value& arrayAt(rapidjson::Document& doc, const char* member, std::initializer_list<unsigned> path);

/// Appends a string to an array value.
void pushString(rapidjson::Document& doc, rapidjson::Value& array, const std::string& value);

}  // namespace storycheck_test
