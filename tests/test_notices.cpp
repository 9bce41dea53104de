// The notices that matter, seen whole under the board at its own size, in English and in
// German, without a tray or a desktop notification service.
#include <QDir>
#include <QLabel>
#include <QToolButton>

#include "EngineFixture.h"
#include "core/platform/Language.h"
#include "core/sql/SqlDatabase.h"
#include "core/status/StatusWriter.h"
#include "gui/main/UserMenu.h"

namespace {
constexpr int kIn = 1, kLunch = 3;
}  // namespace

class Notices : public EngineBoardTest {
 protected:
  // Anna comes back from lunch while the user watches for her.
  void annaComesBack() {
    const int anna = insertUser("ANNA", "Anna", "Berg", false, kLunch);
    start();
    frmMain->show();  // at the board's own size
    auto& menu = *static_cast<UserMenu*>(frmMain->userMenu());
    menu.popupFor(anna, QPoint());
    menu.hide();
    menu.findChild<QAction*>("NotifyMeWhenBack")->trigger();
    SqlDatabase other;
    other.setLocation(setupLocation());
    const QDateTime at(QDate(2026, 3, 11), QTime(10, 42));
    StatusWriter(other).write(anna, kIn, at, at.addSecs(600), true, "");
    frmMain->RefreshUserList();
    QApplication::processEvents();
  }
  QLabel& notice() { return *child<QLabel>(*frmMain, "StatusNotice"); }
};

INSTANTIATE_ON_BOTH_ENGINES(Notices);

TEST_P(Notices, AColleaguesReturnIsSeenWholeUnderTheBoardUntilDismissed) {
  annaComesBack();
  ASSERT_EQ(notice().text(), "Anna Berg is back: In (10:42)");
  EXPECT_TRUE(shownWhole(notice()));
  EXPECT_EQ(frmMain->size(), QSize(718, 434));
  auto* dismiss = child<QToolButton>(*frmMain, "DismissNotice");
  ASSERT_TRUE(dismiss->isVisible());
  dismiss->click();
  EXPECT_FALSE(child<QWidget>(*frmMain, "NoticeBar")->isVisible());
  EXPECT_TRUE(notice().text().isEmpty());
}

TEST_P(Notices, InGermanTheLongerWordsWrapAndStayWhole) {
  const Language german(QLocale(QLocale::German, QLocale::Germany));
  ASSERT_TRUE(german.translated())
      << "no German catalogue in " << Language::catalogueFolder().toStdString();
  annaComesBack();
  EXPECT_TRUE(notice().text().startsWith("Anna Berg")) << notice().text().toStdString();
  EXPECT_TRUE(shownWhole(notice()));
  QDir().mkpath(QStringLiteral(PELLORA_ARTEFACTS));
  frmMain->grab().save(QStringLiteral(PELLORA_ARTEFACTS "/notice_colleague_back_de.png"));
  // The panels under it are whole too, the logon name among them (the grab painted them).
  for (int p = 0; p < 5; ++p) {
    const auto* panel = child<QLabel>(*frmMain, QString("StatusPanel%1").arg(p));
    EXPECT_EQ(panel->property("shownText").toString(), panel->text()) << p;
  }
  // The narrowest the window lets itself be made: the notice wraps, still whole.
  frmMain->resize(frmMain->minimumSizeHint().width(), frmMain->height());
  QApplication::processEvents();
  EXPECT_TRUE(shownWhole(notice()));
}
