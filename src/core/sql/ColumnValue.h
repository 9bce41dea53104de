#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "core/sql/Dialect.h"

// A text assigned to a column, converted to what the column holds, so that what is stored
// reads back as it was meant on every engine.
namespace ColumnValue {
// The value for a column of `kind`: a text for text columns (empty included), else an
// integer, a number, a boolean or a date-time. An empty text for any other column gives
// no value: the column is left to the table (its default, or a new id for an integer key).
// Throws an AppError of the engine's type, naming the column and table, for a text that
// the column cannot take ("Yes" for a boolean, "8:30" for a date-time).
std::optional<QVariant> fromText(ColumnKind kind, const QString& text, const QString& column,
                                 const QString& table);
}  // namespace ColumnValue
