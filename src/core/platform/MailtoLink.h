#pragma once

#include <QString>
#include <QUrl>

// A mailto: link whose address, subject and body are each percent-encoded, so that no
// "&", "?", "#", "%" or blank in them breaks the link or adds a field to it. An empty
// body adds no body field.
QUrl MailtoLink(const QString& address, const QString& subject, const QString& body = QString());
