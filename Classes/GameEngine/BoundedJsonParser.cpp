#include "GameEngine/BoundedJsonParser.h"

#include <cstring>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "engine/StringUtils.h"

namespace {
// Passes every event on to the document being built and counts the open arrays and
// objects; returning false stops the reader at once.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& target) : target_(target) {}

    bool tooDeep() const { return tooDeep_; }

    bool Null() { return target_.Null(); }
    bool Bool(bool b) { return target_.Bool(b); }
    bool Int(int i) { return target_.Int(i); }
    bool Uint(unsigned u) { return target_.Uint(u); }
    bool Int64(int64_t i) { return target_.Int64(i); }
    bool Uint64(uint64_t u) { return target_.Uint64(u); }
    bool Double(double d) { return target_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return target_.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return target_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return target_.Key(s, n, copy); }
    bool StartObject() { return open() && target_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return target_.EndObject(members);
    }
    bool StartArray() { return open() && target_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return target_.EndArray(elements);
    }

private:
    bool open() {
        if (++depth_ <= BoundedJsonParser::kMaxDepth) return true;
        tooDeep_ = true;
        return false;
    }

    rapidjson::Document& target_;
    unsigned depth_ = 0;
    bool tooDeep_ = false;
};
}  // namespace

std::string BoundedJsonParser::Result::where() const {
    return engine::format("at offset %zu: %s", offset, reason.c_str());
}

BoundedJsonParser::Result BoundedJsonParser::parse(rapidjson::Document& document, const char* text, size_t length) {
    Result result;
    // A UTF-8 byte-order mark is no JSON, but editors put it at the start of documents.
    size_t skipped = 0;
    if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) skipped = 3;
    text += skipped;
    length -= skipped;
    rapidjson::Reader reader;
    // Document::Populate hands the finished root to the document only when the generator
    // reports success, and clears its build stack either way.
    auto generator = [&](rapidjson::Document& target) {
        DepthLimitedHandler handler(target);
        rapidjson::MemoryStream stream(text, length);
        reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
        result.ok = !reader.HasParseError();
        result.tooDeep = handler.tooDeep();
        return result.ok;
    };
    document.SetNull();
    document.Populate(generator);
    if (result.ok) return result;
    document.SetNull();
    result.offset = reader.GetErrorOffset() + skipped;
    result.reason = result.tooDeep ? engine::format("nested deeper than %u levels", kMaxDepth)
                                   : std::string(rapidjson::GetParseError_En(reader.GetParseErrorCode()));
    return result;
}
