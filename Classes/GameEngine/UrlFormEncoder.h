#pragma once
#include <string>

/// Encoding of values for web forms and query strings
/// (application/x-www-form-urlencoded): letters, digits and "-._~" stay, a space becomes
/// "+", every other byte becomes "%XX" (upper-case hex). A value encoded this way cannot
/// split or extend the form around it. Any thread.
class UrlFormEncoder {
public:
    static std::string encode(const std::string& value);
};
