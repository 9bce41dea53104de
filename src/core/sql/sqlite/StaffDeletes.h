#pragma once

struct sqlite3;

// The deletes a store asks for by name, as `SELECT pellora_delete_user(7);`: a server runs
// them as its owner's functions, which check who may delete what; a shared file, which has
// no logins, runs the same names as these functions of the connection. Only the program's
// own statements may call them, never a view or trigger a file holds.
void RegisterStaffDeletes(sqlite3* db);
