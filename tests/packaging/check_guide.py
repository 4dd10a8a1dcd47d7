#!/usr/bin/python3
"""Checks the user guide as built: both languages are there, every link and
picture resolves (pictures are PNG files the screenshot tool rendered), every
picture has a text alternative, and every message it explains is one the app
shows: an English message is a source text of the app's catalogue, a German
one its German translation, and both languages explain the same messages.
Given the sources' copy of the guide, every picture the pages show is there
too (scripts/guide-pictures puts them there).

Usage: check_guide.py BUILT_GUIDE_DIR CATALOGUE.ts [SOURCE_GUIDE_DIR]
Exit status 0 when the guide passes; 1 with a list of problems otherwise.
"""

import html.parser
import os
import re
import sys
import urllib.parse
import xml.etree.ElementTree as ET

LANGUAGES = ("en", "de")
# What the guide covers; each is a section of both languages.
SECTIONS = ("finding", "settings", "trying", "switch-access", "test-pad", "backups", "sharing", "firmware",
            "messages")


def words(text):
    return re.sub(r"\s+", " ", text).strip()


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.lang = None
        self.ids = set()
        self.links = []
        self.pictures = []
        self.messages = []
        self._message = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "html":
            self.lang = a.get("lang")
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "a" and "href" in a:
            self.links.append(a["href"])
        if tag == "link" and "href" in a:
            self.links.append(a["href"])
        if tag == "img":
            self.pictures.append((a.get("src", ""), a.get("alt", "")))
        if tag == "dt" and "message" in a.get("class", "").split():
            self._message = ""

    def handle_data(self, data):
        if self._message is not None:
            self._message += data

    def handle_endtag(self, tag):
        if tag == "dt" and self._message is not None:
            self.messages.append(words(self._message))
            self._message = None


def parse(path):
    page = Page()
    with open(path, encoding="utf-8") as f:
        page.feed(f.read())
    return page


def catalogue(path):
    """{English source text: set of German translations}."""
    texts = {}
    for message in ET.parse(path).iter("message"):
        source = message.findtext("source") or ""
        translation = message.findtext("translation") or ""
        texts.setdefault(words(source), set()).add(words(translation))
    return texts


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    root, ts = sys.argv[1], sys.argv[2]
    sources = sys.argv[3] if len(sys.argv) == 4 else None
    problems = []
    pages = {}
    start = os.path.join(root, "index.html")
    files = [start] + [os.path.join(root, language, "index.html") for language in LANGUAGES]
    for path in files:
        if not os.path.isfile(path):
            problems.append("missing: %s" % path)
            continue
        pages[path] = parse(path)

    for path, page in pages.items():
        base = os.path.dirname(path)
        for href in page.links:
            url = urllib.parse.urlsplit(href)
            if url.scheme or url.netloc:
                problems.append("%s: links outside the guide: %s" % (path, href))
                continue
            target = os.path.normpath(os.path.join(base, url.path)) if url.path else path
            if not os.path.isfile(target):
                problems.append("%s: broken link %s" % (path, href))
            elif url.fragment:
                linked = pages.get(target) or parse(target) if target.endswith(".html") else None
                if linked is None or url.fragment not in linked.ids:
                    problems.append("%s: link to a missing place %s" % (path, href))
        for src, alt in page.pictures:
            picture = os.path.normpath(os.path.join(base, src))
            if not os.path.isfile(picture):
                problems.append("%s: missing picture %s" % (path, src))
            else:
                with open(picture, "rb") as f:
                    if f.read(8) != b"\x89PNG\r\n\x1a\n":
                        problems.append("%s: not a PNG picture: %s" % (path, src))
            if not alt.strip():
                problems.append("%s: picture without a text alternative: %s" % (path, src))
            if sources:
                copy = os.path.normpath(os.path.join(sources, os.path.relpath(base, root), src))
                if not os.path.isfile(copy):
                    problems.append("the sources' guide lacks the picture %s (run scripts/guide-pictures)"
                                    % os.path.relpath(copy, sources))

    texts = catalogue(ts)
    explained = {}
    for language in LANGUAGES:
        page = pages.get(os.path.join(root, language, "index.html"))
        if page is None:
            continue
        if page.lang != language:
            problems.append("%s guide: the page says its language is %r" % (language, page.lang))
        for section in SECTIONS:
            if section not in page.ids:
                problems.append("%s guide: no section %r" % (language, section))
        if not page.messages:
            problems.append("%s guide: explains no messages" % language)
        if len(page.pictures) < 5:
            problems.append("%s guide: only %d pictures" % (language, len(page.pictures)))
        explained[language] = page.messages

    for message in explained.get("en", []):
        if message not in texts:
            problems.append("en guide: \"%s\" is not a message of the app" % message)
    translations = {t: s for s, ts_ in texts.items() for t in ts_ if t}
    for message in explained.get("de", []):
        if message not in translations:
            problems.append("de guide: \"%s\" is not a message of the app in German" % message)
    if "en" in explained and "de" in explained:
        english = set(explained["en"])
        for message in english:
            if not texts.get(message, set()) & set(explained["de"]):
                problems.append("de guide: does not explain \"%s\"" % message)
        if len(explained["en"]) != len(explained["de"]):
            problems.append("the guides explain %d and %d messages" % (len(explained["en"]), len(explained["de"])))

    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("the guide passes: %d pages, %d messages in each language" % (len(pages), len(explained.get("en", []))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
