#!/usr/bin/env python3
"""The writers' tools on a copy of the story sources in a temporary folder: a fault planted
in a source file is reported at its file, line and column; a document without sources at
its member path; --watch of story-check and story-sim sees a change; every tool answers
--help and refuses an unknown option.

  test_writer_tools.py STORY_CHECK STORY_SIM
"""
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.join(HERE, "build.py")
STORY_CHECK, STORY_SIM = map(os.path.abspath, sys.argv[1:3]) if len(sys.argv) >= 3 else (None, None)
LANGS = ["ja", "sh", "zh", "en"]
# Faults are planted in the first question (a message without marker) of the second
# character of route F, in English; found in the sources, whatever the story is today.
PLANTED_FILE = ("en", "F.json")
PLANTED_CHARACTER = 1


def first_question():
    with open(os.path.join(HERE, "src", *PLANTED_FILE), encoding="utf-8") as f:
        messages = json.load(f)["members"]["F_Q"][PLANTED_CHARACTER]
    index = next(k for k, text in enumerate(messages) if "|" not in text)
    return index, messages[index]


PLANTED_ENTRY, PLANTED_TEXT = first_question()
PLANTED_PATH = "F_Q[%d][%d]" % (PLANTED_CHARACTER, PLANTED_ENTRY)


def documents(folder):
    return [os.path.join(folder, "localized_%s.json" % lang) for lang in LANGS]


class SourceTree:
    """A copy of tools/story/src and the documents built from it."""

    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "src")
        self.out = os.path.join(self.tmp.name, "out")
        shutil.copytree(os.path.join(HERE, "src"), self.src)
        self.build()

    def build(self):
        subprocess.run([sys.executable, BUILD, "--src", self.src, "--out", self.out], check=True,
                       capture_output=True)

    def path(self, lang, name):
        return os.path.join(self.src, lang, name)

    def plant(self, replacement):
        """Replaces the planted message's text; returns its file, line and column (of the
        string's opening quote, where the value begins)."""
        path = self.path(*PLANTED_FILE)
        character, entry = PLANTED_CHARACTER, PLANTED_ENTRY
        with open(path, encoding="utf-8") as f:
            text = f.read()
        original = json.loads(text)["members"]["F_Q"][character][entry]
        quoted = json.dumps(original, ensure_ascii=False)
        at = text.index(quoted)
        assert text.count(quoted) == 1, "the planted message must be unique in its file"
        with open(path, "w", encoding="utf-8") as f:
            f.write(text[:at] + json.dumps(replacement, ensure_ascii=False) + text[at + len(quoted):])
        line = text.count("\n", 0, at) + 1
        column = at - (text.rfind("\n", 0, at) + 1) + 1
        return path, line, column

    def cleanup(self):
        self.tmp.cleanup()


def check(*args, cwd=None):
    return subprocess.run([STORY_CHECK, *args], capture_output=True, text=True, cwd=cwd)


@unittest.skipUnless(STORY_CHECK, "run by CTest with the story-check and story-sim binaries")
class FaultsAtTheirSourceLine(unittest.TestCase):
    def setUp(self):
        self.tree = SourceTree()

    def tearDown(self):
        self.tree.cleanup()

    def test_a_planted_fault_is_reported_at_its_file_line_and_column(self):
        path, line, column = self.tree.plant("mial|0")
        self.tree.build()
        result = check("--sources", self.tree.src, *documents(self.tree.out), cwd=self.tree.tmp.name)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        shown = os.path.relpath(path, self.tree.tmp.name)
        self.assertIn('%s:%d:%d: %s: unknown marker "mial"' % (shown, line, column, PLANTED_PATH), result.stdout)

    def test_the_documents_folder_finds_its_sources_by_the_repository_layout(self):
        # <root>/Resources beside <root>/tools/story/src, as in the repository.
        root = os.path.join(self.tree.tmp.name, "root")
        os.makedirs(os.path.join(root, "tools", "story"))
        shutil.copytree(self.tree.src, os.path.join(root, "tools", "story", "src"))
        self.tree.src = os.path.join(root, "tools", "story", "src")
        _, line, column = self.tree.plant("mial|0")
        subprocess.run([sys.executable, BUILD, "--src", self.tree.src, "--out", os.path.join(root, "Resources")],
                       check=True, capture_output=True)
        result = check(*documents(os.path.join(root, "Resources")), cwd=root)
        self.assertIn('tools/story/src/en/F.json:%d:%d: %s: unknown marker' % (line, column, PLANTED_PATH),
                      result.stdout)

    def test_without_sources_or_with_stale_documents_faults_keep_their_member_path(self):
        self.tree.plant("mial|0")
        self.tree.build()
        alone = os.path.join(self.tree.tmp.name, "alone")
        os.makedirs(alone)
        for document in documents(self.tree.out):
            shutil.copy(document, alone)
        result = check(*documents(alone))
        self.assertIn('localized_en.json: %s: unknown marker "mial"' % PLANTED_PATH, result.stdout)
        # A source edited after the build: its document is not what the sources build.
        self.tree.plant("mail|x")
        result = check("--sources", self.tree.src, *documents(self.tree.out))
        self.assertIn('localized_en.json: %s: unknown marker "mial"' % PLANTED_PATH, result.stdout)
        self.assertIn("localized_en.json is not what", result.stderr)

    def test_warnings_change_the_exit_status_only_when_strict(self):
        # A question that names the hour: a writers' warning, not a fault.
        self.tree.plant("Good morning! Sorry for writing so early. Are you up?")
        self.tree.build()
        docs = documents(self.tree.out)
        plain = check("--sources", self.tree.src, *docs)
        strict = check("--sources", self.tree.src, "--strict", *docs)
        self.assertIn("warning: ", plain.stdout)
        self.assertEqual(plain.returncode, 0, plain.stdout[-2000:])
        self.assertEqual(strict.returncode, 1)


class Output:
    """A process's output, read up to a text at a time."""

    def __init__(self, process):
        self.process = process
        self.pending = b""

    def until(self, needle, seconds):
        """What was printed up to the end of `needle`, or None after `seconds`."""
        deadline = time.monotonic() + seconds
        wanted = needle.encode()
        while wanted not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                return None
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                return None
            self.pending += chunk
        end = self.pending.index(wanted) + len(wanted)
        seen, self.pending = self.pending[:end], self.pending[end:]
        return seen.decode("utf-8", errors="replace")


@unittest.skipUnless(STORY_CHECK, "run by CTest with the story-check and story-sim binaries")
class WatchTheSources(unittest.TestCase):
    def setUp(self):
        self.tree = SourceTree()

    def tearDown(self):
        self.tree.cleanup()

    def watch(self, command, ready, steps):
        """Starts a watch, then per step plants a text and reads what the watch printed up
        to the step's last line. The reports of the steps."""
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        output = Output(process)
        reports = []
        try:
            self.assertIsNotNone(output.until(ready, 60), "the watch never started")
            for text, last in steps:
                self.tree.plant(text)
                # The change is seen within a second; rebuilding and re-running may take
                # longer under the sanitizers.
                self.assertIsNotNone(output.until("en/F.json changed", 1.0), "no change seen within a second")
                reports.append(output.until(last, 60))
                self.assertIsNotNone(reports[-1], "nothing ending in %r after the change" % last)
            return reports
        finally:
            process.terminate()
            process.wait(timeout=10)
            process.stdout.close()

    def test_story_check_prints_the_faults_that_come_and_go(self):
        broken, fixed = self.watch([STORY_CHECK, "--watch", "--no-warnings", "--sources", self.tree.src,
                                    *documents(self.tree.out)],
                                   "story-check: watching", [("mial|0", "fault(s)"), (PLANTED_TEXT + " Hello again", "no fault")])
        self.assertIn('+ ', broken)
        self.assertIn('%s: unknown marker "mial"' % PLANTED_PATH, broken)
        self.assertIn('- ', fixed)
        self.assertIn('%s: unknown marker "mial"' % PLANTED_PATH, fixed)

    def test_story_sim_holds_a_faulty_run_and_prints_the_changed_timeline(self):
        broken, fixed = self.watch([STORY_SIM, os.path.join(self.tree.out, "localized_en.json"), "--route", "F",
                                    "--watch", "--sources", self.tree.src],
                                   "watching", [("mial|0", "not re-run"), (PLANTED_TEXT + " Hello again", 'Hello again"')])
        self.assertIn('%s: unknown marker "mial"' % PLANTED_PATH, broken)
        self.assertRegex(fixed, r'\+   \[%d\] question .*Hello again"' % PLANTED_ENTRY)
        self.assertIn("@ #1 ", fixed, "the change is shown under its character")
        self.assertNotIn("#0 ", fixed, "only the lines that changed are printed")


def visible(text):
    return sum(1 for c in text if not c.isspace())


@unittest.skipUnless(STORY_CHECK, "run by CTest with the story-check and story-sim binaries")
class Statistics(unittest.TestCase):
    def test_figures_agree_with_the_document_and_with_story_sim(self):
        document_path = os.path.join(HERE, "..", "..", "Resources", "localized_en.json")
        with open(document_path, encoding="utf-8") as f:
            document = json.load(f)
        run = check("--stats", "--json", document_path)
        self.assertEqual(run.returncode, 0, run.stderr)
        figures = json.loads(run.stdout)
        stats = {(s["route"], s["character"]): s for s in figures["characters"]}
        self.assertEqual(len(stats), 26)
        sim = json.loads(subprocess.run([STORY_SIM, document_path, "--route", "F", "--json"], capture_output=True,
                                        text=True, check=True).stdout)
        for c in range(13):
            own = stats[("F", c)]
            kinds = {"question": 0, "auto": 0, "noAnswer": 0, "logu": 0, "mail": 0}
            slots = []
            for entry in document["F_Q"][c]:
                marker = entry.split("|")[0] if "|" in entry else "question"
                kinds[marker] += 1
                if marker in ("question", "auto"):
                    slots.append(marker)
            self.assertEqual(own["entries"], kinds)
            questions = [document["F_A"][c][s] for s, kind in enumerate(slots) if kind == "question"]
            longest = sum(1 for q in questions if visible(q[0]) > max(visible(q[1]), visible(q[2])))
            self.assertEqual((own["questions"], own["bestIsLongest"]), (len(questions), longest))
            self.assertAlmostEqual(own["choiceLength"]["wrong"], sum(visible(q[1]) for q in questions) / len(questions))
            entries = sim["characters"][c]["entries"]
            waits = [b["arrival"] - a["ended"] for a, b in zip(entries, entries[1:])]
            self.assertEqual((own["shortestWait"], own["longestWait"]), (min(waits), max(waits)))
        # The language's sums: as many texts name a time of day as story-check warns about.
        english = figures["languages"][0]
        self.assertEqual(english["language"], "en")
        self.assertEqual(english["bestIsLongest"], sum(s["bestIsLongest"] for s in stats.values()))
        warned = check("--no-sources", document_path).stdout.count("names a time of day")
        self.assertEqual(english["timeOfDayTexts"], warned)
        table = check("--stats", document_path).stdout.splitlines()
        self.assertEqual(len(table), 1 + 26 + 1 + 1 + 1)
        self.assertTrue(table[1].startswith("en   M0  "))
        self.assertTrue(table[-1].startswith("en: best answer the longest in %d of %d questions"
                                             % (english["bestIsLongest"], english["questions"])))


@unittest.skipUnless(STORY_CHECK, "run by CTest with the story-check and story-sim binaries")
class UsageOfEveryTool(unittest.TestCase):
    def test_help_and_unknown_options(self):
        tools = {"story-check": [STORY_CHECK], "story-sim": [STORY_SIM], "build.py": [sys.executable, BUILD]}
        for name, command in tools.items():
            with self.subTest(tool=name):
                helped = subprocess.run(command + ["--help"], capture_output=True, text=True)
                self.assertEqual(helped.returncode, 0)
                self.assertTrue(helped.stdout.startswith("usage: "), helped.stdout)
                refused = subprocess.run(command + ["--no-such-option"], capture_output=True, text=True)
                self.assertEqual(refused.returncode, 2)
                self.assertIn("unknown option --no-such-option", refused.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
