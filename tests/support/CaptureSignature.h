#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vntest {

/// A compact, reviewable fingerprint of a screen capture: the mean brightness of every pixel
/// row within each of a few vertical strips, and of every pixel column within each of a few
/// horizontal strips. A row, a line of text or an edge that moves by two pixels changes some
/// of these means by far more than the tolerance; noise of a level or two does not.
struct CaptureSignature {
    static constexpr int kStrips = 8;
    /// Brightness is kept in 64 levels, one printable character each.
    static constexpr int kLevels = 64;
    /// Two signatures match when no mean differs by more than this many levels.
    static constexpr int kTolerance = 1;

    int width = 0;
    int height = 0;
    /// kStrips vertical strips, each `height` row means, then kStrips horizontal strips, each
    /// `width` column means; every value in [0, kLevels).
    std::vector<std::vector<unsigned char>> rowMeans;
    std::vector<std::vector<unsigned char>> columnMeans;

    /// The signature of the PNG at `path`, or nothing when it cannot be read.
    static std::optional<CaptureSignature> ofPng(const std::string& path);
    /// Parses the text form written by toText(); nothing when it is malformed.
    static std::optional<CaptureSignature> fromText(const std::string& text);
    std::string toText() const;

    /// "" when `actual` matches this reference; otherwise where it first differs most, in
    /// words (for the failure message).
    std::string differenceFrom(const CaptureSignature& actual) const;
};

}  // namespace vntest
