#!/usr/bin/env python3
"""Makes a pseudo catalogue from a catalogue of lupdate's: every translation is
its source text between the marks "⟦" and "⟧", so that a screen walked in this
language shows, unmarked, exactly the texts that nobody could translate.

Usage: pseudo_catalogue.py SOURCE.ts PSEUDO.ts
"""
import re
import sys

OPEN, CLOSE = "\u27e6", "\u27e7"


def mark(message):
    source = re.search(r"<source>(.*?)</source>", message, re.S).group(1)
    marked = OPEN + source + CLOSE

    def translation(match):
        body = match.group(2)
        if "<numerusform" in body:
            body = re.sub(r"<numerusform>.*?</numerusform>|<numerusform/>",
                          "<numerusform>" + marked.replace("\\", "\\\\") + "</numerusform>", body, flags=re.S)
            return "<translation>" + body + "</translation>"
        return "<translation>" + marked + "</translation>"

    return re.sub(r"<translation([^>]*)(?:/>|>(.*?)</translation>)",
                  lambda m: translation(m) if m.group(2) is not None else "<translation>" + marked + "</translation>",
                  message, count=1, flags=re.S)


def main():
    source_path, pseudo_path = sys.argv[1:3]
    with open(source_path, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"<message[^>]*>.*?</message>", lambda m: mark(m.group(0)), text, flags=re.S)
    with open(pseudo_path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
