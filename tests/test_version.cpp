/*
 * Checks that a version record is found by scanning a file's raw bytes and that a file without
 * one, or a path with no file, raises an AppError carrying the system's error text. It then checks
 * that the running executable reports the same version as the compiled-in FixedFileInfo. It also
 * checks that this version reaches the main window's title and the splash labels, and that About
 * runs the splash modally until its OK button is clicked.
 */
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "Fixture.h"
#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/platform/FileVersion.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/main/BoardWindow.h"

class Version : public PelloraTest {};

TEST_F(Version, ReadsTheRecordFromTheBytesOfAFile) {
  // The file is read a mebibyte at a time: records across that edge are found as well.
  constexpr int kPiece = 1 << 20;
  // before and after count the filler bytes written around the record. With kPiece - 5 the record
  // starts 5 bytes before the first mebibyte boundary, and 3 * kPiece + 17 places it inside the
  // fourth piece read.
  struct Case {
    quint16 major, minor, release, build;
    const char* text;
    int before, after;
  } cases[] = {{1, 2, 3, 4, "1.2.3.4", 1001, 64},                // the record need not be aligned
               {10, 0, 0, 35, "10.0.0.35", kPiece - 5, 64},      // its signature split
               {65535, 1, 0, 0, "65535.1.0.0", kPiece - 30, 0},  // its values split, at the end
               {2, 0, 0, 7, "2.0.0.7", 3 * kPiece + 17, 10}};
  for (const auto& c : cases) {
    QFile f(path("app.bin"));
    // Truncate makes each case overwrite the last one, so a record left over from an earlier case
    // cannot be the one found.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(c.before, '\x11'));
    f.write(fixedFileInfoBytes(c.major, c.minor, c.release, c.build));
    f.write(QByteArray(c.after, '\x22'));
    f.close();
    EXPECT_EQ(GetFileVersionText(path("app.bin")), c.text);
    // The build number is the fourth field on its own, for example "35" for 10.0.0.35.
    EXPECT_EQ(GetFileBuildNumber(path("app.bin")), QString::number(c.build));
  }
}

TEST_F(Version, AFileWithoutARecordFailsWithTheSystemsError) {
  QFile f(path("plain.bin"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("no version here");
  f.close();
  // Both an existing file with no record and a path with no file must throw; ADD_FAILURE reports
  // the path if no exception comes.
  for (const QString& p : {path("plain.bin"), path("missing.bin")}) {
    try {
      GetFileVersionText(p);
      ADD_FAILURE() << p.toStdString();
    } catch (const AppError& e) {
      EXPECT_TRUE(e.message().startsWith("System Error.  Code: ")) << e.message().toStdString();
    }
  }
}

TEST_F(Version, ThisProgramCarriesTheProjectVersion) {
  const QString v = GetFileVersionText(AppPaths::executablePath());
  const FixedFileInfo& own = compiledFileInfo();
  // Each 32-bit half holds two fields, high 16 bits first: for example, fileVersionMS 0x00010002
  // gives "1.2" and fileVersionLS 0x00030004 gives ".3.4".
  EXPECT_EQ(v, QString("%1.%2.%3.%4")
                   .arg(own.fileVersionMS() >> 16)
                   .arg(own.fileVersionMS() & 0xFFFF)
                   .arg(own.fileVersionLS() >> 16)
                   .arg(own.fileVersionLS() & 0xFFFF));
  createForms();
  EXPECT_EQ(frmMain->versionText(), v);
  // Until UpdateTitle runs, the title keeps its prefix and an empty version; afterwards it is
  // "Pellora  : " (two spaces) followed by the version.
  EXPECT_EQ(frmMain->windowTitle(), "Quarrow Software - Pellora : ");
  frmMain->UpdateTitle();
  EXPECT_EQ(frmMain->windowTitle(), "Pellora  : " + v);
  frmSplash->ShowVersion();
  EXPECT_EQ(child<QLabel>(frmSplash, "lblVersion")->text(), v);
  EXPECT_EQ(child<QLabel>(frmSplash, "lblBuild")->text(),
            "bv" + QString::number(own.fileVersionLS() & 0xFFFF));
  EXPECT_EQ(child<QLabel>(frmSplash, "versionCaption")->text(), "Version : ");
  EXPECT_EQ(frmSplash->size(), QSize(400, 270));
}

TEST_F(Version, AboutShowsTheSplashModallyWithItsOkButton) {
  createForms();
  EXPECT_TRUE(child<QPushButton>(frmSplash, "btnOK")->isHidden());
  // The handler runs while the splash is shown modally: OK must be visible only then, and clicking
  // it ends the dialog with its result.
  onModal([this](ModalDialog& f) {
    EXPECT_EQ(&f, frmSplash);
    EXPECT_FALSE(child<QPushButton>(frmSplash, "btnOK")->isHidden());
    child<QPushButton>(frmSplash, "btnOK")->click();
    return f.result();
  });
  frmMain->About1Click();
  EXPECT_EQ(frmSplash->result(), QDialog::Accepted);
  expectNoPendingScripts();
}
