#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Outcome {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the real program where no display can be had: what it answers on the terminal
// must not need one.
Outcome runWithoutDisplay(const QStringList& arguments, const QString& platform = "xcb",
                          const QStringList& language = {}, const QString& dbPath = {}) {
  QTemporaryDir config;
  if (!dbPath.isEmpty()) {
    // The user's own setting, as the program keeps it.
    QDir(config.path()).mkpath("Quarrow Software");
    QFile settings(config.filePath("Quarrow Software/Ostrel.conf"));
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nDBPath=" + dbPath.toUtf8() + "\n");
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The language comes from these alone, in this order.
  if (!language.isEmpty())
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env.remove(name);
  for (const QString& setting : language)
    env.insert(setting.section('=', 0, 0), setting.section('=', 1));
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.insert("QT_QPA_PLATFORM", platform);
  env.insert("XDG_CONFIG_HOME", config.path());
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(PELLORA_EXECUTABLE, arguments);
  Outcome run;
  if (!program.waitForFinished(60000)) {
    program.kill();
    program.waitForFinished();
    run.err = "still running: it opened the window";
    return run;
  }
  run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
  run.out = QString::fromUtf8(program.readAllStandardOutput());
  run.err += QString::fromUtf8(program.readAllStandardError());
  return run;
}

}  // namespace

TEST(CommandLine, VersionAndHelpPrintAndExitWithoutAWindow) {
  for (const char* option : {"--version", "-v"}) {
    const Outcome run = runWithoutDisplay({option});
    EXPECT_EQ(run.exitCode, 0) << option << ": " << run.err.toStdString();
    EXPECT_EQ(run.out, QString("Pellora %1\n").arg(PELLORA_PROJECT_VERSION));
  }
  for (const char* option : {"--help", "-h"}) {
    const Outcome run = runWithoutDisplay({option});
    EXPECT_EQ(run.exitCode, 0) << option << ": " << run.err.toStdString();
    EXPECT_TRUE(
        run.out.startsWith("Usage: pellora [options]\n"
                           "       pellora --status STATE [--note TEXT] [--back HH:MM]\n"
                           "       pellora --wallboard [--group NAME]\n"
                           "       pellora --copy-database FILE URI\n"))
        << run.out.toStdString();
    for (const char* listed : {"-h, --help", "-v, --version", "--admin-tools",
                               "--copy-database <FILE>", "URI", "--wallboard", "--group <NAME>"})
      EXPECT_TRUE(run.out.contains(listed)) << listed << " is not in\n" << run.out.toStdString();
  }
}

TEST(CommandLine, StatusWithoutALocationSaysSoWithoutAWindow) {
  const Outcome run = runWithoutDisplay({"--status", "Lunch"});
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  EXPECT_EQ(run.err, "pellora: No database location is set: start Pellora once to choose it.\n");
  EXPECT_TRUE(run.out.isEmpty());
}

TEST(CommandLine, StatusOnAFileThatIsGoneSaysItIsMissing) {
  QTemporaryDir gone;
  const QString file = gone.filePath("board.QDB");
  const Outcome run = runWithoutDisplay({"--status", "Lunch"}, "xcb", {}, file);
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  EXPECT_EQ(run.err,
            "pellora: The database file " + file + " was not found: the status was not set.\n");
  EXPECT_FALSE(QFile::exists(file)) << "a missing file must not be made";
}

TEST(CommandLine, AnUnknownOptionOrStrayWordIsRefusedBeforeAnyWindow) {
  struct Case {
    QStringList arguments;
    QString error;
  };
  const Case cases[] = {
      {{"--admin-tool"}, "pellora: Unknown option 'admin-tool'.\nTry 'pellora --help'.\n"},
      {{"--admin-tools", "board.QDB"},
       "pellora: Unexpected argument 'board.QDB'.\nTry 'pellora --help'.\n"},
      {{"--group", "Sales"},
       "pellora: The option --group goes with --wallboard.\nTry 'pellora --help'.\n"},
      {{"--wallboard", "--group"},
       "pellora: Missing value after '--group'.\nTry 'pellora --help'.\n"},
      {{"--note", "hi"},
       "pellora: The options --note and --back go with --status.\nTry 'pellora --help'.\n"},
      {{"--status", "In", "--back", "12:00", "stray"},
       "pellora: Unexpected argument 'stray'.\nTry 'pellora --help'.\n"},
  };
  // Told on the terminal whether a display could be had or not.
  for (const char* platform : {"offscreen", "xcb"})
    for (const Case& c : cases) {
      const Outcome run = runWithoutDisplay(c.arguments, platform);
      EXPECT_EQ(run.exitCode, 2) << platform << ": " << c.arguments.join(' ').toStdString();
      EXPECT_EQ(run.err, c.error) << platform;
      EXPECT_TRUE(run.out.isEmpty());
    }
  // The display's own options are the window's to judge, with the rest of the words.
  const Outcome qt = runWithoutDisplay({"-platform", "offscreen", "--note", "hi"}, "xcb");
  EXPECT_EQ(qt.exitCode, 2) << qt.err.toStdString();
  EXPECT_EQ(qt.err,
            "pellora: The options --note and --back go with --status.\nTry 'pellora --help'.\n");
}

TEST(CommandLine, TheHelpAndItsErrorsSpeakTheDesktopsLanguageOrEnglish) {
  struct Case {
    QStringList environment;
    bool german;
  };
  const Case cases[] = {
      {{"LANG=de_DE.UTF-8"}, true},
      {{"LANGUAGE=de", "LANG=en_GB.UTF-8"}, true},
      {{"LANGUAGE=de_AT:en", "LANG=C.UTF-8"}, true},
      // The first language we speak, and Qt's texts in that one too.
      {{"LANGUAGE=fr:de", "LANG=fr_FR.UTF-8"}, true},
      {{"LANGUAGE=en", "LANG=de_DE.UTF-8"}, false},
      {{"LANG=fr_FR.UTF-8"}, false},  // no catalogue: English throughout, Qt's own texts too
      {{"LANG=C.UTF-8"}, false},
  };
  for (const Case& c : cases) {
    const std::string name = c.environment.join(' ').toStdString();
    const Outcome help = runWithoutDisplay({"--help"}, "xcb", c.environment);
    EXPECT_EQ(help.exitCode, 0) << name << ": " << help.err.toStdString();
    EXPECT_EQ(help.out.contains("Diese Hilfe anzeigen und beenden."), c.german) << name;
    EXPECT_EQ(help.out.contains("Show this help and exit."), !c.german) << name;
    // Qt's own part of the help, from Qt's catalogue.
    EXPECT_EQ(help.out.contains("Optionen:"), c.german) << name;
    const Outcome wrong = runWithoutDisplay({"--status", "In", "stray"}, "xcb", c.environment);
    EXPECT_EQ(wrong.exitCode, 2) << name;
    EXPECT_EQ(wrong.err,
              c.german
                  ? "pellora: Unerwartetes Argument „stray“.\nVersuchen Sie „pellora --help“.\n"
                  : "pellora: Unexpected argument 'stray'.\nTry 'pellora --help'.\n")
        << name;
  }
}
