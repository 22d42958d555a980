#!/usr/bin/env python3
"""Merge the story sources into the shipped language documents.

Sources, per language code (ja, sh, zh, en), under tools/story/src/<lang>/:
  common.json  every member that belongs to no route (screens, notifications, ...)
  M.json       route "M": {"members": {...}, "routeTables": {...}}
  F.json       route "F": same shape

The merged document Resources/localized_<lang>.json holds the members of
common.json in their order, then every route table as [M part, F part], then
the members of M.json and of F.json.

  build.py          write the four documents
  build.py --check  exit 1 when a committed document differs from a fresh build
  --src DIR, --out DIR  read the sources from / write the documents to other folders
  --source-map FILE     also write where each member of the documents was written in the
                        sources ("-": standard output); story-check reads it to name the
                        source line of a fault
"""
import json
import os
import re
import sys

from source_places import member_path, source_places

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SRC = os.path.join(HERE, "src")
OUT = os.path.join(ROOT, "Resources")
LANGS = ["ja", "sh", "zh", "en"]
ROUTES = ["M", "F"]  # route index 0 is cast "M", route index 1 is cast "F"


class BuildError(Exception):
    pass


def rel(path):
    """Paths inside the repository are shown from its root, others as they are."""
    inside = os.path.commonpath([ROOT, os.path.abspath(path)]) == ROOT
    return os.path.relpath(path, ROOT) if inside else path


def load_json(path, texts=None):
    """Parse a JSON object, refusing a member name that appears twice. `texts` (a dict), when
    given, keeps the text read under its path."""

    def pairs(items):
        obj = {}
        for key, value in items:
            if key in obj:
                raise BuildError("%s: member %r defined twice" % (rel(path), key))
            obj[key] = value
        return obj

    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise BuildError("%s: cannot read (%s)" % (rel(path), e.strerror))
    try:
        data = json.loads(text, object_pairs_hook=pairs)
    except json.JSONDecodeError as e:
        raise BuildError("%s: invalid JSON at line %d column %d: %s"
                         % (rel(path), e.lineno, e.colno, e.msg))
    except UnicodeDecodeError:
        raise BuildError("%s: not UTF-8" % rel(path))
    if not isinstance(data, dict):
        raise BuildError("%s: the top level must be a JSON object" % rel(path))
    if texts is not None:
        texts[path] = text
    return data


def check_value(path, name, value):
    """A member is a string or an array of strings and arrays, to any depth."""
    if isinstance(value, str):
        return
    if isinstance(value, list):
        for i, item in enumerate(value):
            check_value(path, "%s[%d]" % (name, i), item)
        return
    raise BuildError("%s: %s is neither a string nor an array (%s)"
                     % (rel(path), name, type(value).__name__))


def load_route(path, route, texts):
    data = load_json(path, texts)
    keys = sorted(data)
    if keys != ["members", "routeTables"]:
        raise BuildError("%s: expected exactly the members \"members\" and "
                         "\"routeTables\", found %s" % (rel(path), keys))
    for part in keys:
        if not isinstance(data[part], dict):
            raise BuildError("%s: \"%s\" must be an object" % (rel(path), part))
    own = re.compile(r"(^|_)%s(_|$)" % route)
    for name, value in data["members"].items():
        if not own.search(name):
            raise BuildError("%s: member %r does not carry the route letter %s; "
                             "shared members belong in common.json"
                             % (rel(path), name, route))
        check_value(path, name, value)
    for name, value in data["routeTables"].items():
        if not isinstance(value, list):
            raise BuildError("%s: route table %r must be an array" % (rel(path), name))
        check_value(path, name, value)
    return data


def build_language(src, lang, present_routes, warnings, texts, origins):
    """The merged document of one language. `origins` receives, per source file, how its
    value paths turn into the document's: (file, source prefix, document prefix)."""
    folder = os.path.join(src, lang)
    common_path = os.path.join(folder, "common.json")
    common = load_json(common_path, texts)
    for name, value in common.items():
        check_value(common_path, name, value)

    routes = {}
    for route in ROUTES:
        path = os.path.join(folder, route + ".json")
        if os.path.exists(path):
            routes[route] = (path, load_route(path, route, texts))
        elif route in present_routes:
            raise BuildError("%s: missing route file (it exists for another language)"
                             % rel(path))
        else:
            warnings.append("warning: %s missing; route %s left empty" % (rel(path), route))

    doc = {}
    origin = {}

    def put(name, value, where):
        if name in doc:
            raise BuildError("member %r defined twice: in %s and in %s"
                             % (name, origin[name], where))
        doc[name] = value
        origin[name] = where

    for name, value in common.items():
        put(name, value, rel(common_path))
        origins.append((common_path, (name,), (name,)))

    table_names = []
    for route in ROUTES:
        if route in routes:
            for name in routes[route][1]["routeTables"]:
                if name not in table_names:
                    table_names.append(name)
    for name in table_names:
        parts = []
        where = []
        for route in ROUTES:
            if route in routes and name in routes[route][1]["routeTables"]:
                parts.append(routes[route][1]["routeTables"][name])
                where.append(rel(routes[route][0]))
                if len(where) == 1:
                    origins.append((routes[route][0], ("routeTables", name), (name,)))
                origins.append((routes[route][0], ("routeTables", name), (name, ROUTES.index(route))))
            else:
                parts.append([])
        put(name, parts, " and ".join(where))

    for route in ROUTES:
        if route in routes:
            path, data = routes[route]
            for name, value in data["members"].items():
                put(name, value, rel(path))
                origins.append((path, ("members", name), (name,)))
    return doc


def places_of(origins, texts, files):
    """{member path: [file number, line, column]} of one document; `files` lists the
    source files by number and grows as new ones are met."""
    by_file = {}
    for path, _, _ in origins:
        if path not in by_file:
            by_file[path] = source_places(texts[path])
    places = {}
    for path, source_prefix, document_prefix in origins:
        if path not in files:
            files.append(path)
        number = files.index(path)
        width = len(source_prefix)
        for source_path, (line, column) in by_file[path].items():
            if source_path[:width] != source_prefix:
                continue
            # A table's whole value is placed at its first route's part only.
            if len(document_prefix) == 1 and source_prefix[0] == "routeTables" and len(source_path) > width:
                continue
            document_path = document_prefix + source_path[width:]
            places[member_path(document_path)] = [number, line, column]
    return places


def render(doc):
    return json.dumps(doc, ensure_ascii=False, indent=1) + "\n"


USAGE = """usage: build.py [--check] [--src DIR] [--out DIR] [--source-map FILE]
  --check            write nothing; exit 1 when a document differs from a fresh build
  --src DIR          the story sources (default tools/story/src)
  --out DIR          the documents' folder (default Resources)
  --source-map FILE  also write the source place of every member ("-": standard output)
"""


class UsageError(Exception):
    pass


def parse_args(args):
    """(check, src, out, source map file or None); None for --help."""
    check, src, out, source_map = False, SRC, OUT, None
    i = 0
    while i < len(args):
        if args[i] in ("--help", "-h"):
            return None
        if args[i] == "--check":
            check = True
        elif args[i] in ("--src", "--out", "--source-map"):
            if i + 1 >= len(args):
                raise UsageError("%s takes a value" % args[i])
            if args[i] == "--src":
                src = os.path.abspath(args[i + 1])
            elif args[i] == "--out":
                out = os.path.abspath(args[i + 1])
            else:
                source_map = args[i + 1]
            i += 1
        else:
            raise UsageError("unknown option %s" % args[i])
        i += 1
    return check, src, out, source_map


def write_source_map(target, files, places, stale_languages, out):
    """The map story-check reads: source files by number, and per language its document,
    whether that document is what the sources build, and the place of every member."""
    data = {"files": [os.path.abspath(f) for f in files], "documents": {}}
    for lang in LANGS:
        data["documents"][lang] = {
            "document": os.path.join(out, "localized_%s.json" % lang),
            "upToDate": lang not in stale_languages,
            "places": places[lang],
        }
    text = json.dumps(data, ensure_ascii=False, separators=(",", ":"))
    if target == "-":
        sys.stdout.write(text + "\n")
    else:
        with open(target, "w", encoding="utf-8") as f:
            f.write(text + "\n")


def main(argv):
    try:
        parsed = parse_args(argv[1:])
    except UsageError as e:
        print("build.py: %s\n%s" % (e, USAGE), end="", file=sys.stderr)
        return 2
    if parsed is None:
        print(USAGE, end="")
        return 0
    check, src, out, source_map = parsed
    # With the map on standard output, what the build says goes to standard error.
    say = sys.stderr if source_map == "-" else sys.stdout
    present = set(r for r in ROUTES for lang in LANGS
                  if os.path.exists(os.path.join(src, lang, r + ".json")))
    warnings = []
    outputs = {}
    texts = {}
    origins = {lang: [] for lang in LANGS}
    try:
        for lang in LANGS:
            outputs[lang] = render(build_language(src, lang, present, warnings, texts, origins[lang]))
    except BuildError as e:
        print("build.py: error: %s" % e, file=sys.stderr)
        return 1
    for w in warnings:
        print("build.py: " + w, file=sys.stderr)

    keysets = {lang: list(json.loads(outputs[lang])) for lang in LANGS}
    for lang in LANGS[1:]:
        missing = [k for k in keysets["ja"] if k not in keysets[lang]]
        extra = [k for k in keysets[lang] if k not in keysets["ja"]]
        if missing or extra:
            print("build.py: warning: %s differs from ja in its members: missing %s, extra %s"
                  % (lang, missing, extra), file=sys.stderr)

    stale = []
    stale_languages = set()
    for lang in LANGS:
        path = os.path.join(out, "localized_%s.json" % lang)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    current = f.read()
            except OSError:
                current = None
            if current != outputs[lang]:
                stale.append(rel(path))
                stale_languages.add(lang)
        else:
            os.makedirs(out, exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(outputs[lang])
            print("build.py: wrote %s" % rel(path), file=say)
    if source_map is not None:
        files = []
        places = {lang: places_of(origins[lang], texts, files) for lang in LANGS}
        write_source_map(source_map, files, places, stale_languages, out)
    if stale:
        for path in stale:
            print("build.py: %s is not up to date with tools/story/src; "
                  "run python3 tools/story/build.py" % path, file=sys.stderr)
        return 1
    if check:
        print("build.py: all four documents are up to date", file=say)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
