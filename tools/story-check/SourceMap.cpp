/*
 * Turns the map that build.py writes into a lookup from a document's member path to the file, line
 * and column it was written at. SourceMap::load validates the JSON and fills a list of shown file
 * names and a table of documents whose places index into that list. SourceMap::place then searches
 * the table, so it finds nothing until a load has succeeded.
 */
#include "SourceMap.h"

#include <filesystem>

#include <rapidjson/document.h>

namespace storycheck {
namespace {

std::string lastComponent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The comparison is purely textual: from /w, "/w/src/a.json" becomes "src/a.json", while
// "/x/a.json" would start with ".." and stays absolute.
std::string shownPath(const std::string& absolute) {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return absolute;
    const std::filesystem::path relative = std::filesystem::path(absolute).lexically_relative(here);
    if (relative.empty() || *relative.begin() == "..") return absolute;
    return relative.string();
}

bool SourceMap::load(const std::string& text, std::string& error) {
    rapidjson::Document json;
    json.Parse(text.c_str(), text.size());
    // Validation comes before the clearing below, so a failed load leaves the previous map in
    // place.
    if (json.HasParseError() || !json.IsObject() || !json.HasMember("files") || !json["files"].IsArray() ||
        !json.HasMember("documents") || !json["documents"].IsObject()) {
        error = "the source map is not a map of build.py";
        return false;
    }
    files_.clear();
    documents_.clear();
    // An entry that is not a string still takes a slot, because places refer to files by their
    // index here.
    for (const auto& file : json["files"].GetArray())
        files_.push_back(file.IsString() ? shownPath(file.GetString()) : std::string());
    for (auto it = json["documents"].MemberBegin(); it != json["documents"].MemberEnd(); ++it) {
        const rapidjson::Value& entry = it->value;
        if (!entry.IsObject() || !entry.HasMember("document") || !entry["document"].IsString()) continue;
        Document& document = documents_[lastComponent(entry["document"].GetString())];
        document.upToDate = entry.HasMember("upToDate") && entry["upToDate"].IsTrue();
        // The document is already entered at this point, so one without places can still be listed
        // as stale.
        if (!entry.HasMember("places") || !entry["places"].IsObject()) continue;
        for (auto p = entry["places"].MemberBegin(); p != entry["places"].MemberEnd(); ++p) {
            const rapidjson::Value& v = p->value;
            if (!v.IsArray() || v.Size() != 3 || !v[0].IsInt() || !v[1].IsInt() || !v[2].IsInt()) continue;
            // SourceMap::place indexes files_ without a check, so an index outside the list must
            // be dropped here.
            if (v[0].GetInt() < 0 || v[0].GetInt() >= static_cast<int>(files_.size())) continue;
            document.places[std::string(p->name.GetString(), p->name.GetStringLength())] = {
                v[0].GetInt(), v[1].GetInt(), v[2].GetInt()};
        }
    }
    return true;
}

std::optional<SourcePlace> SourceMap::place(const std::string& documentFile, const std::string& path) const {
    const auto document = documents_.find(documentFile);
    if (document == documents_.end() || !document->second.upToDate || path.empty()) return std::nullopt;
    // A fault about an element the sources lack (a missing mail body, say) is placed at the
    // nearest enclosing member that exists.
    std::string at = path;
    while (true) {
        const auto found = document->second.places.find(at);
        if (found != document->second.places.end())
            return SourcePlace{files_[found->second.file], found->second.line, found->second.column};
        // Each round cuts the last index: "M_M[3][1]" is tried, then "M_M[3]", then "M_M", and
        // then the search gives up.
        const size_t bracket = at.find_last_of('[');
        if (bracket == std::string::npos || bracket == 0) return std::nullopt;
        at.erase(bracket);
    }
}

std::vector<std::string> SourceMap::staleDocuments() const {
    std::vector<std::string> stale;
    for (const auto& [file, document] : documents_)
        if (!document.upToDate) stale.push_back(file);
    return stale;
}

}  // namespace storycheck
