#!/usr/bin/env python3
"""story-sim --play driven through piped input, as a player at a terminal would: each time
the three choices are offered the test finds them in the document, answers by key and
checks the affection printed after the answer against the rules (50 at the start; best
+20, wrong -30, good +10; held to 0..100), through one whole conversation to each ending.

  test_play.py STORY_SIM DOCUMENT
"""
import json
import os
import pty
import re
import select
import subprocess
import sys
import termios
import time
import unittest

STORY_SIM, DOCUMENT = sys.argv[1:3] if len(sys.argv) >= 3 else (None, None)
PROMPT = "your answer (1-3, q quits): "
CHANGE = {0: 20, 1: -30, 2: 10}
CHARACTER = 0
NAME = "Mia"


class Play:
    """A running story-sim --play whose output is read up to each prompt."""

    def __init__(self, *extra):
        self.process = subprocess.Popen(
            [STORY_SIM, DOCUMENT, "--route", "M", "--play", "--character", str(CHARACTER), "--name", NAME, *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.output = ""

    def until_prompt_or_end(self, timeout=30):
        """What was printed since the last call, up to a prompt or the end of the run."""
        start = len(self.output)
        raw = b""
        while True:
            text = raw.decode("utf-8", errors="ignore")
            if text.endswith(PROMPT):
                break
            ready, _, _ = select.select([self.process.stdout], [], [], timeout)
            if not ready:
                raise AssertionError("story-sim --play printed nothing for %ds after: %s" % (timeout, text[-300:]))
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                break
            raw += chunk
        self.output += raw.decode("utf-8")
        return self.output[start:]

    def press(self, key):
        self.process.stdin.write(key.encode())
        self.process.stdin.flush()

    def finish(self):
        self.process.stdin.close()
        rest = self.process.stdout.read().decode("utf-8")
        self.output += rest
        self.process.wait(timeout=30)
        self.process.stdout.close()
        self.process.stderr.close()
        return rest


@unittest.skipUnless(STORY_SIM, "run by CTest with the story-sim binary and a document")
class PlayInTheTerminal(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(DOCUMENT, encoding="utf-8") as f:
            cls.document = json.load(f)
        cls.slots = cls.document["M_A"][CHARACTER]

    def position_of(self, offered):
        """The choice position (0 best, 1 wrong, 2 good) of each offered text, from the
        document's answer slot holding exactly these three."""
        for slot in self.slots:
            if sorted(slot) == sorted(offered) and len(set(slot)) == 3:
                return [slot.index(text) for text in offered]
        self.fail("offered choices not found in the document: %r" % offered)

    def play_through(self, wanted_position):
        play = Play()
        affection = 50
        orders = []
        chunk = play.until_prompt_or_end()
        self.assertIn("nothing is saved", chunk)
        while chunk.endswith(PROMPT):
            offered = re.findall(r"^    ([123])\) (.*)$", chunk, re.M)[-3:]
            self.assertEqual([key for key, _ in offered], ["1", "2", "3"])
            positions = self.position_of([text for _, text in offered])
            orders.append(positions)
            place = positions.index(wanted_position)
            play.press(str(place + 1))
            chunk = play.until_prompt_or_end()
            answer = re.search(r"^  You: (.*)$", chunk, re.M)
            self.assertEqual(answer.group(1), offered[place][1])
            printed = re.search(r"^  affection (\d+) -> (\d+) \(([+-]\d+)\)$", chunk, re.M)
            self.assertIsNotNone(printed, chunk)
            expected = max(0, min(100, affection + CHANGE[wanted_position]))
            self.assertEqual((int(printed.group(1)), int(printed.group(2))), (affection, expected))
            self.assertEqual(int(printed.group(3)), expected - affection)
            affection = expected
            # An automatic answer between questions leaves affection as it was.
            for unchanged in re.findall(r"^  affection (\d+) \(unchanged\)$", chunk, re.M):
                self.assertEqual(int(unchanged), affection)
        play.finish()
        self.assertEqual(play.process.returncode, 0, play.process.stderr)
        self.assertGreaterEqual(len(orders), 2)
        return play.output, affection, orders

    def test_best_answers_reach_the_good_ending_and_its_story(self):
        output, affection, orders = self.play_through(0)
        self.assertGreaterEqual(affection, 80)
        self.assertRegex(output, r"GOOD END with .*, affection %d" % affection)
        pages = self.document["ENDING"][0][CHARACTER].split("|")[:-1]
        for page in pages:
            self.assertIn(page.replace("A", NAME).split("\n")[0], output)
        # The choices come in the chat's shuffled order, not the document's.
        self.assertTrue(any(order != [0, 1, 2] for order in orders), orders)
        # Mails and monologues are printed as they arrive.
        self.assertIn("sent a mail", output)
        self.assertIn("(monologue)", output)
        self.assertRegex(output, r"\.\.\. (\d+m )?\d+s later")

    def test_wrong_answers_reach_the_bad_ending_and_its_card(self):
        output, affection, _ = self.play_through(1)
        self.assertLess(affection, 80)
        self.assertRegex(output, r"BAD END with .*, affection %d" % affection)
        self.assertIn(self.document["BAD_END_M_MSG"], output)
        self.assertIn(self.document["RETRY_M_MSG"], output)

    def test_quitting_or_running_out_of_input_ends_the_run(self):
        for key in ("q", ""):
            play = Play()
            self.assertTrue(play.until_prompt_or_end().endswith(PROMPT))
            play.press(key)
            rest = play.finish()
            self.assertEqual(play.process.returncode, 0)
            self.assertIn("nothing was saved", rest)
            self.assertNotIn("END with", rest)


    def test_on_a_terminal_a_key_counts_without_enter_and_the_terminal_is_restored(self):
        main, side = pty.openpty()
        before = termios.tcgetattr(side)
        process = subprocess.Popen([STORY_SIM, DOCUMENT, "--route", "M", "--play", "--character", str(CHARACTER)],
                                   stdin=side, stdout=side, stderr=subprocess.DEVNULL, close_fds=True)
        seen = b""

        def read_until(needle, seconds=30):
            nonlocal seen
            deadline = time.monotonic() + seconds
            while needle not in seen and time.monotonic() < deadline:
                if select.select([main], [], [], 0.2)[0]:
                    seen += os.read(main, 65536)
            return needle in seen

        try:
            self.assertTrue(read_until(PROMPT.encode()))
            os.write(main, b"1")  # no Enter: the terminal is not line-buffered while playing
            self.assertTrue(read_until(b"  You: "), seen[-300:])
            os.write(main, b"q")
            self.assertTrue(read_until(b"nothing was saved"))
            self.assertEqual(process.wait(timeout=30), 0)
            self.assertEqual(termios.tcgetattr(side)[3], before[3], "line buffering and echo are back")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            os.close(main)
            os.close(side)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
