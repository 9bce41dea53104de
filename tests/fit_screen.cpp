// Opens every window of the program on the screen it is given (run on a small virtual
// screen at a scale factor of 2) and checks that each lies within the screen's free area;
// keeps a picture of each. Prints one line per window and ends with "N passed, N failed".
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include "app/PelloraApplication.h"
#include "app/Windows.h"
#include "core/Session.h"
#include "core/platform/Language.h"
#include "core/sql/SqlDatabase.h"
#include "gui/dialogs/DatabaseLocationDialog.h"
#include "gui/dialogs/GroupMembershipDialog.h"
#include "gui/dialogs/GroupNamePrompt.h"
#include "gui/dialogs/ImportDialog.h"
#include "gui/dialogs/RollCallWindow.h"
#include "gui/dialogs/SearchDialog.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/dialogs/StatusDialog.h"
#include "gui/main/BoardWindow.h"
#include "gui/messaging/MessageDialog.h"
#include "gui/messaging/MessageManager.h"

namespace {
// The texts on a window that are cut: a one-line label narrower than its text, a button
// narrower than its caption. Each as "objectName: text".
QStringList cutTexts(const QWidget& window) {
  QStringList cut;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty() || label->wordWrap() ||
        label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
      continue;
    const QRect room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    // A label that fits its text itself says what it shows.
    const QString text = label->property("shownText").isValid()
                             ? label->property("shownText").toString()
                             : label->text();
    if (text.contains(QChar(0x2026)) && !label->text().contains(QChar(0x2026))) {
      cut << label->objectName() + QStringLiteral(": ") + text;
      continue;
    }
    if (label->property("shownText").isValid()) continue;
    for (const QString& line : text.split(QLatin1Char('\n')))
      if (label->fontMetrics().horizontalAdvance(QString(line).remove(QLatin1Char('&'))) >
          room.width())
        cut << label->objectName() + QStringLiteral(": ") + line;
  }
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    // The caption's own width within the button's: the style's padding may give way first.
    const QString caption = QString(button->text())
                                .replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                                .remove(QLatin1Char('&'))
                                .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (button->fontMetrics().horizontalAdvance(caption) > button->contentsRect().width() - 4)
      cut << button->objectName() + QStringLiteral(": ") + button->text();
  }
  return cut;
}
}  // namespace

int main(int argc, char** argv) {
  PelloraApplication app(argc, argv);
  Q_INIT_RESOURCE(pellora);
  // In the desktop's language, as the program: a translation's longer words must fit too.
  const Language language;
  QTextStream out(stdout);
  if (app.arguments().size() != 4) {
    out << "usage: pellora_fit_screen <database> <logon name> <pictures folder>\n";
    return 2;
  }
  const QString pictures = app.arguments()[3];
  QDir().mkpath(pictures);
  Windows w;
  Session& session = w.session();
  session.db().setLocation(app.arguments()[1]);
  session.loadStates();
  session.loadLocalUser(app.arguments()[2]);
  // The board read as at the start, so its status bar holds its texts.
  w.main().GetStates();
  w.main().LoadLocalUser(app.arguments()[2]);
  w.main().UpdateUserListFull();
  const int me = session.localUserId();
  session.selectUser(me);
  w.status().prepare(me, false);
  w.staffDetails().prepare(me, true);
  w.selectGroups().prepare(me, true);
  w.messages().prepare(me);
  w.messageWindow().prepare(TMessageMode::mmNew);

  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  out << "screen: " << free.width() << "x" << free.height() << " logical pixels at scale "
      << QGuiApplication::primaryScreen()->devicePixelRatio() << "\n";
  const QList<QWidget*> windows = {
      &w.main(),   &w.staffDetails(), &w.messageWindow(),   &w.messages(),
      &w.status(), &w.selectGroups(), &w.groupNamePrompt(), &w.dbFile(),
      &w.search(), &w.importData(),   &w.rollCall(),        &w.splash()};
  int passed = 0, failed = 0;
  for (QWidget* window : windows) {
    window->show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    const QRect g = window->frameGeometry();
    const bool fits = free.contains(g);
    const QString name = window->objectName();
    const QString picture = QDir(pictures).filePath(name + QStringLiteral(".png"));
    window->grab().save(picture);
    out << (fits ? "fits   " : "TOO BIG ") << name << " " << g.width() << "x" << g.height()
        << " at " << g.x() << "," << g.y() << "  picture: " << picture << "\n";
    (fits ? passed : failed)++;
    // Its texts whole: a window that fits the screen but cuts a word still fails.
    const QStringList cut = cutTexts(*window);
    for (const QString& c : cut) out << "  CUT " << c << "\n";
    (cut.isEmpty() ? passed : failed)++;
    if (window != &w.main()) window->hide();
  }
  out << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
