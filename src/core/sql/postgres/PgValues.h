#pragma once

#include <QByteArray>
#include <QVariant>
#include <optional>

struct pg_result;

// Values between the program and a database server, in the server's text form.

// A result cell as the program reads it: booleans, integers, reals, date-times as the
// program's text with whole seconds, else text; NULL as a null QVariant.
QVariant cellValue(const pg_result* r, int row, int col);
// A bound value in the server's text form; none for NULL.
std::optional<QByteArray> textOf(const QVariant& v);
