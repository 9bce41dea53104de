/*
 * Checks that lists of names sort the way a reader of the locale expects, and that a German locale
 * gives translated menus, texts and prompts while stored data is shown as stored. The NameOrder
 * tests sort plain StaffLine values built by person. The GermanBoard tests run the whole board on
 * both engines and read its menus, model headers, status panels, column widths and prompts. The
 * last test sets the process-wide default locale and restores it through a scope guard.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>

#include "EngineFixture.h"
#include "core/board/BoardModel.h"
#include "core/messaging/MessageStore.h"
#include "core/platform/Language.h"
#include "core/staff/NameOrder.h"
#include "core/staff/StaffQueries.h"

namespace {
// Only the id and both names are set; the other fields keep their defaults.
StaffLine person(int id, const QString& last, const QString& first) {
  StaffLine line;
  line.userId = id;
  line.lastName = last;
  line.firstName = first;
  return line;
}

// Every name gets first name "A" and an id from 1 in input order, so only the last name decides
// the order. The result lists the last names as sorted.
QStringList sortedLastNames(const QLocale& locale, const QStringList& names) {
  std::vector<StaffLine> lines;
  int id = 0;
  for (const QString& name : names) lines.push_back(person(++id, name, QStringLiteral("A")));
  NameOrder(locale).sort(lines);
  QStringList out;
  for (const StaffLine& line : lines) out << line.lastName;
  return out;
}
}  // namespace

// The same fourteen names are sorted under each locale. de_DE and fr_FR expect one identical
// order, and sv_SE differs only in moving Åberg and Ömer to the end.
TEST(NameOrder, NamesSortAsAReaderOfTheLocaleExpectsWhateverTheDatabasesCollation) {
  const QStringList names{"Yamamoto", "Ömer", "Zander",   "Oberg", "Müller", "Mueller",  "Ozil",
                          "Émile",    "Eder", "de Vries", "Dahl",  "Åberg",  "Smith 10", "Smith 2"};
  struct Case {
    const char* locale;
    QStringList expected;
  };
  const Case cases[] = {
      // Umlauts and accents among their base letters, case ignored, numbers counted.
      {"de_DE",
       {"Åberg", "Dahl", "de Vries", "Eder", "Émile", "Mueller", "Müller", "Oberg", "Ömer", "Ozil",
        "Smith 2", "Smith 10", "Yamamoto", "Zander"}},
      {"fr_FR",
       {"Åberg", "Dahl", "de Vries", "Eder", "Émile", "Mueller", "Müller", "Oberg", "Ömer", "Ozil",
        "Smith 2", "Smith 10", "Yamamoto", "Zander"}},
      // A Swede finds Å and Ö after Z.
      {"sv_SE",
       {"Dahl", "de Vries", "Eder", "Émile", "Mueller", "Müller", "Oberg", "Ozil", "Smith 2",
        "Smith 10", "Yamamoto", "Zander", "Åberg", "Ömer"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sortedLastNames(QLocale(QString::fromLatin1(c.locale)), names), c.expected)
        << c.locale;
}

// "Berg" and "berg" tie when case is ignored, so first names decide: Anna, Anna, Bo, Örjan. The
// two Annas then fall back to id, so 1 comes before 2.
TEST(NameOrder, EqualLastNamesGoByFirstNameThenById) {
  std::vector<StaffLine> lines{person(3, "Berg", "Örjan"), person(2, "Berg", "Anna"),
                               person(1, "Berg", "Anna"), person(4, "berg", "Bo")};
  NameOrder(QLocale(QStringLiteral("de_DE"))).sort(lines);
  std::vector<int> ids;
  for (const StaffLine& line : lines) ids.push_back(line.userId);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 3}));
}

// Adds nothing to EngineBoardTest; it names the suite that INSTANTIATE_ON_BOTH_ENGINES runs twice.
class GermanBoard : public EngineBoardTest {};

INSTANTIATE_ON_BOTH_ENGINES(GermanBoard);

TEST_P(GermanBoard, ShowsGermanMenusQuestionsAndBackTextsWhileDataStaysAsStored) {
  const Language german(QLocale(QLocale::German, QLocale::Germany));
  // Without a German catalogue every later check would fail, so the message names the folder
  // searched.
  ASSERT_TRUE(german.translated())
      << "no German catalogue in " << Language::catalogueFolder().toStdString();
  const int late = insertUser("LATE", "Cy", "Late", false, 3);  // at "Lunch"
  exec(QString("UPDATE Users SET OutTime = '2026-03-11 09:00:00', InTime = '2026-03-11 "
               "09:30:00' WHERE UserID = %1;")
           .arg(late));
  start(true);
  EXPECT_EQ(child<QMenu>(*frmMain, "menFile")->title(), "&Datei");
  EXPECT_EQ(child<QMenu>(*frmMain, "menView")->title(), "&Ansicht");
  EXPECT_EQ(child<QMenu>(*frmMain, "menMessages")->title(), "&Nachrichten");
  EXPECT_EQ(userList(*frmMain)->model()->headerData(BoardModel::Back, Qt::Horizontal), "Zurück");
  EXPECT_EQ(lineOf(*frmMain, late)->text(BoardModel::Back), "überfällig 30 Min.");
  // The state's name is the office's data: every client shows it as stored.
  EXPECT_EQ(lineOf(*frmMain, late)->text(BoardModel::Status), "Lunch");
  // Two lines are counted: the local user and Late.
  EXPECT_EQ(panel(*frmMain, 4), "Anzahl: 2");
  // Quitting is "Beenden" in German desktop programs; no space before a colon.
  EXPECT_EQ(action(*frmMain, "Close2")->text(), "&Beenden");
  // The longer German words widen their panels: at the board's own size they stay whole.
  frmMain->show();
  QApplication::processEvents();
  for (int p : {0, 3, 4}) {
    const auto* label = child<QLabel>(*frmMain, QString("StatusPanel%1").arg(p));
    // The text's advance must fit in the content width less the margin and 2 pixels on each side.
    EXPECT_GE(label->contentsRect().width() - 2 * (label->margin() + 2),
              label->fontMetrics().horizontalAdvance(label->text()))
        << label->text().toStdString() << " is cut short";
  }
  // The board's column titles are whole too: "Telefon/Durchwahl" widens its column.
  const QHeaderView* header = userList(*frmMain)->header();
  for (int c = 0; c < header->count(); ++c) {
    if (c == BoardModel::Note) continue;
    const QString title = header->model()->headerData(c, Qt::Horizontal).toString();
    // Every title except Note's needs 8 pixels to spare in its column.
    EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(title) + 8)
        << title.toStdString() << " is cut short";
  }
  // Qt's own buttons speak German too.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ja");

  session().selectUser(late);
  answer(MsgAnswer::No);
  frmMain->DeleteUser();
  ASSERT_EQ(prompts().size(), 1u);
  // The question uses the "Last, First (LOGON)" caption. Answering No must leave the row in Users.
  EXPECT_EQ(prompts()[0].text,
            "Möchten Sie diesen Benutzer wirklich löschen: \r\nLate, Cy (LATE)?");
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM Users WHERE UserID = %1;").arg(late)), 1);
}

TEST_P(GermanBoard, WithoutACatalogueForTheLanguageTheBoardStaysEnglish) {
  // A locale with no catalogue: the board's own strings and Qt's both stay English.
  const Language klingon(QLocale(QStringLiteral("tlh")));
  EXPECT_FALSE(klingon.translated());
  start();
  EXPECT_EQ(child<QMenu>(*frmMain, "menFile")->title(), "&File");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
}

TEST_P(GermanBoard, EveryListOfNamesSortsInTheReadersOrderNotTheDatabases) {
  // Byte order, as the file and a C-collated server keep it, puts "Ömer" after "Zander"; a
  // German reader looks for him among the O's.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The default locale is process-wide; the guard restores the system locale even when an
  // assertion ends the test early.
  const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
  const int zander = insertUser("ZAN", "Zoe", "Zander");
  const int oemer = insertUser("OEM", "Ali", "Ömer");
  const int oberg = insertUser("OBE", "Bo", "Oberg");
  start();
  std::vector<int> order;
  // The local user is left out so only the three inserted names are compared.
  for (const Recipient& r : session().messages().recipients())
    if (r.userId != localId) order.push_back(r.userId);
  EXPECT_EQ(order, (std::vector<int>{oberg, oemer, zander})) << "the message window's list";
  // The board also lists the local user, who falls between Ömer and Zander.
  EXPECT_EQ(captions(*frmMain), QStringList({"Oberg, Bo", "Ömer, Ali", "Ter, Tess", "Zander, Zoe"}))
      << "the board";
}
