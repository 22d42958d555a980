#pragma once
#include <rapidjson/document.h>

#include <cstddef>
#include <string>

/// Parses JSON that comes from outside the program (language documents, cloud data, service
/// replies) without recursion, and refuses a text nested deeper than kMaxDepth. The parse
/// itself then cannot overflow the stack, and no document is kept that would make a later
/// recursive walk (the cloud writer, a value's copy) run deep: the game's documents nest a
/// handful of levels, so anything near the limit is damage, not data.
class BoundedJsonParser {
public:
    static constexpr unsigned kMaxDepth = 256;

    struct Result {
        bool ok = false;
        /// The nesting went past kMaxDepth.
        bool tooDeep = false;
        /// Byte offset of the error in the text.
        size_t offset = 0;
        /// What went wrong, in words ("" when ok).
        std::string reason;
        /// "at offset N: <reason>", for log lines.
        std::string where() const;
    };

    /// Replaces `document` with the parsed text. On failure the document is left null.
    static Result parse(rapidjson::Document& document, const char* text, size_t length);
    static Result parse(rapidjson::Document& document, const std::string& text) {
        return parse(document, text.data(), text.size());
    }
};
