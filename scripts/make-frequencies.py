#!/usr/bin/env python3
"""Makes the base counts of smart suggestions from Russian text in Debian
packages.

    sudo apt-get install libreoffice-help-ru gimp-help-ru kicad-doc-ru manpages-ru \
        fortunes-ru klavaro gtypist ktouch-data gnome-user-docs wesnoth-1.16-data
    python3 scripts/make-frequencies.py --dictionary ../shared/data/ru-forms-cp1251.txt data
    python3 scripts/make-frequencies.py --heldout-only data   (needs fortunes-ru,
        debian-faq-ru, maint-guide-ru and developers-reference-ru only)
    python3 scripts/make-frequencies.py --prose-only data     (needs klavaro or
        gtypist or wesnoth-1.16-data; counts nothing)

--root DIR reads the packages from DIR instead of / (packages unpacked with
`apt-get download` and `dpkg -x`, nothing installed). What goes in:
  documentation  libreoffice-help-ru (/usr/share/libreoffice/help/ru), gimp-help-ru,
                 kicad-doc-ru, manpages-ru (/usr/share/man/ru);
  desktop help   gnome-user-docs (/usr/share/help/ru: GNOME help and the system
                 administrator's guide), ktouch-data (/usr/share/doc/HTML/ru);
  typing lessons klavaro (ru.paragraphs: passages of novels), gtypist (ru.typ: the
                 Russian course's own text; its ktru*.typ drills and ktouch's
                 courses are letter drills and word lists, not prose, and stay out);
  prose          the first 60 % of the fortunes-ru files; wesnoth-1.16-data (the
                 Russian translation: story, help and unit descriptions).
General prose is scarce beside the manuals, so each of its words counts
PROSE_WEIGHT (10) times; the weight was chosen by bench/keystrokes.
Kept out for independent checks: the last 40 % of fortunes-ru and debian-faq-ru,
developers-reference-ru, maint-guide-ru, aptitude-doc-ru, doublecmd-help-ru.

Only words the dictionary holds in lower case are counted (the ready dictionary's
word forms, code page 1251, one a line: --dictionary); names of people and
places, the dictionary's capitalised words, are left out, so the names of
translators and authors in the sources never lead the list.

writes, into the given folder:
  ru-frequencies.txt  code page 1251, CR LF: "word<TAB>count" lines, then
                      "word word<TAB>count" lines (pairs), the most frequent first;
  heldout-learn.txt, heldout-test.txt  UTF-8 prose the counts were NOT made from
                      (the last fortunes-ru files), to measure suggestions on;
  technical-learn.txt, technical-test.txt  UTF-8 technical prose of a kind the
                      counts were not made from (developers-reference-ru to learn;
                      debian-faq-ru and maint-guide-ru to test).
With --prose-only it writes nothing else but, for each of klavaro, gtypist and
wesnoth-1.16-data that is installed, prose-klavaro.txt, prose-gtypist.txt,
prose-wesnoth.txt: UTF-8, the source's text as the counts read it (gtypist's:
the lessons' text without the drills), for typing through the typing rules
(bench/typing_fidelity).

Words are maximal runs of Cyrillic letters; a capital only at a word's start is
taken as the sentence's (lower-cased); pairs never cross a sentence end, a line
break of the source, or markup, nor a word left out. Counts of one are dropped.
"""
import gettext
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
ROOT = "/"
# General prose is scarce beside the manuals: each of its words counts this often
# (PROSE_WEIGHT=N in the environment tries another weight).
PROSE_WEIGHT = int(os.environ.get("PROSE_WEIGHT", "10"))
PROSE = {"fortunes-ru (first 60 %)", "wesnoth-1.16-data", "klavaro", "gtypist"}


def at(path):
    return os.path.join(ROOT, path.lstrip("/"))


def files(pattern):
    return sorted(glob.glob(at(pattern), recursive=True))


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def without_markup(text):
    return html.unescape(re.sub(r"<[^>]+>", "\n", text))  # markup breaks pairs


def markup_text(path):
    return without_markup(re.sub(r"(?is)<(script|style)\b.*?</\1>", "\n", read_text(path)))


def man_text(path):
    try:
        out = subprocess.run(["man", "-l", "-Tutf8", path], capture_output=True,
                             env=dict(os.environ, MANWIDTH="2000", LANG="C.UTF-8"), timeout=60)
        text = out.stdout.decode("utf-8", "replace")
    except (OSError, subprocess.TimeoutExpired):
        text = ""
    if not text.strip():
        with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
            text = f.read()
    return re.sub(r".\x08", "", text)


def fortune_files():
    return files("/usr/share/games/fortunes/ru/*.u8")


def fortune_text(path):
    return read_text(path).replace("\n%\n", "\n\n")


def gtypist_text(path, kinds=("D:", "T:", "d:", "t:")):
    # Lesson lines: "D:" (drills) or "T:" (the lessons' text) and their " :" continuations.
    lines, taking = [], False
    for line in read_text(path).splitlines():
        if line[:2] in kinds:
            taking = True
        elif line[:2] != " :":
            taking = False
        if taking:
            lines.append(line[2:])
    return "\n".join(lines)


def translation_text(path):
    with open(path, "rb") as f:
        catalog = gettext.GNUTranslations(f)._catalog
    return without_markup("\n".join(v for k, v in catalog.items() if k and isinstance(v, str)))


# What goes in, in this order: the name a source is counted under, its files (a
# pattern below ROOT) and how one of them is read.
SOURCES = (
    ("libreoffice-help-ru", "/usr/share/libreoffice/help/ru/**/*.html", markup_text),
    ("gimp-help-ru", "/usr/share/gimp/2.0/help/ru/**/*.html", markup_text),
    ("kicad-doc-ru", "/usr/share/doc/kicad/help/ru/*.html", markup_text),
    ("manpages-ru", "/usr/share/man/ru/man*/*.gz", man_text),
    ("gnome-user-docs", "/usr/share/help/ru/**/*.page", markup_text),
    ("ktouch-data (help)", "/usr/share/doc/HTML/ru/**/*.docbook", markup_text),
    ("klavaro", "/usr/share/klavaro/ru.paragraphs", read_text),
    ("gtypist", "/usr/share/gtypist/ru.typ", gtypist_text),
    ("wesnoth-1.16-data", "/usr/share/games/wesnoth/*/locale/ru/LC_MESSAGES/*.mo", translation_text),
)


def sources():
    for name, pattern, read in SOURCES:
        for path in files(pattern):
            yield name, read(path)
    fortunes = fortune_files()
    for path in fortunes[: len(fortunes) * 6 // 10]:
        yield "fortunes-ru (first 60 %)", fortune_text(path)


def dictionary_words(path):
    with open(path, "rb") as f:
        return {w for w in f.read().decode("cp1251").split() if w == w.lower()}


def counted(word):
    return word.lower() if word[1:] == word[1:].lower() else word


def write_heldout(out_dir):
    fortunes = fortune_files()
    if not fortunes:
        sys.exit("Нет файлов fortunes-ru: поставьте пакет fortunes-ru.")
    learn = fortunes[len(fortunes) * 6 // 10: len(fortunes) * 8 // 10]
    test = fortunes[len(fortunes) * 8 // 10:]
    technical_learn = files("/usr/share/developers-reference/ru/*.html")
    technical_test = (files("/usr/share/doc/debian/FAQ/ru/*.html") +
                      files("/usr/share/doc/maint-guide-ru/html/*.html"))
    if not technical_learn or not technical_test:
        sys.exit("Нет технических текстов для проверки: поставьте пакеты debian-faq-ru, "
                 "maint-guide-ru и developers-reference-ru.")
    for name, texts in (("heldout-learn.txt", map(fortune_text, learn)),
                        ("heldout-test.txt", map(fortune_text, test)),
                        ("technical-learn.txt", map(markup_text, technical_learn)),
                        ("technical-test.txt", map(markup_text, technical_test))):
        with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
            for text in texts:
                f.write(re.sub(r"\n\s*\n\s*", "\n\n", text))


# Prose of the counts' own sources, for typing through the rules: the file
# written, the source's name in SOURCES, and how a file is read when not as the
# counts read it (gtypist: the lessons' text, not the drills of letters).
PROSE_TEXTS = (("prose-klavaro.txt", "klavaro", None),
               ("prose-gtypist.txt", "gtypist", lambda path: gtypist_text(path, ("T:", "t:"))),
               ("prose-wesnoth.txt", "wesnoth-1.16-data", None))


def write_prose(out_dir):
    written = []
    for file_name, source, prose_reader in PROSE_TEXTS:
        pattern, read = next((p, r) for name, p, r in SOURCES if name == source)
        read = prose_reader or read
        texts = [read(path) for path in files(pattern)]
        if not texts:
            continue
        with open(os.path.join(out_dir, file_name), "w", encoding="utf-8") as f:
            for text in texts:
                f.write(text if text.endswith("\n") else text + "\n")
        written.append(file_name)
    if not written:
        sys.exit("Нет прозы для набора: поставьте пакеты klavaro и gtypist.")
    return written


def option(name):
    if name in sys.argv:
        i = sys.argv.index(name)
        value = sys.argv[i + 1]
        del sys.argv[i:i + 2]
        return value
    return None


def main():
    global ROOT
    ROOT = option("--root") or "/"
    dictionary_path = option("--dictionary")
    args = [a for a in sys.argv[1:] if a not in ("--heldout-only", "--prose-only")]
    out_dir = args[0] if args else "data"
    if "--heldout-only" in sys.argv[1:]:
        write_heldout(out_dir)
        return
    if "--prose-only" in sys.argv[1:]:
        for name in write_prose(out_dir):
            print(os.path.join(out_dir, name))
        return
    if not dictionary_path:
        sys.exit("Назовите словарь: --dictionary ../shared/data/ru-forms-cp1251.txt")
    dictionary = dictionary_words(dictionary_path)
    spelled = {w.replace("ё", "е"): w for w in dictionary}  # «еще» counts as «ещё»
    words, pairs = Counter(), Counter()
    sizes = Counter()
    for source, text in sources():
        sizes[source] += len(text)
        weight = PROSE_WEIGHT if source in PROSE else 1
        for chunk in BREAK.split(text):
            previous = None
            for match in WORD.finditer(chunk):
                word = counted(match.group())
                word = word if word in dictionary else spelled.get(word)
                if word:
                    words[word] += weight
                    if previous:
                        pairs[previous + " " + word] += weight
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
    for source, size in sorted(sizes.items()):
        print(f"{source}: {size // 1024} KB of text")
    print(f"{len(kept)} words, {len(kept_pairs)} pairs from {sum(words.values())} words of text")


if __name__ == "__main__":
    main()
