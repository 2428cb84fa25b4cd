// tarvil.ini: written in the form Qt's QSettings reads (and read as it writes),
// a change keeps every line another copy of the program wrote, and a failed
// write names the operating system's reason.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "settings/ini_text.h"
#include "settings/tarvil_ini.h"
#include "system/error.h"
#include "temp_program_dir.h"

using namespace tarvil;
using tarvil::test::TempProgramDir;

// Registers TarvilFlag with Qt's meta-type system, so it can serve as a data column in the switch
// table and be read back out of the QSignalSpy arguments in the signal test.
Q_DECLARE_METATYPE(tarvil::TarvilFlag)

class TarvilIniTest : public QObject {
  Q_OBJECT
 private slots:
  // Each test function gets a new TempProgramDir, so no test sees a tarvil.ini left by another;
  // cleanup deletes it after every function.
  void init() { dir = new TempProgramDir; }
  void cleanup() { delete dir; }

  // Each row is one list of recent files, which the test carries through QSettings and TarvilIni
  // in both directions.
  void recentFilesReadAsQSettingsWritesThemAndBack_data() {
    QTest::addColumn<QStringList>("files");
    QTest::newRow("none") << QStringList();
    QTest::newRow("one") << QStringList{QStringLiteral("/home/я/письмо.txt")};
    QTest::newRow("several") << QStringList{QStringLiteral("/a b/c.txt"), QStringLiteral("/d/e.txt")};
    QTest::newRow("commas, quotes, backslashes") << QStringList{
        QStringLiteral("/x/a,b.txt"), QStringLiteral("/x/\"q\".txt"), QStringLiteral("/x/a\\b;c=d")};
    QTest::newRow("spaces at the ends and @")
        << QStringList{QStringLiteral(" lead.txt "), QStringLiteral("@at.txt")};
    QTest::newRow("control characters")
        << QStringList{QStringLiteral("/x/a\tb\nc\x01"
                                      "1.txt")};
  }
  // First QSettings writes and TarvilIni reads; then the file is removed, TarvilIni writes the
  // same list and QSettings reads it. Both halves of the format have to agree.
  void recentFilesReadAsQSettingsWritesThemAndBack() {
    QFETCH(QStringList, files);
    const QString path = QString::fromStdString(dir->path()) + "tarvil.ini";
    {
      // The scope ends the QSettings object before TarvilIni reads, so its destructor has written
      // the file to disk by then.
      QSettings qt(path, QSettings::IniFormat);
      qt.setValue(QStringLiteral("files/recent"), files);
    }
    QCOMPARE(TarvilIni(path).recentFiles(), files);
    ::unlink((dir->path() + "tarvil.ini").c_str());
    // The reversed loop passes its comparison only if each noted file goes to the front of the
    // list. For {a, b}, noting b and then a leaves a first, which gives back the original order.
    // Each call is a new instance, so each write must survive on disk for the next one.
    for (auto it = files.crbegin(); it != files.crend(); ++it) TarvilIni(path).noteRecentFile(*it);
    QSettings qt(path, QSettings::IniFormat);
    // In the "none" row nothing was noted, and the comparison needs QSettings to read the missing
    // key as an empty list.
    QCOMPARE(qt.value(QStringLiteral("files/recent")).toStringList(), files);
  }

  // A change has to merge with the file as it is on disk at write time, even when the size and
  // modification time match what the reader saw earlier.
  void aChangeKeepsWhatAnotherCopyWroteMeanwhile() {
    // Another copy writes between this one's reading and writing, on a file
    // system whose times are coarse (a FAT stick keeps two seconds): the file
    // keeps its size and its time.
    const std::string file = dir->path() + "tarvil.ini";
    // This content and the other copy's content have the same length ("true" and "fals", "0" and
    // "1"), so the size cannot show that the file was rewritten.
    dir->put("tarvil.ini", "[spelling]\ncheck=true\n\n[files]\nnewUtf8=0\n");
    TarvilIni ours(dir->folder());
    // Makes ours read the file before the other copy writes.
    QVERIFY(ours.spellCheck(false));
    struct stat before {};
    ::stat(file.c_str(), &before);
    dir->put("tarvil.ini", "[spelling]\ncheck=fals\n\n[files]\nnewUtf8=1\n");
    // Restores the access and modification times from before the rewrite, so the times cannot show
    // the change either.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    // Two new instances each change one key. The final read must see both changes and also
    // newUtf8=1 from the other copy.
    TarvilIni(dir->folder()).setSmartSuggestions(true);
    TarvilIni(dir->folder()).noteRecentFile(QStringLiteral("/x/a.txt"));
    TarvilIni now(dir->folder());
    QVERIFY(now.newDocumentsUtf8());
    QVERIFY(now.smartSuggestions());
    QCOMPARE(now.recentFiles(), QStringList{QStringLiteral("/x/a.txt")});
    // The other copy's unreadable value stays exactly as written, because only the changed lines
    // are rewritten.
    QVERIFY(dir->get("tarvil.ini").find("check=fals\n") != std::string::npos);  // not ours to mend
  }

  void aFailedWriteNamesTheReasonAndChangesNothing() {
    // The folder in this path does not exist, so the first write has to throw.
    TarvilIni missingFolder(QString::fromStdString(dir->path()) + "нет такой папки/tarvil.ini");
    try {
      missingFolder.setSpellCheck(false);
      // Reached only if setSpellCheck returned without throwing.
      QFAIL("no error");
    } catch (const Error& e) {
      // The error carries the operating system's reason, and its full text names the file.
      QVERIFY(!e.reason().empty());
      QVERIFY(QString::fromStdString(e.fullText()).contains(QStringLiteral("tarvil.ini")));
    }
  }

  // The last document's place: written beside the recent files, read back, and a
  // damaged value read as no place at all.
  void lastPlaceReadsBackAndADamagedOneIsNone_data() {
    // stored is the raw text after "lastPlace="; file and caret are what lastPlace() must return.
    // An empty file and 0 mean no place.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("caret");
    // The quotes keep the comma in the file name from splitting the value, so the two parts are
    // the path and 1234.
    QTest::newRow("as written") << "\"/home/я/глава, 1.txt\", 1234"
                                << "/home/я/глава, 1.txt" << 1234;
    QTest::newRow("not a number") << "/x/a.txt, abc"
                                  << "" << 0;
    // A negative caret counts as damage, the same as text that is not a number.
    QTest::newRow("negative") << "/x/a.txt, -5"
                              << "" << 0;
    QTest::newRow("no caret") << "/x/a.txt"
                              << "" << 0;
    // Only exactly two parts are accepted: three parts is damage, and so is one part (the "no
    // caret" row).
    QTest::newRow("too much") << "/x/a.txt, 1, 2"
                              << "" << 0;
  }
  void lastPlaceReadsBackAndADamagedOneIsNone() {
    QFETCH(QString, stored);
    QFETCH(QString, file);
    QFETCH(int, caret);
    // put writes the text raw, so TarvilIni sees the value exactly as in the row, without
    // QSettings quoting it.
    dir->put("tarvil.ini", "[files]\nlastPlace=" + stored.toStdString() + "\n");
    QCOMPARE(TarvilIni(dir->folder()).lastPlace().file, file);
    QCOMPARE(TarvilIni(dir->folder()).lastPlace().caret, caret);
  }
  void lastPlaceIsWrittenBesideTheRecentFiles() {
    TarvilIni(dir->folder()).noteRecentFile(QStringLiteral("/x/глава, 1.txt"));
    TarvilIni(dir->folder()).setLastPlace({QStringLiteral("/x/глава, 1.txt"), 77});
    // A new instance, so both values come from the file and not from either writer.
    const TarvilIni ini(dir->folder());
    QCOMPARE(ini.recentFiles(), QStringList{QStringLiteral("/x/глава, 1.txt")});
    QCOMPARE(ini.lastPlace().file, QStringLiteral("/x/глава, 1.txt"));
    QCOMPARE(ini.lastPlace().caret, 77);
    // QSettings reading lastPlace as a two-item list shows the value is written as a
    // comma-separated pair, with the file name's own comma protected.
    QSettings qt(QString::fromStdString(dir->path()) + "tarvil.ini", QSettings::IniFormat);
    QCOMPARE(qt.value(QStringLiteral("files/lastPlace")).toStringList(),
             (QStringList{QStringLiteral("/x/глава, 1.txt"), QStringLiteral("77")}));
  }

  void linesAreEditedInPlace_data() {
    // WithIniValue edits INI text in memory. after is the exact text expected once spelling/check
    // is set to true in before.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty file") << ""
                                << "[spelling]\ncheck=true\n";
    // A missing section is added at the end, with one blank line after the last section.
    QTest::newRow("other section") << "[a]\nb=1\n"
                                   << "[a]\nb=1\n\n[spelling]\ncheck=true\n";
    // An existing key is rewritten as key=value without spaces and keeps its place. "check =
    // false" shows that spaces around "=" still match the key.
    QTest::newRow("replaced") << "[spelling]\ncheck = false\nx=1\n"
                              << "[spelling]\ncheck=true\nx=1\n";
    // A new key goes after the last line of its section, before the blank line that leads into the
    // next section.
    QTest::newRow("added to its section") << "[spelling]\nx=1\n\n[b]\ny=2\n"
                                          << "[spelling]\nx=1\ncheck=true\n\n[b]\ny=2\n";
    // A key with the same name in another section is left alone; only the spelling section counts.
    QTest::newRow("same key elsewhere") << "[b]\ncheck=false\n"
                                        << "[b]\ncheck=false\n\n[spelling]\ncheck=true\n";
  }
  void linesAreEditedInPlace() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QCOMPARE(QString::fromStdString(WithIniValue(before.toStdString(), "spelling", "check", "true")), after);
  }

  // Every switch: its default while the line is missing, then what was set, on
  // its own line, read back by another reader.
  void everySwitchHasItsLineAndDefault_data() {
    QTest::addColumn<TarvilFlag>("flag");
    // line is the exact file text that comes before the value; byDefault is what flag() returns
    // while no file exists.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("byDefault");
    QTest::newRow("smart") << TarvilFlag::SmartSuggestions << "[suggestions]\nsmart=" << false;
    QTest::newRow("spelling") << TarvilFlag::SpellCheck << "[spelling]\ncheck=" << true;
    QTest::newRow("utf-8") << TarvilFlag::NewDocumentsUtf8 << "[files]\nnewUtf8=" << false;
    QTest::newRow("reopen") << TarvilFlag::ReopenLastDocument << "[files]\nreopenLast=" << false;
    QTest::newRow("mode at start") << TarvilFlag::DictionaryModeAtStart << "[typing]\nmodeAtStart=" << false;
    QTest::newRow("typography") << TarvilFlag::Typography << "[typing]\ntypography=" << false;
    QTest::newRow("layout fix") << TarvilFlag::LayoutFix << "[typing]\nlayoutFix=" << false;
    QTest::newRow("offer declined") << TarvilFlag::ReadyOfferDeclined
                                    << "[start]\nreadyOfferDeclined=" << false;
  }
  void everySwitchHasItsLineAndDefault() {
    QFETCH(TarvilFlag, flag);
    QFETCH(QString, line);
    QFETCH(bool, byDefault);
    TarvilIni ini(dir->folder());
    // No file exists yet, so this reads the default.
    QCOMPARE(ini.flag(flag), byDefault);
    ini.setFlag(flag, !byDefault);
    // A second instance reads the value from disk.
    QCOMPARE(TarvilIni(dir->folder()).flag(flag), !byDefault);
    // For spelling, whose default is true, the whole file must be exactly
    // "[spelling]\ncheck=false\n" and nothing else.
    const std::string expected = line.toStdString() + (byDefault ? "false" : "true") + "\n";
    QCOMPARE(QString::fromStdString(dir->get("tarvil.ini")), QString::fromStdString(expected));
  }

  // Setting typography to its default emits nothing, the first true emits once, and a repeated
  // true emits nothing.
  void aChangeIsSignalledOnceAndOnlyWhenTheValueChanges() {
    TarvilIni ini(dir->folder());
    QSignalSpy changed(&ini, &TarvilIni::changed);
    ini.setTypography(false);  // the default already
    QCOMPARE(changed.size(), 0);
    ini.setTypography(true);
    ini.setTypography(true);
    QCOMPARE(changed.size(), 1);
    // The signal's first argument names the flag that changed.
    QCOMPARE(changed[0][0].value<TarvilFlag>(), TarvilFlag::Typography);
  }

  // kept reads before any file exists, then the same instance must see another instance's writes,
  // so its first read is not kept for good.
  void aReaderKeptOpenSeesWhatAnotherCopyWrote() {
    TarvilIni kept(dir->folder());
    QVERIFY(!kept.layoutFix());
    QVERIFY(kept.recentFiles().isEmpty());
    TarvilIni other(dir->folder());
    other.setLayoutFix(true);
    other.noteRecentFile(QStringLiteral("/x/a.txt"));
    QVERIFY(kept.layoutFix());
    QCOMPARE(kept.recentFiles(), QStringList{QStringLiteral("/x/a.txt")});
    ::unlink((dir->path() + "tarvil.ini").c_str());
    // After the file is removed, kept gives the default again.
    QVERIFY(!kept.layoutFix());
  }

 private:
  // Replaced in init and deleted in cleanup for every test function.
  TempProgramDir* dir = nullptr;
};

QTEST_MAIN(TarvilIniTest)
#include "tarvil_ini_test.moc"
