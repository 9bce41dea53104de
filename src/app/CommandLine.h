#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

// Every option the program takes, described once for --help and for the checks.
class CommandLine {
  Q_DECLARE_TR_FUNCTIONS(CommandLine)

 public:
  CommandLine();

  // Reads the arguments (the program's name first); false with errorText() on an option
  // that is not the program's or an argument it does not take.
  bool parse(const QStringList& arguments);
  QString errorText() const { return m_error; }
  // Whether the arguments hold an option of the display's own (-platform, -style, ...),
  // which only the window's application takes out: until then they read as unknown here.
  static bool holdsDisplayOptions(const QStringList& arguments);

  bool helpAsked() const;
  bool versionAsked() const;
  bool copyDatabaseAsked() const;
  bool adminTools() const;
  bool wallboardAsked() const;
  QString wallboardGroup() const;  // empty: everyone
  bool statusAsked() const;
  QString statusValue() const;
  QString noteValue() const;
  QString backValue() const;

  QString helpText() const;
  static QString versionText();

 private:
  QCommandLineParser m_parser;
  QCommandLineOption m_help;
  QCommandLineOption m_version;
  QCommandLineOption m_adminTools;
  QCommandLineOption m_copyDatabase;
  QCommandLineOption m_wallboard;
  QCommandLineOption m_group;
  QCommandLineOption m_status;
  QCommandLineOption m_note;
  QCommandLineOption m_back;
  QString m_error;
};
