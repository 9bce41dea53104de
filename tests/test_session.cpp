// The core on its own: two sessions on one file, no window.
#include "Fixture.h"
#include "core/Session.h"
#include "core/platform/AppError.h"
#include "core/sql/SqlText.h"

// Each test gets its own board.QDB, and sessions a and b both point at it, standing in for two
// clients.
class SessionCore : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("board.QDB"));
    for (Session* s : {&a, &b}) s->db().setLocation(path("board.QDB"));
  }
  Session a, b;
};

// B remembers the journal's newest id before A writes, then must receive exactly A's two rows, in
// order.
TEST_F(SessionCore, AStatusWrittenByOneSessionReachesTheOtherThroughTheJournal) {
  const int tess = insertUser("TESTER", "Tess", "Ter");
  const int col = insertUser("COLL", "Col", "League");
  b.loadLocalUser("COLL");
  ASSERT_EQ(b.localUserId(), col);
  const qint32 seen = static_cast<qint32>(b.journal().newestId());

  a.writer().write(tess, 3, QDateTime(QDate(2026, 3, 11), QTime(12, 0)),
                   QDateTime(QDate(2026, 3, 11), QTime(13, 0)), true, "Canteen 'upstairs'");
  a.writer().appendJournal(col, 5, QString());

  const auto rows = b.journal().rowsAfter(seen);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].userId, tess);
  EXPECT_EQ(rows[0].stateId, 3);
  EXPECT_EQ(rows[0].note, "Canteen 'upstairs'");
  EXPECT_EQ(rows[1].userId, col);
  EXPECT_TRUE(CanUseJournal(seen, b.journal().newestId(), b.journal().oldestId()));
  const auto state = b.staff().userState(tess);
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->second, "Lunch");
  EXPECT_EQ(b.staff().fullName(tess), "Tess Ter");
}

// Counts statesChanged emissions: one for the successful load, one for the failed load.
TEST_F(SessionCore, TheCatalogueKeepsWhatItHeldAndAlwaysTellsTheToolbar) {
  int changed = 0;
  QObject::connect(&a, &Session::statesChanged, [&] { ++changed; });
  a.loadStates();
  EXPECT_EQ(a.states().states().size(), 7u);
  EXPECT_EQ(a.states().text(4).text, "Home");
  EXPECT_EQ(a.states().text(99).text, "Unknown");
  exec("DROP TABLE States;");
  // After States is dropped, the reload throws but the seven states loaded before are kept.
  EXPECT_THROW(a.loadStates(), AppError);
  EXPECT_EQ(a.states().states().size(), 7u);
  EXPECT_EQ(changed, 2);
}

TEST_F(SessionCore, QuotingDoublesSingleQuotesOnly) {
  // Only the single quotes are doubled; the double quotes pass through unchanged.
  EXPECT_EQ(QuoteText("O'Brien's \"desk\""), "O''Brien''s \"desk\"");
  a.groups().add("Reception & O'Neil's");
  // A name with an ampersand and an apostrophe, added through a, must be found by b.
  EXPECT_TRUE(b.groups().exists("Reception & O'Neil's"));
}
