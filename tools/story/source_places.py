"""Where each value of a JSON source file begins: line and column, for messages a writer
can follow back to the text they wrote.

The text must already be valid JSON (build.py parses it with the json module first); this
scanner only walks it again and records the start of every value by its path.
"""
import bisect
import json.decoder
import re

_SPACE = re.compile(r"[ \t\n\r]*")
_SCALAR = re.compile(r"-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][-+]?\d+)?|true|false|null")


def value_offsets(text):
    """{path tuple: character offset} for every value; a path holds member names and
    array indices, () is the top level."""
    offsets = {}
    scanstring = json.decoder.scanstring

    def skip(i):
        return _SPACE.match(text, i).end()

    def value(i, path):
        i = skip(i)
        offsets[path] = i
        c = text[i]
        if c == "{":
            i = skip(i + 1)
            if text[i] == "}":
                return i + 1
            while True:
                key, i = scanstring(text, skip(i) + 1)
                i = skip(i) + 1  # the colon
                i = skip(value(i, path + (key,)))
                if text[i] == "}":
                    return i + 1
                i += 1  # the comma
        if c == "[":
            i = skip(i + 1)
            if text[i] == "]":
                return i + 1
            index = 0
            while True:
                i = skip(value(i, path + (index,)))
                index += 1
                if text[i] == "]":
                    return i + 1
                i += 1
        if c == '"':
            return scanstring(text, i + 1)[1]
        return _SCALAR.match(text, i).end()

    value(0, ())
    return offsets


class LineIndex:
    """Turns character offsets into 1-based line and column."""

    def __init__(self, text):
        self.starts = [0] + [m.end() for m in re.finditer("\n", text)]

    def place(self, offset):
        line = bisect.bisect_right(self.starts, offset)
        return line, offset - self.starts[line - 1] + 1


def source_places(text):
    """{path tuple: (line, column)} for every value of a JSON text."""
    lines = LineIndex(text)
    return {path: lines.place(offset) for path, offset in value_offsets(text).items()}


def member_path(path):
    """("M_Q", 3, 7) -> "M_Q[3][7]", the form story-check names members by."""
    return path[0] + "".join("[%d]" % i for i in path[1:])
