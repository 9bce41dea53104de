#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>
#include <optional>
#include <vector>

#include "core/staff/StaffLine.h"
#include "core/staff/WorkPattern.h"

class SqlDatabase;

// Who the local user is, as their row says.
struct LocalUserRow {
  int userId = 0;
  int displayGroup = 0;
  bool administrator = false;
};

// A staff member's record as the details dialog edits it.
struct StaffDetails {
  qint64 userId = 0;
  QString accountName;
  QString firstName;
  QString lastName;
  QString email;
  QString phone;
  QString mobile;
  QString fax;
  QString location;
  bool administrator = false;
  std::array<bool, 7> days{false, true, true, true, true, true, false};  // Sunday first
  QTime workStart{8, 0};
  int lunchMin = 60;
};

// A staff member's status as the status dialog shows it.
struct StaffStatus {
  QString accountName;
  QString firstName;
  QString lastName;
  QString phone;
  QString mobile;
  int status = 0;
  QDateTime outTime;
  QDateTime inTime;
  QString note;
  bool available = false;
  std::array<bool, 7> days{};
  QTime workStart;
  int lunchMin = 0;
  // The working pattern the due-back rules read.
  WorkPattern workPattern() const { return {days, workStart, lunchMin}; }
};

// The statements about staff members: the board's listing, the local user, names and
// states, and the records.
class StaffQueries {
 public:
  // A registration or a deletion writes its journal row in the same transaction.
  explicit StaffQueries(SqlDatabase& db) : m_db(db) {}

  static QString GroupFilterSQL(int displayGroup);
  // The members of a group, ordered by last name.
  std::vector<StaffLine> listing(int displayGroup);
  // Every staff member, whatever group, ordered by last and first name.
  std::vector<StaffLine> everyone();
  // The lines of the given users as their rows hold them now, whatever their groups; a
  // user without a row has none.
  std::vector<StaffLine> lines(const std::vector<int>& userIds);
  // The times of the given users, as their rows hold them now.
  std::vector<std::pair<int, LineTimes>> timesOf(const std::vector<int>& userIds);
  int userCount();
  bool userExists(const QString& accountName);
  std::optional<LocalUserRow> localUser(const QString& accountName);
  // The state's picture and text, joined from the States table; none when either row is missing.
  std::optional<std::pair<int, QString>> userState(int userId);
  QString fullName(int userId);  // "First Last", empty when there is no such row
  // First and last name, none when there is no such row.
  std::optional<std::pair<QString, QString>> names(int userId);
  void saveDisplayGroup(int userId, int displayGroup);

  std::optional<StaffDetails> details(int userId);
  // Stores the record: a new one together with its membership of group 0 and its first
  // journal row, so boards that are open show the newcomer at their next refresh. Answers
  // its id.
  qint64 saveDetails(const StaffDetails& details, bool newUser);

  std::optional<StaffStatus> status(int userId);

  QString GetUserEmail(int userId);
  // The user's row, memberships and received messages, and a journal row that makes every
  // board drop the user's lines, all in one transaction.
  void deleteUser(int userId);
  // Users whose first or last name holds the text, in any letter case (the engine's UPPER
  // is the program's full Unicode upper-casing); "%" and "_" stay wildcards.
  std::vector<StaffLine> search(const QString& text);

 private:
  SqlDatabase& m_db;
};
