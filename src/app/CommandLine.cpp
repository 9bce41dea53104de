#include "app/CommandLine.h"

#include "core/platform/FileVersion.h"

CommandLine::CommandLine()
    : m_help({QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help and exit.")),
      m_version({QStringLiteral("v"), QStringLiteral("version")},
                tr("Show the program's version and exit.")),
      m_adminTools(QStringLiteral("admin-tools"),
                   tr("Offer the administrator's tools: File > Settings > Import Data.")),
      m_copyDatabase(QStringLiteral("copy-database"),
                     tr("Copy the shared database file FILE into the empty PostgreSQL database "
                        "at URI (postgresql://...), check the row counts and exit. Usage: "
                        "--copy-database FILE URI"),
                     //: The value of --copy-database in --help; the same word as in its
                     //: description and the usage lines.
                     tr("FILE")),
      m_wallboard(QStringLiteral("wallboard"),
                  tr("Show a read-only board on the whole screen, for a wall: it needs no "
                     "registration and writes nothing. Escape twice leaves.")),
      m_group(QStringLiteral("group"),
              tr("With --wallboard: show the group NAME instead of everyone."),
              //: The value of --group in --help; the same word as in its description.
              tr("NAME")),
      m_status(QStringLiteral("status"),
               tr("Set your own status to STATE (its name, as on the board) without a window, "
                  "and exit."),
               //: The value of --status in --help; the same word as in its description and
               //: the usage lines.
               tr("STATE")),
      m_note(QStringLiteral("note"), tr("With --status: the note to show."),
             //: The value of --note in --help; the same word as in the usage lines.
             tr("TEXT")),
      m_back(QStringLiteral("back"), tr("With --status: when you are back today, as HH:MM."),
             //: The value of --back in --help: a time of day; the same as in its description
             //: and the usage lines.
             tr("HH:MM")) {
  m_parser.setApplicationDescription(
      tr("Pellora, the office presence board: who is in, who is out and when they are back."));
  m_parser.addOption(m_help);
  m_parser.addOption(m_version);
  m_parser.addOption(m_adminTools);
  m_parser.addOption(m_copyDatabase);
  m_parser.addOption(m_wallboard);
  m_parser.addOption(m_group);
  m_parser.addOption(m_status);
  m_parser.addOption(m_note);
  m_parser.addOption(m_back);
}

QString CommandLine::helpText() const {
  // The board takes no address of its own: only the copy is followed by one, the URI.
  QString text = m_parser.helpText();
  const qsizetype end = text.indexOf(QLatin1Char('\n'));
  //: The option names and "pellora" stay; the continuation lines are aligned under the first.
  const QString usage =
      tr("Usage: pellora [options]\n"
         "       pellora --status STATE [--note TEXT] [--back HH:MM]\n"
         "       pellora --wallboard [--group NAME]\n"
         "       pellora --copy-database FILE URI\n"
         "\n"
         "URI: the server's database for the copy, postgresql://server:5432/database\n");
  return usage + (end < 0 ? QString() : text.mid(end));
}

bool CommandLine::parse(const QStringList& arguments) {
  if (!m_parser.parse(arguments)) {
    m_error = m_parser.errorText();
    return false;
  }
  const QStringList words = m_parser.positionalArguments();
  // The parser leaves words after the options to the program: only the copy takes one.
  if (words.size() > (copyDatabaseAsked() ? 1 : 0)) {
    m_error = tr("Unexpected argument '%1'.").arg(words.last());
    return false;
  }
  if (m_parser.isSet(m_group) && !wallboardAsked()) {
    m_error = tr("The option --group goes with --wallboard.");
    return false;
  }
  if ((m_parser.isSet(m_note) || m_parser.isSet(m_back)) && !statusAsked()) {
    m_error = tr("The options --note and --back go with --status.");
    return false;
  }
  return true;
}

bool CommandLine::holdsDisplayOptions(const QStringList& arguments) {
  static const QStringList displays = {
      QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
      QStringLiteral("platformtheme"), QStringLiteral("plugin"),
      QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
      QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
      QStringLiteral("reverse"),       QStringLiteral("session"),
      QStringLiteral("display"),       QStringLiteral("geometry"),
      QStringLiteral("style"),         QStringLiteral("stylesheet"),
      QStringLiteral("widgetcount"),   QStringLiteral("nograb"),
      QStringLiteral("dograb"),        QStringLiteral("name"),
      QStringLiteral("title"),         QStringLiteral("visual")};
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    QString word = arguments[i];
    if (word == QLatin1String("--")) break;
    if (!word.startsWith(QLatin1Char('-'))) continue;
    // Qt takes -name and --name alike, and -name=value.
    word = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1).section(QLatin1Char('='), 0, 0);
    if (displays.contains(word)) return true;
  }
  return false;
}

bool CommandLine::helpAsked() const {
  return m_parser.isSet(m_help);
}
bool CommandLine::versionAsked() const {
  return m_parser.isSet(m_version);
}
bool CommandLine::copyDatabaseAsked() const {
  return m_parser.isSet(m_copyDatabase);
}
bool CommandLine::wallboardAsked() const {
  return m_parser.isSet(m_wallboard);
}
QString CommandLine::wallboardGroup() const {
  return m_parser.value(m_group);
}
bool CommandLine::statusAsked() const {
  return m_parser.isSet(m_status);
}
QString CommandLine::statusValue() const {
  return m_parser.value(m_status);
}
QString CommandLine::noteValue() const {
  return m_parser.value(m_note);
}
QString CommandLine::backValue() const {
  return m_parser.value(m_back);
}
bool CommandLine::adminTools() const {
  return m_parser.isSet(m_adminTools);
}

QString CommandLine::versionText() {
  const FixedFileInfo& info = compiledFileInfo();
  return QStringLiteral("Pellora %1.%2.%3.%4\n")
      .arg(info.fileVersionMS() >> 16)
      .arg(info.fileVersionMS() & 0xFFFFu)
      .arg(info.fileVersionLS() >> 16)
      .arg(info.fileVersionLS() & 0xFFFFu);
}
