/*
 * Builds the exception's texts; prefix rebuilds the UTF-8 copy, so what() always shows the whole
 * current message.
 */
#include "core/platform/AppError.h"

// origin_ copies message_, which is declared first and so already holds the moved text.
AppError::AppError(QString message, QString typeName, FailureKind kind, QString code)
    : message_(std::move(message)),
      origin_(message_),
      typeName_(std::move(typeName)),
      kind_(kind),
      code_(std::move(code)),
      utf8_(message_.toStdString()) {}

void AppError::prefix(const QString& context) {
  message_.prepend(context);
  utf8_ = message_.toStdString();
}
