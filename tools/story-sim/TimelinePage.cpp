/*
 * Draws a finished run as one HTML page, with an SVG section per local day and a lane per
 * character. `PageWriter` first finds the hours of each day in which something happens, and these
 * windows fix the horizontal scale that the hour lines, night bands, marks and affection curves
 * share through `x`. Record times are seconds after the first play and are shifted by `start_` to
 * epoch seconds before drawing. Whatever spans several days is cut to each window, so its parts
 * appear day by day. Names, messages and other free text are escaped as they enter the markup.
 */
#include "TimelinePage.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "TimelineReport.h"
#include "engine/StringUtils.h"

namespace {

// The names and the hours are two separate SVGs side by side; both place their rows by the header
// and lane heights, which keeps a name level with its lane.
constexpr double kNamesWidth = 150;    // the lane names, beside the scrolling hours
constexpr double kGutter = 12;
constexpr double kHeaderHeight = 28;   // hour labels
constexpr double kLaneHeight = 62;
// The rows share the 62 pixels of a lane: notification ticks start 13 above the mark row, at 3,
// and the curve fills 26 to 56. Changing one value may make them overlap.
constexpr double kMarkRow = 16;        // marks, from the lane's top; notification ticks above them
constexpr double kCurveTop = 26;       // affection curve, 0..100 over kCurveHeight
constexpr double kCurveHeight = 30;
constexpr int kNightStart = 23;
constexpr int kNightEnd = 8;
constexpr int kDailyReminderHour = 21;

// Works character by character, so the ampersand of an inserted entity is not escaped again.
// Double quotes are covered for attributes in double quotes; single quotes pass unchanged.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Makes a text fit a one-line hover title. It has to run before `escaped`, since a cut afterwards
// could split an entity.
std::string shortText(const std::string& text) {
    std::string one;
    for (char c : text) one += c == '\n' ? ' ' : c;
    if (one.size() <= 140) return one;
    // The limit is in bytes, and UTF-8 continuation bytes have the top bits 10. Stepping back over
    // them finds the start of a character: one occupying bytes 139 to 141 is dropped whole, and
    // the cut falls at 139.
    size_t end = 140;
    while (end > 0 && (static_cast<unsigned char>(one[end]) & 0xC0) == 0x80) --end;
    return one.substr(0, end) + "...";
}

std::tm localAt(int64_t epoch) {
    const std::time_t t = static_cast<std::time_t>(epoch);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// Local midnight of the day holding `epoch`.
int64_t midnightOf(int64_t epoch) {
    std::tm local = localAt(epoch);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // Midnight may lie on the other side of a daylight-saving change than `epoch`, so the flag is
    // worked out anew.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

int64_t nextMidnight(int64_t midnight) {
    // 36 hours after midnight is about noon of the next day: 11:00, 12:00 or 13:00 after a day of
    // 25, 24 or 23 hours. Adding just 24 would stay on the same date on a 25-hour day, and the
    // loop in `windows` would not move on.
    std::tm local = localAt(midnight + 36 * 3600);  // past any daylight-saving shift
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

std::string clockOf(int64_t epoch) {
    const std::tm t = localAt(epoch);
    return engine::format("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
}

// The night crosses midnight, hence "or": hours 23 and 0 to 7 are in, 8 is out.
bool inNight(int hour) { return hour >= kNightStart || hour < kNightEnd; }

// These names are the selectors of the ".mark" rules in `kStyle`, so a change here needs the same
// change there.
const char* kindClass(EntryKind kind) {
    switch (kind) {
        case EntryKind::Question: return "question";
        case EntryKind::AutoAnswer: return "auto";
        case EntryKind::NoAnswer: return "noanswer";
        case EntryKind::Monologue: return "monologue";
        case EntryKind::Mail: return "mail";
        default: return "other";
    }
}

const char* kindLabel(EntryKind kind) {
    switch (kind) {
        case EntryKind::Question: return "question";
        case EntryKind::AutoAnswer: return "automatic answer";
        case EntryKind::NoAnswer: return "message without answer";
        case EntryKind::Monologue: return "monologue";
        case EntryKind::Mail: return "mail";
        default: return "faulty entry";
    }
}

// The shape of a mark centred on (x, y).
std::string shape(EntryKind kind, double x, double y) {
    // Sets outlines only; the colour comes from the class on the group around it. Rectangles are
    // moved by half their size because SVG places them by the top left corner.
    switch (kind) {
        case EntryKind::Question: return engine::format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\"/>", x, y);
        case EntryKind::AutoAnswer: return engine::format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3.5\"/>", x, y);
        case EntryKind::NoAnswer:
            return engine::format("<rect x=\"%.1f\" y=\"%.1f\" width=\"7\" height=\"7\"/>", x - 3.5, y - 3.5);
        case EntryKind::Monologue:
            return engine::format("<polygon points=\"%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f\"/>", x, y - 5, x + 5, y, x,
                                  y + 5, x - 5, y);
        case EntryKind::Mail:
            return engine::format("<rect x=\"%.1f\" y=\"%.1f\" width=\"10\" height=\"7\"/><polyline points=\"%.1f,%.1f "
                                  "%.1f,%.1f %.1f,%.1f\"/>",
                                  x - 5, y - 3.5, x - 5, y - 3.5, x, y, x + 5, y - 3.5);
        default: return engine::format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\"/>", x, y);
    }
}

// Goes into the page as it stands. The class names are written again in the functions below, and a
// name missing here leaves its element with SVG's default look.
const char* kStyle = R"(
body { font-family: "Noto Sans CJK JP", "Noto Sans", sans-serif; margin: 16px; color: #222; background: #fff; }
h1 { font-size: 20px; margin: 0 0 4px; }
h2 { font-size: 16px; margin: 18px 0 6px; }
p.settings, p.totals { margin: 2px 0; font-size: 13px; color: #555; }
.legend { display: flex; flex-wrap: wrap; gap: 14px; font-size: 13px; margin: 8px 0; align-items: center; }
.legend svg { vertical-align: middle; display: inline; }
.day-body { display: flex; border: 1px solid #ddd; }
svg.names { flex: none; border-right: 1px solid #ddd; }
.scroll { overflow-x: auto; flex: 1; }
svg.timeline { display: block; font-size: 12px; }
.hour { stroke: #e3e3e3; }
.hour-label { fill: #666; font-size: 11px; }
.night { fill: #1d2b4a; fill-opacity: 0.12; }
.reminder { stroke: #c47f00; stroke-dasharray: 4 3; }
.lane-name { fill: #222; font-size: 13px; }
.lane-result { font-size: 11px; }
.lane-sep { stroke: #eee; }
.track { stroke: #bbb; stroke-width: 1; }
.waiting { stroke: #3b6fd8; stroke-width: 3; stroke-opacity: 0.35; }
.wait { fill: transparent; }
.wait:hover { fill: #000; fill-opacity: 0.05; }
.mark.question circle { fill: #3b6fd8; }
.mark.auto circle { fill: #fff; stroke: #3b6fd8; stroke-width: 1.5; }
.mark.noanswer rect { fill: #8a8f99; }
.mark.monologue polygon { fill: #9b59b6; }
.mark.mail rect { fill: #e67e22; }
.mark.mail polyline { fill: none; stroke: #fff; stroke-width: 1; }
.mark.ending polygon { stroke: #fff; stroke-width: 1; }
.mark.ending.good polygon, .good-text { fill: #2e9d57; }
.mark.ending.bad polygon, .bad-text { fill: #d64545; }
.notification { fill: #c47f00; }
.notification.quiet { fill: #d64545; }
.curve-base { stroke: #eee; }
.curve-goal { stroke: #2e9d57; stroke-opacity: 0.4; stroke-dasharray: 3 3; }
.curve { fill: none; stroke-width: 1.5; }
.curve.good { stroke: #2e9d57; }
.curve.bad { stroke: #d64545; }
.curve.open { stroke: #888; }
)";

std::string legend() {
    std::string out = "<div class=\"legend\">";
    auto item = [&](const std::string& svg, const char* label) {
        out += "<span><svg width=\"16\" height=\"14\">" + svg + "</svg> " + label + "</span>";
    };
    const EntryKind kinds[] = {EntryKind::Question, EntryKind::AutoAnswer, EntryKind::NoAnswer, EntryKind::Monologue,
                               EntryKind::Mail};
    // Uses the same `shape` and `kindClass` as the timeline, so these samples follow any change to
    // the marks. The samples after them are drawn separately and have to be kept in step by hand.
    for (EntryKind kind : kinds)
        item(std::string("<g class=\"mark ") + kindClass(kind) + "\">" + shape(kind, 8, 7) + "</g>", kindLabel(kind));
    item("<g class=\"mark ending good\"><polygon points=\"3,2 13,7 3,12\"/></g>", "good ending");
    item("<g class=\"mark ending bad\"><polygon points=\"3,2 13,7 3,12\"/></g>", "bad ending");
    item("<polygon class=\"notification\" points=\"4,3 12,3 8,9\"/>", "notification if away");
    item("<polygon class=\"notification quiet\" points=\"4,3 12,3 8,9\"/>", "... due at night");
    item("<line class=\"waiting\" x1=\"1\" y1=\"7\" x2=\"15\" y2=\"7\"/>", "waiting for the player");
    item("<rect class=\"night\" x=\"1\" y=\"1\" width=\"14\" height=\"12\"/>", "night 23:00-08:00");
    item("<line class=\"reminder\" x1=\"8\" y1=\"0\" x2=\"8\" y2=\"14\"/>", "daily reminder at 21:00");
    item("<polyline class=\"curve good\" points=\"1,11 6,11 6,6 10,6 10,3 15,3\"/>", "affection (0-100, 80 dashed)");
    return out + "</div>\n";
}

// The part of a day that is drawn, in whole hours from its midnight. First hour 9 and last hour 12
// cover 09:00 to 12:00, which is three hour columns.
struct Window {
    int day = 1;
    int64_t midnight = 0;  // epoch seconds of the day's local midnight
    int firstHour = 0;
    int lastHour = 24;     // exclusive
    int64_t begin() const { return midnight + firstHour * 3600; }
    int64_t end() const { return midnight + lastHour * 3600; }
};

// Keeps a reference to the result, not a copy, so the result must outlive the writer.
class PageWriter {
public:
    explicit PageWriter(const SimulationResult& result) : r_(result), start_(result.settings.start) {}

    std::string html() {
        const SimulationSettings& s = r_.settings;
        std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                          escaped(engine::format("Timeline of route %s", s.castCode.c_str())) +
                          "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
        out += engine::format("<h1>Route %s: thirteen conversations on the clock</h1>\n", escaped(s.castCode).c_str());
        const std::tm first = localAt(start_);
        char started[64];
        std::strftime(started, sizeof started, "%Y-%m-%d %H:%M", &first);
        // The player's name is free text, so the finished line is escaped as a whole.
        out += "<p class=\"settings\">" +
               escaped(engine::format("first play %s local time; policy %s; seed %u; reply delay %lds; player %s",
                                      started, policyName(), s.seed, static_cast<long>(s.replyDelay),
                                      s.playerName.c_str())) +
               "</p>\n";
        out += "<p class=\"totals\">" + escaped(totals()) + "</p>\n" + legend();
        for (const Window& w : windows()) out += day(w);
        return out + "</body>\n</html>\n";
    }

private:
    const char* policyName() const {
        switch (r_.settings.policy) {
            case AnswerPolicy::Best: return "best";
            case AnswerPolicy::Wrong: return "wrong";
            case AnswerPolicy::Random: return "random";
            case AnswerPolicy::Listed: return "listed choices";
        }
        return "best";
    }

    std::string totals() const {
        int good = 0, bad = 0;
        for (const CharacterRecord& c : r_.characters)
            if (c.ended) (c.good ? good : bad) += 1;
        // Whatever is neither good nor bad is open, so the three numbers add up to the number of
        // characters.
        const int open = static_cast<int>(r_.characters.size()) - good - bad;
        return engine::format("%d good, %d bad, %d not ended; simulated %s", good, bad, open,
                              TimelineReport::duration(r_.simulatedSeconds).c_str());
    }

    // The last moment drawn: the latest arrival, answer or ending.
    int64_t lastTime() const {
        // Starting from 0 keeps the -1 of something that never ended from counting; a run without
        // entries gives 0, the first play itself.
        int64_t last = 0;
        for (const CharacterRecord& c : r_.characters) {
            last = std::max(last, c.endedAt);
            for (const EntryRecord& e : c.entries) last = std::max({last, e.arrival, e.ended});
        }
        return last;
    }

    // Every moment something is drawn at, as epoch seconds.
    std::vector<int64_t> moments() const {
        // The first play is in the list from the start, so the first day gets a window even if no
        // message arrived on it.
        std::vector<int64_t> at = {start_};
        for (const CharacterRecord& c : r_.characters) {
            if (c.unlocked >= 0) at.push_back(start_ + c.unlocked);
            if (c.endedAt >= 0) at.push_back(start_ + c.endedAt);
            for (const EntryRecord& e : c.entries) {
                at.push_back(start_ + e.arrival);
                if (e.ended >= 0) at.push_back(start_ + e.ended);
            }
        }
        return at;
    }

    // One window per local day, from the first to the last whole hour with something in it.
    std::vector<Window> windows() const {
        std::vector<Window> out;
        const int64_t last = start_ + lastTime();
        const std::vector<int64_t> at = moments();
        int day = 1;
        // The day number also rises on days that `continue` skips, so a run with nothing on its
        // second day goes from Day 1 to Day 3.
        for (int64_t midnight = midnightOf(start_); midnight <= last; midnight = nextMidnight(midnight), ++day) {
            const int64_t next = nextMidnight(midnight);
            int64_t lo = -1, hi = -1;
            for (int64_t t : at) {
                // The end is excluded, so a moment at exactly midnight widens the window of the
                // new day, not that of the old one.
                if (t < midnight || t >= next) continue;
                lo = lo < 0 ? t : std::min(lo, t);
                hi = std::max(hi, t);
            }
            if (lo < 0) continue;
            Window w;
            w.day = day;
            w.midnight = midnight;
            // Rounds the start down and the end up to whole hours: moments from 09:20 to 11:05
            // give 9 and 12. A last moment at exactly 11:00 also gives 12, and the limit of 24
            // keeps the window within its day.
            w.firstHour = static_cast<int>((lo - midnight) / 3600);
            w.lastHour = std::min(24, static_cast<int>((hi - midnight) / 3600) + 1);
            out.push_back(w);
        }
        return out;
    }

    // Seconds become minutes before scaling, so the window's start lies at the gutter, 12 pixels
    // in, and a moment 90 minutes later lies 90 times the pixels per minute further right.
    double x(const Window& w, int64_t epoch) const {
        return kGutter + static_cast<double>(epoch - w.begin()) / 60.0 * TimelinePage::kPixelsPerMinute;
    }
    bool inside(const Window& w, int64_t epoch) const { return epoch >= w.begin() && epoch <= w.end(); }

    std::string day(const Window& w) {
        // The extra 20 pixels leave room for an ending mark, which reaches 10 pixels to the right
        // of its time.
        const double width = x(w, w.end()) + 20;
        const double height = kHeaderHeight + kLaneHeight * static_cast<double>(r_.characters.size()) + 4;
        // Noon gives the right date even if a daylight-saving change moves the clock by an hour
        // that day.
        const std::tm date = localAt(w.midnight + 12 * 3600);
        char label[64];
        std::strftime(label, sizeof label, "%A %Y-%m-%d", &date);
        std::string out = engine::format("<section class=\"day\" data-day=\"%d\">\n<h2>Day %d: %s</h2>\n", w.day, w.day,
                                         label);
        // The names stay in view while the hours scroll.
        out += engine::format("<div class=\"day-body\"><svg class=\"names\" xmlns=\"http://www.w3.org/2000/svg\" "
                              "width=\"%.0f\" height=\"%.0f\">",
                              kNamesWidth, height);
        for (size_t lane = 0; lane < r_.characters.size(); ++lane) out += laneName(r_.characters[lane], lane);
        out += engine::format(
            "</svg><div class=\"scroll\"><svg class=\"timeline\" xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" "
            "height=\"%.0f\" data-first-hour=\"%d\" data-last-hour=\"%d\">\n",
            width, height, w.firstHour, w.lastHour);
        // Night bands under everything else.
        out += "<g class=\"nights\">";
        // Joins neighbouring night hours into one band. A full day gives two, 0 to 8 and 23 to 24,
        // and the second is labelled 23:00-00:00 through the modulo.
        for (int h = w.firstHour; h < w.lastHour;) {
            if (!inNight(h)) {
                ++h;
                continue;
            }
            int to = h;
            while (to < w.lastHour && inNight(to)) ++to;
            out += engine::format(
                "<rect class=\"night\" data-from=\"%d\" data-to=\"%d\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
                "height=\"%.1f\"><title>night %02d:00-%02d:00</title></rect>",
                h, to, x(w, w.midnight + h * 3600), kHeaderHeight, x(w, w.midnight + to * 3600) - x(w, w.midnight + h * 3600),
                height - kHeaderHeight, h, to % 24);
            h = to;
        }
        out += "</g>\n<g class=\"hours\">";
        // Includes the last hour, so the window gets a closing line; that line has no label, as
        // the hour after it is not drawn.
        for (int h = w.firstHour; h <= w.lastHour; ++h) {
            const double hx = x(w, w.midnight + h * 3600);
            out += engine::format("<line class=\"hour\" data-hour=\"%d\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>",
                                  h, hx, kHeaderHeight - 6, hx, height);
            if (h < w.lastHour)
                out += engine::format("<text class=\"hour-label\" x=\"%.1f\" y=\"%.1f\">%02d:00</text>", hx + 3,
                                      kHeaderHeight - 10, h);
        }
        out += "</g>\n";
        if (kDailyReminderHour >= w.firstHour && kDailyReminderHour < w.lastHour) {
            const double rx = x(w, w.midnight + kDailyReminderHour * 3600);
            out += engine::format(
                "<g class=\"reminders\"><line class=\"reminder\" data-hour=\"21\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" "
                "y2=\"%.1f\"><title>daily reminder notification, 21:00</title></line></g>\n",
                rx, kHeaderHeight, rx, height);
        }
        // `this->` is needed because the loop variable `lane` hides the method of that name.
        for (size_t lane = 0; lane < r_.characters.size(); ++lane) out += this->lane(w, r_.characters[lane], lane);
        return out + "</svg></div></div>\n</section>\n";
    }

    std::string laneName(const CharacterRecord& c, size_t lane) const {
        // The same sum as in `lane`, which draws the matching row in the other SVG; both must
        // change together.
        const double top = kHeaderHeight + kLaneHeight * static_cast<double>(lane);
        const std::string result =
            c.ended ? engine::format("%s, affection %d", c.good ? "good" : "bad", c.motion) : std::string("not ended");
        return engine::format(
            "<g class=\"lane-label\" data-character=\"%d\"><line class=\"lane-sep\" x1=\"0\" y1=\"%.1f\" x2=\"%.0f\" "
            "y2=\"%.1f\"/><text class=\"lane-name\" x=\"8\" y=\"%.1f\">%d %s</text><text class=\"lane-result %s\" "
            "x=\"8\" y=\"%.1f\">%s</text></g>",
            c.index, top + kLaneHeight, kNamesWidth, top + kLaneHeight, top + kMarkRow + 4, c.index,
            escaped(c.name).c_str(), c.ended ? (c.good ? "good-text" : "bad-text") : "", top + kMarkRow + 20,
            result.c_str());
    }

    std::string lane(const Window& w, const CharacterRecord& c, size_t lane) {
        const double top = kHeaderHeight + kLaneHeight * static_cast<double>(lane);
        const double markY = top + kMarkRow;
        std::string out = engine::format("<g class=\"lane\" data-character=\"%d\">", c.index);
        out += engine::format("<line class=\"lane-sep\" x1=\"0\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>",
                              top + kLaneHeight, x(w, w.end()) + 20, top + kLaneHeight);
        // The conversation's track from its first message to its ending.
        if (!c.entries.empty()) {
            // Cuts the track to this day. A conversation that has not ended runs on to the last
            // recorded moment of the whole run. If it does not touch this window, `from` is not
            // before `to` and no line is drawn.
            const int64_t from = std::max(start_ + c.entries.front().arrival, w.begin());
            const int64_t to = std::min(start_ + (c.ended ? c.endedAt : lastTime()), w.end());
            if (from < to)
                out += engine::format("<line class=\"track\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>",
                                      x(w, from), markY, x(w, to), markY);
        }
        // SVG paints later elements over earlier ones, so the curve lies beneath the entries and
        // the ending mark on top.
        out += curve(w, c, top);
        for (size_t k = 0; k < c.entries.size(); ++k) out += entry(w, c, k, markY);
        if (c.ended && inside(w, start_ + c.endedAt)) {
            const double ex = x(w, start_ + c.endedAt);
            out += engine::format(
                "<g class=\"mark ending %s\" data-character=\"%d\" data-time=\"%lld\"><title>%s</title><polygon "
                "points=\"%.1f,%.1f %.1f,%.1f %.1f,%.1f\"/></g>",
                c.good ? "good" : "bad", c.index, static_cast<long long>(start_ + c.endedAt),
                escaped(engine::format("%s: %s ending at %s, affection %d. %s", c.name.c_str(), c.good ? "good" : "bad",
                                       clockOf(start_ + c.endedAt).c_str(), c.motion,
                                       shortText(c.endingText).c_str()))
                    .c_str(),
                ex, markY - 7, ex + 10, markY, ex, markY + 7);
        }
        return out + "</g>\n";
    }

    // Draws up to three things: the wait before the entry, the time it stood open, and its mark.
    // The first two may fall on other days than the arrival, so they come before the check that
    // the arrival is in this window.
    std::string entry(const Window& w, const CharacterRecord& c, size_t k, double markY) {
        const EntryRecord& e = c.entries[k];
        const int64_t arrival = start_ + e.arrival;
        std::string out;
        // The wait before this entry, as a gap with its own hover text.
        if (k > 0 && c.entries[k - 1].ended >= 0) {
            // The rectangle is cut to the window but its hover text gives the whole wait. A wait
            // from 22:00 to 09:00 reads as the same eleven hours in the part drawn on either day.
            const int64_t from = std::max(start_ + c.entries[k - 1].ended, w.begin());
            const int64_t to = std::min(arrival, w.end());
            if (from < to)
                out += engine::format(
                    "<rect class=\"wait\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"10\"><title>wait %s</title></rect>",
                    x(w, from), markY - 5, x(w, to) - x(w, from),
                    TimelineReport::duration(arrival - start_ - c.entries[k - 1].ended).c_str());
        }
        // The time the entry waited for the player (a question unanswered, a mail unopened).
        if (e.ended > e.arrival) {
            const int64_t from = std::max(arrival, w.begin());
            const int64_t to = std::min(start_ + e.ended, w.end());
            if (from < to)
                out += engine::format("<line class=\"waiting\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>",
                                      x(w, from), markY, x(w, to), markY);
        }
        // The notification tick and the mark belong to the arrival, so they are drawn in a window
        // that contains it; on other days just the lines above are returned.
        if (!inside(w, arrival)) return out;
        const double ex = x(w, arrival);
        // The game notifies a player who is away of every coming message at its arrival.
        const bool quiet = inNight(localAt(arrival).tm_hour);
        out += engine::format(
            "<polygon class=\"notification%s\" data-character=\"%d\" data-entry=\"%zu\" points=\"%.1f,%.1f %.1f,%.1f "
            "%.1f,%.1f\"><title>%s</title></polygon>",
            quiet ? " quiet" : "", c.index, k, ex - 3, markY - 13, ex + 3, markY - 13, ex, markY - 8,
            escaped(engine::format("notification due at %s for a player who is away%s", clockOf(arrival).c_str(),
                                   quiet ? " (at night: with quiet hours on it fires at 08:00)" : ""))
                .c_str());
        std::string title = engine::format("%s, %s at %s: %s", c.name.c_str(), kindLabel(e.kind),
                                           clockOf(arrival).c_str(), shortText(e.shown).c_str());
        // Entries without an answer keep the text empty, so their title leaves out the affection
        // as well.
        if (!e.answer.empty())
            title += engine::format(" / answer: %s / affection %d", shortText(e.answer).c_str(), e.motionAfter);
        // The title has been put together unescaped from name, message and answer; it is escaped
        // here once, while the shape is markup already and goes in as it is.
        out += engine::format("<g class=\"mark %s\" data-character=\"%d\" data-entry=\"%zu\" data-time=\"%lld\"><title>%s</title>%s</g>",
                              kindClass(e.kind), c.index, k, static_cast<long long>(arrival), escaped(title).c_str(),
                              shape(e.kind, ex, markY).c_str());
        return out;
    }

    // The affection as steps: 50 from the first message, each answer's value from its time.
    std::string curve(const Window& w, const CharacterRecord& c, double top) {
        // Without a message there is no affection to show, so not even the base line is drawn.
        if (c.entries.empty()) return "";
        const int64_t from = std::max(start_ + c.entries.front().arrival, w.begin());
        const int64_t to = std::min(start_ + (c.ended ? c.endedAt : lastTime()), w.end());
        const double baseY = top + kCurveTop + kCurveHeight;
        // SVG's y grows downwards, so a higher affection is subtracted from the base: 50 lies 15
        // pixels above it and 80 lies 24. Values outside 0 to 100 are held at the edge so that
        // they stay in the lane.
        auto y = [&](int motion) { return baseY - std::clamp(motion, 0, 100) / 100.0 * kCurveHeight; };
        std::string out = engine::format(
            "<line class=\"curve-base\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/><line class=\"curve-goal\" "
            "x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>",
            kGutter, baseY, x(w, w.end()), baseY, kGutter, y(80), x(w, w.end()), y(80));
        // A day that lies wholly before the conversation's first message or after its ending keeps
        // the two guide lines but gets no curve.
        if (from > to) return out;
        // The same starting value as `CharacterRecord::motion`; the curve stays there until the
        // first answer.
        int motion = 50;
        std::vector<std::pair<int64_t, int>> steps;
        // Only answered slots can move the curve. Entries end in their order, so the steps come
        // out sorted by time, which both loops below rely on.
        for (const EntryRecord& e : c.entries)
            if (e.slot >= 0 && e.ended >= 0) steps.push_back({start_ + e.ended, e.motionAfter});
        // Carries over what was reached before this window. If an answer the day before took 50 to
        // 70, today's curve starts at 70.
        for (const auto& [at, value] : steps)
            if (at <= from) motion = value;
        std::string points = engine::format("%.1f,%.1f", x(w, from), y(motion));
        for (const auto& [at, value] : steps) {
            if (at <= from || at > to) continue;
            // Two points make a step: along at the old value up to the answer, then straight up or
            // down to the new one. A single point would draw a slope, as if the affection had
            // changed gradually.
            points += engine::format(" %.1f,%.1f %.1f,%.1f", x(w, at), y(motion), x(w, at), y(value));
            motion = value;
        }
        // Extends the last value to the end of the drawn part, so a day without answers still
        // shows a level line.
        points += engine::format(" %.1f,%.1f", x(w, to), y(motion));
        const char* kind = c.ended ? (c.good ? "good" : "bad") : "open";
        // By now `motion` holds the value at the right edge of this window, which is what the
        // hover text reports; on an earlier day it can differ from the final affection.
        out += engine::format("<polyline class=\"curve %s\" data-character=\"%d\" points=\"%s\"><title>%s</title></polyline>",
                              kind, c.index, points.c_str(),
                              escaped(engine::format("%s: affection %d at the end of this day's part", c.name.c_str(), motion))
                                  .c_str());
        return out;
    }

    const SimulationResult& r_;
    int64_t start_;
};

}  // namespace

// The temporary writer lives until the page is returned, so its reference to `result` stays valid
// throughout.
std::string TimelinePage::html(const SimulationResult& result) { return PageWriter(result).html(); }
