"""The readers of scripts/make-frequencies.py on small files laid out as the
Debian packages lay them out, below a folder standing in for /."""
import gzip
import importlib.util
import os
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "make-frequencies.py")
script_location = importlib.util.spec_from_file_location("make_frequencies", SCRIPT)
mf = importlib.util.module_from_spec(script_location)
script_location.loader.exec_module(mf)


class Readers(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        mf.ROOT = self.root.name

    def tearDown(self):
        self.root.cleanup()

    def put(self, path, text):
        full = mf.at(path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        if path.endswith(".gz"):
            with gzip.open(full, "wt", encoding="utf-8") as f:
                f.write(text)
        else:
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return full

    def test_each_reader_keeps_the_prose_and_breaks_at_markup(self):
        cases = [
            # reader, file, its text, what is read
            (mf.markup_text, "/a.html",
             "<script>var мама;</script><STYLE>п{}</STYLE><p>Мама &laquo;мыла&raquo;</p>раму",
             "\n\n\nМама «мыла»\nраму"),
            (mf.fortune_text, "/f.u8", "Раз.\n%\nДва.\n", "Раз.\n\nДва.\n"),
            (mf.gtypist_text, "/ru.typ",
             "B:урок\nT:мама мыла\n :раму\nI:вопрос\nD:папа\nd:читал\n*:метка\n",
             "мама мыла\nраму\nпапа\nчитал"),
            (mf.read_text, "/ru.paragraphs", "Он шёл домой.\n", "Он шёл домой.\n"),
            (mf.man_text, "/usr/share/man/ru/man1/x.1.gz", "Мама мыла раму.\n", None),
        ]
        for read, path, text, expected in cases:
            with self.subTest(reader=read.__name__):
                got = read(self.put(path, text))
                if expected is None:
                    self.assertIn("мыла раму", got.replace("\n", " "))
                else:
                    self.assertEqual(got, expected)

    def test_sources_come_in_order_and_keep_the_last_fortunes_out(self):
        self.put("/usr/share/help/ru/gnome-help/a.page", "<p>помощь</p>")
        self.put("/usr/share/libreoffice/help/ru/text/b.html", "<p>справка</p>")
        self.put("/usr/share/gtypist/ru.typ", "T:урок\n")
        for i in range(10):
            self.put(f"/usr/share/games/fortunes/ru/{i}.u8", f"шутка {i}\n")
        names = [name for name, _ in mf.sources()]
        self.assertEqual(names, ["libreoffice-help-ru", "gnome-user-docs", "gtypist"] +
                         ["fortunes-ru (first 60 %)"] * 6)
        fortunes = [text for name, text in mf.sources() if name.startswith("fortunes")]
        self.assertEqual(fortunes, [f"шутка {i}\n" for i in range(6)])

    def test_prose_texts_are_the_sources_own_text_without_drills(self):
        self.put("/usr/share/klavaro/ru.paragraphs", "Он шёл домой.\n\nБыл вечер.")
        self.put("/usr/share/gtypist/ru.typ", "B:урок\nT:мама мыла\n :раму\nD:ааа ооо\n")
        with tempfile.TemporaryDirectory() as out:
            self.assertEqual(mf.write_prose(out), ["prose-klavaro.txt", "prose-gtypist.txt"])
            read = {}
            for name in os.listdir(out):
                with open(os.path.join(out, name), encoding="utf-8") as f:
                    read[name] = f.read()
        self.assertEqual(read, {"prose-klavaro.txt": "Он шёл домой.\n\nБыл вечер.\n",
                                "prose-gtypist.txt": "мама мыла\nраму\n"})


class Counting(unittest.TestCase):
    def test_a_capital_at_the_start_only_is_the_sentences(self):
        for word, counted in [("Мама", "мама"), ("мама", "мама"), ("МАМА", "МАМА"),
                              ("ЛитРес", "ЛитРес"), ("Я", "я")]:
            with self.subTest(word=word):
                self.assertEqual(mf.counted(word), counted)


if __name__ == "__main__":
    sys.exit(unittest.main())
