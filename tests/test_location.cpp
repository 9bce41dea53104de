/*
 * Checks how the database location is found and stored. ConfigFileDBPath reads a FileDB entry out
 * of config.txt text, and GetDBPath prefers a usable config entry over the stored setting.
 * SetDBPath writes that setting only while no config.txt exists, and WriteConfigFile turns the
 * current path into such a file. The fixture creates empty a.QDB and b.QDB so that entries naming
 * them point at files that exist.
 */
#include <QFile>
#include <QSettings>

#include "Fixture.h"
#include "core/data/DbLocation.h"

class Location : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    // Both files must exist, since GetDBPath passes over a config entry whose file is not there.
    touch(path("a.QDB"));
    touch(path("b.QDB"));
  }
  // Opening write-only creates the file empty, and it is closed when f goes out of scope.
  static void touch(const QString& p) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  void writeConfig(const QByteArray& text) {
    QFile f(path("config.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QVariant registry() const { return storedDBPath(); }
};

// Entries are split at \r, \n or \r\n, and the key matches in any letter case.
TEST_F(Location, ConfigLinesAreFoundWhateverTheirEnds) {
  struct Case {
    QByteArray text;
    QString expected;
  } cases[] = {
      {"FileDB=/x/a.QDB", "/x/a.QDB"},
      {"FileDB=/x/a.QDB\r\n", "/x/a.QDB"},
      {"other\rFileDB=/x/a.QDB\rmore", "/x/a.QDB"},
      {"other\nfiledb=/x/a.QDB\n", "/x/a.QDB"},
      {" FileDB=/x/a.QDB\r\n", ""},                            // a leading blank: not an entry
      {"FileDB=/x/a.QDB\r\nFILEDB=/x/b.QDB\r\n", "/x/b.QDB"},  // the last one wins
      {"FileDB= /x/a.QDB \r\n", " /x/a.QDB "},                 // not trimmed
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConfigFileDBPath(c.text), c.expected) << c.text.toStdString();
}

// A blank entry, or one naming a missing file, falls through to the setting, which is returned
// whether or not its file exists.
TEST_F(Location, GetDBPathPrefersAUsableConfigEntryThenTheSetting) {
  const QString a = path("a.QDB"), b = path("b.QDB"), missing = path("missing.QDB");
  struct Case {
    const char* name;
    QByteArray config;  // empty: no config.txt
    QString setting;
    QString expected;
  } cases[] = {
      {"nothing anywhere", "", "", ""},
      {"setting only", "", b, b},
      {"config wins", "FileDB=" + a.toLocal8Bit() + "\r\n", b, a},
      {"config names a missing file", "FileDB=" + missing.toLocal8Bit(), b, b},
      {"later lower-case line wins and is missing",
       "FileDB=" + a.toLocal8Bit() + "\r\nfiledb=" + missing.toLocal8Bit(), b, b},
      {"blank config entry", "FileDB=  \r\n", b, b},
      {"missing setting file is still answered", "", missing, missing},
  };
  for (const auto& c : cases) {
    // Removed on each pass so that one case's config.txt cannot reach the next.
    QFile::remove(path("config.txt"));
    if (!c.config.isEmpty()) writeConfig(c.config);
    useDatabase(c.setting);
    EXPECT_EQ(GetDBPath(), c.expected) << c.name;
  }
}

TEST_F(Location, SetDBPathWritesTheSettingOnlyWithoutAConfigFile) {
  SetDBPath(path("a.QDB"));
  EXPECT_EQ(registry().toString(), path("a.QDB"));
  SetDBPath("");  // an empty choice is stored as it is
  EXPECT_EQ(registry().toString(), "");
  writeConfig("FileDB=" + path("b.QDB").toLocal8Bit());
  SetDBPath(path("a.QDB"));
  // Still the empty value stored before, because config.txt now exists.
  EXPECT_EQ(registry().toString(), "");
}

TEST_F(Location, WriteConfigFileStoresTheCurrentPathAsOneLine) {
  SetDBPath(path("a.QDB"));
  WriteConfigFile();
  QFile f(path("config.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "FileDB=" + path("a.QDB").toLocal8Bit() + "\r\n");
  SetDBPath(path("b.QDB"));  // from now on the setting is left alone
  EXPECT_EQ(GetDBPath(), path("a.QDB"));
}
