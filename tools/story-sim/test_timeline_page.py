#!/usr/bin/env python3
"""story-sim --html in a real browser: the page of a route simulated with fixed seeds is
loaded once in headless Chromium (driven over its DevTools pipe), a screenshot is kept in
the captures, and the page's own element geometry is read back: thirteen lanes per day,
night bands at 23:00-08:00 under the right clock labels, a known entry's mark at its time.

  test_timeline_page.py STORY_SIM DOCUMENT CAPTURES_DIR
"""
import base64
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

STORY_SIM, DOCUMENT, CAPTURES = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
# A zone east of UTC in POSIX form (no time zone database needed): the page must use local
# time. Start 2026-01-01 11:30 UTC, 20:30 local: the route runs into the night and the next day.
ZONE = "JST-9"
OFFSET = datetime.timedelta(hours=9)
START = 1767267000
PIXELS_PER_HOUR = 240


def find_chromium():
    for name in (os.environ.get("VN_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class DevToolsPipe:
    """Chromium's DevTools protocol over --remote-debugging-pipe: JSON messages ended by NUL
    on the browser's file descriptors 3 (commands) and 4 (answers and events)."""

    def __init__(self, chromium, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--hide-scrollbars", "--user-data-dir=" + profile, "--remote-debugging-pipe",
                 "--window-size=1600,1000"]
        # Chromium will not start as root with its sandbox; users are never root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        devnull = os.open(os.devnull, os.O_WRONLY)
        self.pid = os.posix_spawn(chromium, [chromium] + flags + ["about:blank"], os.environ, file_actions=[
            (os.POSIX_SPAWN_DUP2, to_browser_r, 3), (os.POSIX_SPAWN_DUP2, from_browser_w, 4),
            (os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)])
        for fd in (to_browser_r, from_browser_w, devnull):
            os.close(fd)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        return self.next_id

    def receive(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed its DevTools pipe")
            self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(raw)

    def call(self, method, params=None, session=None):
        """Sends a command and returns its result; events that arrive meanwhile are kept."""
        wanted = self.send(method, params, session)
        while True:
            message = self.receive()
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message["result"]
            if "method" in message:
                self.events.append(message["method"])

    def wait_for(self, event):
        while event not in self.events:
            message = self.receive()
            if "method" in message:
                self.events.append(message["method"])

    def close(self):
        try:
            self.call("Browser.close")
        except (RuntimeError, OSError):
            pass
        os.close(self.to_browser)
        os.close(self.from_browser)
        os.waitpid(self.pid, 0)


# Read off the page: per day its lanes, hour lines, hour labels and night bands, and the
# centre of every mark, all in page pixels.
GEOMETRY = r"""
(() => {
  const box = e => { const r = e.getBoundingClientRect();
                     return {left: r.left + scrollX, right: r.right + scrollX, top: r.top + scrollY,
                             bottom: r.bottom + scrollY, x: r.left + scrollX + r.width / 2,
                             y: r.top + scrollY + r.height / 2}; };
  return [...document.querySelectorAll('section.day')].map(day => {
    const svg = day.querySelector('svg.timeline');
    return {
      day: +day.dataset.day,
      firstHour: +svg.dataset.firstHour, lastHour: +svg.dataset.lastHour,
      lanes: [...day.querySelectorAll('g.lane')].map(l => ({character: +l.dataset.character, box: box(l)})),
      hours: [...day.querySelectorAll('line.hour')].map(l => ({hour: +l.dataset.hour, x: box(l).x})),
      labels: [...day.querySelectorAll('text.hour-label')].map(t => ({text: t.textContent, left: box(t).left})),
      nights: [...day.querySelectorAll('rect.night')].map(r => ({from: +r.dataset.from, to: +r.dataset.to,
                                                                  box: box(r)})),
      marks: [...day.querySelectorAll('g.mark[data-entry]')].map(m => ({
        character: +m.dataset.character, entry: +m.dataset.entry, box: box(m)})),
    };
  });
})()
"""


@unittest.skipUnless(STORY_SIM, "run by CTest with the story-sim binary, a document and the captures folder")
class TimelinePageInABrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.chromium = find_chromium()
        if cls.chromium is None:
            raise RuntimeError("no chromium on PATH or in VN_CHROMIUM (scripts/packages.txt installs it)")
        cls.tmp = tempfile.TemporaryDirectory()
        page = os.path.join(cls.tmp.name, "timeline.html")
        env = dict(os.environ, TZ=ZONE)
        run = subprocess.run([STORY_SIM, DOCUMENT, "--route", "M", "--seed", "7", "--reply-delay", "40",
                              "--start", str(START), "--json", "--html", page],
                             capture_output=True, text=True, env=env, check=True)
        cls.timeline = json.loads(run.stdout)
        with open(page, encoding="utf-8") as f:
            cls.html = f.read()
        browser = DevToolsPipe(cls.chromium, os.path.join(cls.tmp.name, "profile"))
        try:
            page_target = next(t for t in browser.call("Target.getTargets")["targetInfos"] if t["type"] == "page")
            session = browser.call("Target.attachToTarget",
                                   {"targetId": page_target["targetId"], "flatten": True})["sessionId"]
            evaluate = lambda expression: browser.call(  # noqa: E731
                "Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                     "awaitPromise": True}, session)["result"]["value"]
            # The one load of the page, waited for by its load event.
            browser.call("Page.enable", {}, session)
            browser.call("Page.navigate", {"url": "file://" + page}, session)
            browser.wait_for("Page.loadEventFired")
            # As wide and tall as the page, so nothing scrolls and the screenshot shows it all.
            size = evaluate("[Math.max(...[...document.querySelectorAll('svg.timeline')].map("
                            "s => s.getBoundingClientRect().width)) + 40, document.documentElement.scrollHeight]")
            browser.call("Emulation.setDeviceMetricsOverride",
                         {"width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": False}, session)
            cls.days = evaluate(GEOMETRY)
            shot = browser.call("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True}, session)
        finally:
            browser.close()
        os.makedirs(CAPTURES, exist_ok=True)
        with open(os.path.join(CAPTURES, "story-timeline-M.png"), "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_the_page_fetches_nothing(self):
        for needle in ("<script", "src=", "href=", "@import", "url("):
            self.assertNotIn(needle, self.html)

    def test_every_day_has_thirteen_lanes_in_order(self):
        self.assertGreaterEqual(len(self.days), 2, "a start at 20:30 runs into the next day")
        for day in self.days:
            self.assertEqual([lane["character"] for lane in day["lanes"]], list(range(13)))
            tops = [lane["box"]["top"] for lane in day["lanes"]]
            self.assertEqual(tops, sorted(tops), "lanes are drawn one under the other")

    def hour_x(self, day):
        return {h["hour"]: h["x"] for h in day["hours"]}

    def test_hours_are_evenly_spaced_under_their_labels(self):
        for day in self.days:
            xs = self.hour_x(day)
            self.assertEqual(sorted(xs), list(range(day["firstHour"], day["lastHour"] + 1)))
            for hour in range(day["firstHour"], day["lastHour"]):
                self.assertAlmostEqual(xs[hour + 1] - xs[hour], PIXELS_PER_HOUR, delta=0.6)
            for label in day["labels"]:
                hour = int(label["text"][:2])
                self.assertEqual(label["text"], "%02d:00" % hour)
                self.assertAlmostEqual(label["left"], xs[hour] + 3, delta=2)

    def test_night_bands_cover_23_to_8(self):
        for day in self.days:
            xs = self.hour_x(day)
            night = [h for h in range(day["firstHour"], day["lastHour"]) if h >= 23 or h < 8]
            expected = []
            for h in night:
                if expected and expected[-1][1] == h:
                    expected[-1][1] = h + 1
                else:
                    expected.append([h, h + 1])
            self.assertEqual([[n["from"], n["to"]] for n in day["nights"]], expected, "day %d" % day["day"])
            for band in day["nights"]:
                self.assertAlmostEqual(band["box"]["left"], xs[band["from"]], delta=0.6)
                self.assertAlmostEqual(band["box"]["right"], xs[band["to"]], delta=0.6)
        self.assertTrue(any(day["nights"] for day in self.days), "the route runs into the night")

    def test_a_known_entry_sits_at_its_local_time_in_its_lane(self):
        # The last message of character 4 (unlocked 15 hours in: the next local day).
        character = self.timeline["characters"][4]
        entry = character["entries"][-1]
        local = datetime.datetime.fromtimestamp(START + entry["arrival"], datetime.timezone.utc) + OFFSET
        first = datetime.datetime.fromtimestamp(START, datetime.timezone.utc) + OFFSET
        day = next(d for d in self.days if d["day"] == (local.date() - first.date()).days + 1)
        xs = self.hour_x(day)
        expected_x = xs[local.hour] + (local.minute * 60 + local.second) / 3600 * PIXELS_PER_HOUR
        mark = next(m for m in day["marks"] if m["character"] == 4 and m["entry"] == entry["index"])
        self.assertAlmostEqual(mark["box"]["x"], expected_x, delta=1.0)
        lane = next(lane for lane in day["lanes"] if lane["character"] == 4)["box"]
        self.assertTrue(lane["top"] <= mark["box"]["y"] <= lane["bottom"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
