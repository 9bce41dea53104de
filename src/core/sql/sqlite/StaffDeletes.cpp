/*
 * Gives a connection one SQL function for each entry of kDeletes, which runs that entry's DELETE
 * statements with the integer key written into them. The entry itself is the function's user data,
 * so one `run` serves every name, and SQLITE_DIRECTONLY is what keeps views and triggers from
 * calling them.
 */
#include "core/sql/sqlite/StaffDeletes.h"

#include <sqlite3.h>

#include <string>

#include "core/sql/sqlite/SqliteErrors.h"

namespace {
struct Delete {
  const char* name;
  // The function's argument count as registered, 0 or 1. Only with 1 does `run` put the key into
  // the text.
  int arguments;
  // The statements, `%1` standing for the one integer argument.
  const char* sql;
};

// The entries live as long as the program, so their addresses stay valid as user data.
constexpr Delete kDeletes[] = {
    {"pellora_delete_user", 1,
     "DELETE FROM Users WHERE UserID = %1; DELETE FROM GroupMembers WHERE UserID = %1; "
     "DELETE FROM Messages WHERE ToUserID = %1;"},
    {"pellora_delete_group", 1,
     "DELETE FROM Groups WHERE GroupID = %1; DELETE FROM GroupMembers WHERE GroupID = %1;"},
    {"pellora_leave_groups", 1, "DELETE FROM GroupMembers WHERE UserID = %1;"},
    {"pellora_delete_message", 1, "DELETE FROM Messages WHERE MessageID = %1;"},
    {"pellora_clear_off_site", 0, "DELETE FROM RollCallOffSite;"},
};

void run(sqlite3_context* context, int count, sqlite3_value** values) {
  const auto* d = static_cast<const Delete*>(sqlite3_user_data(context));
  std::string sql = d->sql;
  if (count == 1) {
    // An integer the program gave: anything else is refused, never put into the text.
    if (sqlite3_value_type(values[0]) != SQLITE_INTEGER) {
      sqlite3_result_error(context, "an integer key is expected", -1);
      return;
    }
    // The key 7 gives "7", and every "%1" becomes it: "DELETE FROM Users WHERE UserID = 7; DELETE
    // FROM GroupMembers WHERE UserID = 7; …".
    const std::string key = std::to_string(sqlite3_value_int64(values[0]));
    for (std::size_t at = sql.find("%1"); at != std::string::npos; at = sql.find("%1", at))
      sql.replace(at, 2, key);
  }
  sqlite3* db = sqlite3_context_db_handle(context);
  // The statements run in order on the caller's connection, and the run stops at the first that
  // fails. Those before it have already deleted their rows.
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_result_error(context, sqlite3_errmsg(db), -1);
    // The calling statement fails with the inner delete's message and code, so a busy file still
    // reads as busy.
    sqlite3_result_error_code(context, sqlite3_errcode(db));
    return;
  }
  // On success the function's value is NULL, so the SELECT gives one NULL row.
  sqlite3_result_null(context);
}
}  // namespace

void RegisterStaffDeletes(sqlite3* db) {
  // Throws at the first name the engine refuses. Names registered before it stay registered.
  for (const Delete& d : kDeletes)
    if (sqlite3_create_function_v2(db, d.name, d.arguments, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                   const_cast<Delete*>(&d), &run, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
      throwSqlite(db);
}
