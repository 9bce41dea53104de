#pragma once

#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// Values between the program and the file engine.

// The program's own SQL functions on a connection just opened (UPPER over every letter).
void registerFunctions(sqlite3* db);
// A result column as the program reads it: integer, real, text, blob or NULL.
QVariant columnValue(sqlite3_stmt* st, int i);
// Binds a value to parameter `i` (from 1) by its type: NULL, booleans as 1 and 0,
// integers, reals, date-times in the program's text, else text.
void bindValue(sqlite3_stmt* st, int i, const QVariant& v);
