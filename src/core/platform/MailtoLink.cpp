/*
 * Joins the separately percent-encoded parts into a mailto link; the address keeps '@' unencoded,
 * and strict mode parses the result.
 */
#include "core/platform/MailtoLink.h"

QUrl MailtoLink(const QString& address, const QString& subject, const QString& body) {
  QByteArray link = "mailto:" + QUrl::toPercentEncoding(address, "@") +
                    "?subject=" + QUrl::toPercentEncoding(subject);
  if (!body.isEmpty()) link += "&body=" + QUrl::toPercentEncoding(body);
  return QUrl::fromEncoded(link, QUrl::StrictMode);
}
