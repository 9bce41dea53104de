#pragma once

#include "core/platform/AppError.h"

// A statement gave up waiting for another client's lock (its wait ran out or was
// cancelled). Nothing is wrong with the database: the same statement may succeed later.
class SqlBusyError : public AppError {
 public:
  explicit SqlBusyError(QString message, QString code = QString())
      : AppError(std::move(message), QStringLiteral("EDatabaseError"), FailureKind::Busy,
                 std::move(code)) {}
};
