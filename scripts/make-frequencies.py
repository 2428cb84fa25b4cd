#!/usr/bin/env python3
"""Makes the base counts of smart suggestions from Russian text in Debian's
documentation packages.

    sudo apt-get install libreoffice-help-ru gimp-help-ru kicad-doc-ru manpages-ru fortunes-ru
    python3 scripts/make-frequencies.py data
    python3 scripts/make-frequencies.py --heldout-only data   (needs fortunes-ru only)

writes, into the given folder:
  ru-frequencies.txt  code page 1251, CR LF: "word<TAB>count" lines, then
                      "word word<TAB>count" lines (pairs), the most frequent first;
  heldout-learn.txt, heldout-test.txt  UTF-8 prose the counts were NOT made from
                      (the last fortunes-ru files), to measure suggestions on.

Words are maximal runs of Cyrillic letters; a capital only at a word's start is
taken as the sentence's (lower-cased); pairs never cross a sentence end, a line
break of the source, or markup. Counts of one are dropped.
"""
import glob
import gzip
import html
import os
import re
import subprocess
import sys
from collections import Counter

WORD = re.compile(r"[А-Яа-яЁё]+")
BREAK = re.compile(r"[.!?;:()\"«»\n\r]")
MAX_WORDS = 120000
MAX_PAIRS = 150000


def html_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    text = re.sub(r"(?is)<(script|style)\b.*?</\1>", "\n", text)
    text = re.sub(r"<[^>]+>", "\n", text)  # markup breaks pairs
    return html.unescape(text)


def man_text(path):
    try:
        out = subprocess.run(["man", "-l", "-Tutf8", path], capture_output=True,
                             env=dict(os.environ, MANWIDTH="2000", LANG="C.UTF-8"), timeout=60)
        text = out.stdout.decode("utf-8", "replace")
    except (OSError, subprocess.TimeoutExpired):
        with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
            text = f.read()
    return re.sub(r".\x08", "", text)


def fortune_files():
    return sorted(glob.glob("/usr/share/games/fortunes/ru/*.u8"))


def fortune_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().replace("\n%\n", "\n\n")


def sources():
    for path in sorted(glob.glob("/usr/share/libreoffice/help/ru/**/*.html", recursive=True)):
        yield html_text(path)
    for path in sorted(glob.glob("/usr/share/gimp/2.0/help/ru/**/*.html", recursive=True)):
        yield html_text(path)
    for path in sorted(glob.glob("/usr/share/doc/kicad/help/ru/*.html")):
        yield html_text(path)
    for path in sorted(glob.glob("/usr/share/man/ru/man*/*.gz")):
        yield man_text(path)
    fortunes = fortune_files()
    for path in fortunes[: len(fortunes) * 6 // 10]:
        yield fortune_text(path)


def counted(word):
    return word.lower() if word[1:] == word[1:].lower() else word


def write_heldout(out_dir):
    fortunes = fortune_files()
    if not fortunes:
        sys.exit("Нет файлов fortunes-ru: поставьте пакет fortunes-ru.")
    learn = fortunes[len(fortunes) * 6 // 10: len(fortunes) * 8 // 10]
    test = fortunes[len(fortunes) * 8 // 10:]
    for name, files in (("heldout-learn.txt", learn), ("heldout-test.txt", test)):
        with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
            for path in files:
                f.write(fortune_text(path))


def main():
    args = [a for a in sys.argv[1:] if a != "--heldout-only"]
    out_dir = args[0] if args else "data"
    if "--heldout-only" in sys.argv[1:]:
        write_heldout(out_dir)
        return
    words, pairs = Counter(), Counter()
    for text in sources():
        for chunk in BREAK.split(text):
            previous = None
            for match in WORD.finditer(chunk):
                word = counted(match.group())
                words[word] += 1
                if previous:
                    pairs[previous + " " + word] += 1
                previous = word
    if not words:
        sys.exit("Нет русского текста: поставьте пакеты, названные в начале скрипта.")
    kept = [(w, c) for w, c in words.most_common(MAX_WORDS) if c > 1]
    known = {w for w, _ in kept}
    kept_pairs = [(p, c) for p, c in pairs.most_common() if c > 1 and
                  all(w in known for w in p.split(" "))][:MAX_PAIRS]
    lines = [f"{w}\t{c}" for w, c in kept] + [f"{p}\t{c}" for p, c in kept_pairs]
    with open(os.path.join(out_dir, "ru-frequencies.txt"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
    write_heldout(out_dir)
    print(f"{len(kept)} words, {len(kept_pairs)} pairs from {sum(words.values())} words of text")


if __name__ == "__main__":
    main()
