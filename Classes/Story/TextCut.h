#pragma once
#include <cstddef>
#include <string>

namespace story {

/// Byte limit of a text shown on one line (talk-list previews, notifications).
inline constexpr size_t kOneLineBytes = 96;

/// How a cut text ends.
enum class CutEnding {
    /// "..." follows a real cut; a text whose character boundary search reaches its end
    /// stays as it is (the talk-list preview).
    WhenShortened,
    /// "..." follows every text longer than the limit (the notification text).
    Always,
};

/// Cuts UTF-8 text longer than `limit` bytes at the first character boundary at or after
/// byte `limit`, and appends "..." as `ending` says. Shorter texts are returned unchanged.
std::string cutAtCharacterBoundary(const std::string& text, CutEnding ending, size_t limit = kOneLineBytes);

}  // namespace story
