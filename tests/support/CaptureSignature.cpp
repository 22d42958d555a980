/*
 * Condenses a picture into coarse brightness means and compares two such sets. ofPng computes them
 * from pixels, toText and fromText carry them through a text file, and differenceFrom compares a
 * stored set with a fresh one. Both ways of building a signature yield kStrips strips per
 * direction, each as long as the picture's height or width, and the comparison relies on that when
 * it indexes.
 */
#include "CaptureSignature.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>

#include "PngFiles.h"

namespace vntest {
namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
constexpr const char* kHeader = "capture-signature 1";

// The position in the alphabet is the level, so '0' is 0, 'A' is 10 and '/' is 63. Reordering the
// alphabet would change the meaning of stored references.
int levelOf(char c) {
    for (int i = 0; i < CaptureSignature::kLevels; ++i)
        if (kAlphabet[i] == c) return i;
    return -1;
}

// Values must be below kLevels, since each one indexes the alphabet unchecked; quantise guarantees
// this by clamping.
std::string encode(const std::vector<unsigned char>& values) {
    std::string line;
    line.reserve(values.size());
    for (unsigned char v : values) line += kAlphabet[v];
    return line;
}

// The length must equal the picture side the line describes. On false, `out` may hold the levels
// decoded before the bad character.
bool decode(const std::string& line, size_t expected, std::vector<unsigned char>& out) {
    if (line.size() != expected) return false;
    out.clear();
    for (char c : line) {
        const int level = levelOf(c);
        if (level < 0) return false;
        out.push_back(static_cast<unsigned char>(level));
    }
    return true;
}

// Sums of brightness (0..255 per pixel) over a strip, quantised to kLevels.
unsigned char quantise(double sum, int count) {
    // A strip without pixels, which occurs when the picture is less than kStrips pixels across,
    // counts as black instead of dividing by zero.
    const double mean = count > 0 ? sum / count : 0.0;
    // Each level spans four brightness steps: a mean of 128 gives 128 * 64 / 256 = 32, and 255
    // gives 63.75, cut to 63.
    const int level = static_cast<int>(mean * CaptureSignature::kLevels / 256.0);
    return static_cast<unsigned char>(level < 0 ? 0 : level >= CaptureSignature::kLevels ? CaptureSignature::kLevels - 1 : level);
}

}  // namespace

std::optional<CaptureSignature> CaptureSignature::ofPng(const std::string& path) {
    SDL_Surface* rgba = loadRgba(path);
    if (!rgba) return std::nullopt;

    CaptureSignature s;
    s.width = rgba->w;
    s.height = rgba->h;
    // Brightness of every pixel (Rec. 601 weights, integer).
    std::vector<int> luma(static_cast<size_t>(s.width) * s.height);
    SDL_LockSurface(rgba);
    for (int y = 0; y < s.height; ++y) {
        // Rows are pitch bytes apart, which can be more than 4 * width because of padding.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < s.width; ++x) {
            const unsigned char* p = row + 4 * x;
            // The weights add up to 1000, so white gives 255000 / 1000 = 255 and the result stays
            // within 0..255.
            luma[static_cast<size_t>(y) * s.width + x] = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);

    // For each of kStrips bands across one axis, the mean of every line along the other:
    // bands of columns give a mean per row, bands of rows a mean per column.
    const auto bandMeans = [&](int across, int along, bool acrossIsX) {
        std::vector<std::vector<unsigned char>> bands;
        for (int strip = 0; strip < kStrips; ++strip) {
            // Multiplying before dividing spreads the remainder, so the strips cover the whole
            // side without gap or overlap: 100 pixels split at 0, 12, 25, and so on to 87 and 100.
            const int from = across * strip / kStrips, to = across * (strip + 1) / kStrips;
            std::vector<unsigned char> means(along);
            for (int j = 0; j < along; ++j) {
                double sum = 0;
                for (int i = from; i < to; ++i) {
                    // i runs across the strip and j along it; the flag decides which of them is x,
                    // so one loop serves both directions.
                    const int x = acrossIsX ? i : j, y = acrossIsX ? j : i;
                    sum += luma[static_cast<size_t>(y) * s.width + x];
                }
                means[j] = quantise(sum, to - from);
            }
            bands.push_back(std::move(means));
        }
        return bands;
    };
    s.rowMeans = bandMeans(s.width, s.height, true);
    s.columnMeans = bandMeans(s.height, s.width, false);
    return s;
}

std::string CaptureSignature::toText() const {
    std::ostringstream out;
    out << kHeader << "\n" << width << " " << height << "\n";
    for (const auto& means : rowMeans) out << "rows " << encode(means) << "\n";
    for (const auto& means : columnMeans) out << "columns " << encode(means) << "\n";
    return out.str();
}

std::optional<CaptureSignature> CaptureSignature::fromText(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    CaptureSignature s;
    // Positive sizes are required here because they become the exact line lengths that decode
    // demands below.
    if (!(in >> s.width >> s.height) || s.width <= 0 || s.height <= 0) return std::nullopt;
    std::string kind, values;
    // Reads pairs of words until the text ends; an unknown kind, a wrong length or a foreign
    // character rejects the whole text.
    while (in >> kind >> values) {
        std::vector<unsigned char> means;
        if (kind == "rows" && decode(values, static_cast<size_t>(s.height), means))
            s.rowMeans.push_back(std::move(means));
        else if (kind == "columns" && decode(values, static_cast<size_t>(s.width), means))
            s.columnMeans.push_back(std::move(means));
        else
            return std::nullopt;
    }
    // A text cut off between lines still parses line by line, so the strip counts are what reveal
    // the missing ones.
    if (s.rowMeans.size() != kStrips || s.columnMeans.size() != kStrips) return std::nullopt;
    return s;
}

std::string CaptureSignature::differenceFrom(const CaptureSignature& actual) const {
    // Means of different sizes cannot be paired up, so a size mismatch is reported alone; past
    // this point both sides have equal lengths.
    if (width != actual.width || height != actual.height) {
        std::ostringstream out;
        out << "size " << actual.width << "x" << actual.height << ", reviewed " << width << "x" << height;
        return out.str();
    }
    // The largest difference, and how many means are off.
    int worst = 0, off = 0;
    std::string where;
    auto compare = [&](const std::vector<std::vector<unsigned char>>& a, const std::vector<std::vector<unsigned char>>& b,
                       const char* what, const char* along) {
        for (size_t strip = 0; strip < a.size(); ++strip)
            for (size_t i = 0; i < a[strip].size(); ++i) {
                const int d = std::abs(int(a[strip][i]) - int(b[strip][i]));
                // With a tolerance of 1, levels 31 and 32 match while 31 and 33 count as off, so a
                // mean lying on a level boundary may tip either way.
                if (d <= kTolerance) continue;
                ++off;
                // Only a strictly larger difference replaces the place, so among equals the first
                // one found is named, rows before columns.
                if (d > worst) {
                    worst = d;
                    std::ostringstream out;
                    out << what << " " << i << " (" << along << " strip " << strip << " of " << kStrips << ")";
                    where = out.str();
                }
            }
    };
    compare(rowMeans, actual.rowMeans, "pixel row", "vertical");
    compare(columnMeans, actual.columnMeans, "pixel column", "horizontal");
    if (off == 0) return "";
    std::ostringstream out;
    out << off << " means differ by more than " << kTolerance << " of " << kLevels << " levels; the most ("
        << worst << ") at " << where;
    return out.str();
}

}  // namespace vntest
