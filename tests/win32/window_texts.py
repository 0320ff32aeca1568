#!/usr/bin/env python3
"""Whether a program under wine showed a text, read from wine's trace of the texts it gave its
windows (WINEDEBUG=+win): window_texts.py TRACE TEXT exits 0 when a window was given exactly
TEXT, else 1 and lists the texts it saw."""
import re
import sys

ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}


def decoded(escaped):
    """A text as wine's debugstr_w wrote it, with its escapes undone (\\4e2d for U+4E2D)."""
    return re.sub(r'\\([nrt"\\]|[0-9a-f]{4})',
                  lambda m: ESCAPES.get(m.group(1)) or chr(int(m.group(1), 16)), escaped)


def shown_texts(trace):
    texts = []
    for line in trace.splitlines():
        m = re.search(r':set_window_text L"(.*)"$', line)
        if m:
            texts.append(decoded(m.group(1)))
    return texts


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
        texts = shown_texts(f.read())
    if sys.argv[2] in texts:
        return 0
    print("not shown:", repr(sys.argv[2]), "\nshown:", *map(repr, texts), sep="\n  ", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
