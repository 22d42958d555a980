#!/usr/bin/env python3
"""Runs build.py on small source trees in a temporary folder."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

BUILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "build.py")
LANGS = ["ja", "sh", "zh", "en"]


class BuildScriptTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "src")
        self.out = os.path.join(self.tmp.name, "out")
        for lang in LANGS:
            self.write(lang, "common.json", '{"TEXT_NOTICE": "お知らせ", "GOOD_END_TXT": ["a", "b", "c", "d"]}')
            self.write(lang, "M.json", json.dumps({
                "members": {"M_Q": [["hi"]], "BAD_END_M_MSG": "bad m"},
                "routeTables": {"TALK_NAME": ["Ren"], "ENDING": ["p|"]}}))
            self.write(lang, "F.json", json.dumps({
                "members": {"F_Q": [["yo"]], "BAD_END_F_MSG": "bad f"},
                "routeTables": {"TALK_NAME": ["Hiyori"], "ENDING": ["q|"]}}))

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, lang, name, text):
        os.makedirs(os.path.join(self.src, lang), exist_ok=True)
        with open(os.path.join(self.src, lang, name), "w", encoding="utf-8") as f:
            f.write(text)

    def run_build(self, *extra):
        return subprocess.run([sys.executable, BUILD, "--src", self.src, "--out", self.out, *extra],
                              capture_output=True, text=True)

    def document(self, lang):
        with open(os.path.join(self.out, "localized_%s.json" % lang), encoding="utf-8") as f:
            return f.read()

    def test_merges_routes_into_tables_indexed_by_route(self):
        result = self.run_build()
        self.assertEqual(result.returncode, 0, result.stderr)
        text = self.document("ja")
        self.assertIn("お知らせ", text)  # written as UTF-8, not escaped
        doc = json.loads(text)
        self.assertEqual(list(doc), ["TEXT_NOTICE", "GOOD_END_TXT", "TALK_NAME", "ENDING",
                                     "M_Q", "BAD_END_M_MSG", "F_Q", "BAD_END_F_MSG"])
        self.assertEqual(doc["TALK_NAME"], [["Ren"], ["Hiyori"]])
        self.assertEqual(doc["ENDING"], [["p|"], ["q|"]])
        self.assertEqual(doc["F_Q"], [["yo"]])

    def test_source_map_places_every_member_where_it_was_written(self):
        self.write("en", "F.json", '{"members": {"F_Q": [["yo",\n   "second"]], "BAD_END_F_MSG": "bad f"},\n'
                                   ' "routeTables": {"TALK_NAME": ["Hiyori"], "ENDING": ["q|"]}}')
        map_path = os.path.join(self.tmp.name, "map.json")
        self.assertEqual(self.run_build("--source-map", map_path).returncode, 0)
        with open(map_path, encoding="utf-8") as f:
            data = json.load(f)
        en = data["documents"]["en"]
        self.assertTrue(en["upToDate"])
        self.assertEqual(en["document"], os.path.join(self.out, "localized_en.json"))

        def place(path):
            number, line, column = en["places"][path]
            return os.path.relpath(data["files"][number], self.src), line, column

        f_json = os.path.join("en", "F.json")
        self.assertEqual(place("F_Q[0][1]"), (f_json, 2, 4))
        self.assertEqual(place("F_Q[0][0]"), (f_json, 1, 23))
        # A route table's part of route F is its second element; the table itself is placed
        # at its first route's part.
        self.assertEqual(place("TALK_NAME[1][0]"), (f_json, 3, 32))
        self.assertEqual(place("TALK_NAME")[0], os.path.join("en", "M.json"))
        self.assertEqual(place("GOOD_END_TXT[2]")[0], os.path.join("en", "common.json"))
        # After a source changes, --check marks the document as not what the sources build.
        self.write("en", "F.json", '{"members": {"F_Q": [["changed"]]}, "routeTables": {}}')
        self.assertEqual(self.run_build("--check", "--source-map", map_path).returncode, 1)
        with open(map_path, encoding="utf-8") as f:
            self.assertFalse(json.load(f)["documents"]["en"]["upToDate"])

    def test_check_fails_once_a_source_changes(self):
        self.assertEqual(self.run_build().returncode, 0)
        self.assertEqual(self.run_build("--check").returncode, 0)
        self.write("en", "F.json", json.dumps({"members": {"F_Q": [["changed"]]}, "routeTables": {}}))
        result = self.run_build("--check")
        self.assertEqual(result.returncode, 1)
        self.assertIn("localized_en.json is not up to date", result.stderr)
        self.assertNotIn("localized_ja.json", result.stderr)

    def test_check_fails_when_a_document_is_missing(self):
        self.assertEqual(self.run_build("--check").returncode, 1)

    def test_invalid_json_names_the_file(self):
        self.write("zh", "F.json", '{"members": {')
        result = self.run_build()
        self.assertEqual(result.returncode, 1)
        self.assertIn(os.path.join("zh", "F.json") + ": invalid JSON", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.out, "localized_ja.json")))

    def test_member_defined_twice_in_one_file(self):
        self.write("sh", "common.json", '{"TEXT_NOTICE": "a", "TEXT_NOTICE": "b"}')
        result = self.run_build()
        self.assertEqual(result.returncode, 1)
        self.assertIn("'TEXT_NOTICE' defined twice", result.stderr)

    def test_member_defined_in_common_and_in_a_route(self):
        self.write("en", "common.json", '{"BAD_END_F_MSG": "shared"}')
        result = self.run_build()
        self.assertEqual(result.returncode, 1)
        self.assertIn("'BAD_END_F_MSG' defined twice", result.stderr)
        self.assertIn(os.path.join("en", "common.json"), result.stderr)
        self.assertIn(os.path.join("en", "F.json"), result.stderr)

    def test_route_member_must_carry_its_letter(self):
        self.write("ja", "M.json", json.dumps({"members": {"TEXT_CANCEL": "x"}, "routeTables": {}}))
        result = self.run_build()
        self.assertEqual(result.returncode, 1)
        self.assertIn("does not carry the route letter M", result.stderr)

    def test_route_missing_in_one_language_is_an_error(self):
        os.remove(os.path.join(self.src, "sh", "M.json"))
        result = self.run_build()
        self.assertEqual(result.returncode, 1)
        self.assertIn(os.path.join("sh", "M.json") + ": missing route file", result.stderr)

    def test_route_missing_everywhere_builds_with_a_warning(self):
        for lang in LANGS:
            os.remove(os.path.join(self.src, lang, "M.json"))
        result = self.run_build()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("warning", result.stderr)
        self.assertEqual(json.loads(self.document("en"))["TALK_NAME"], [[], ["Hiyori"]])


if __name__ == "__main__":
    unittest.main()
