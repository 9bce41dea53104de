/*
 * Keeps the outbox as one JSON object holding a format number and an array of changes. save writes
 * the whole list each time and removes the file when the list is empty. load reads it back,
 * skipping entries without a location or a positive user id, and moves a file that is not JSON or
 * has another format aside as ".damaged". Times go through DateTimeText's SQL text, and madeAt
 * goes through UTC ISO text.
 */
#include "core/status/StatusOutbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "core/platform/DateTimeText.h"

namespace {
// load treats a file whose "format" holds any other value as damaged.
constexpr int kFormat = 1;

QJsonObject toJson(const StatusOutbox::Kept& k) {
  const StatusChange& c = k.change;
  // journalSeen is stored as decimal text because a JSON number is a double and cannot hold every
  // qint64 exactly.
  return QJsonObject{{QStringLiteral("location"), k.location},
                     {QStringLiteral("userId"), c.userId},
                     {QStringLiteral("stateId"), c.stateId},
                     {QStringLiteral("outTime"), DateTimeText::toSql(c.outTime)},
                     {QStringLiteral("inTime"), DateTimeText::toSql(c.inTime)},
                     {QStringLiteral("available"), c.available},
                     {QStringLiteral("note"), c.note},
                     {QStringLiteral("journalSeen"), QString::number(c.journalSeen)},
                     {QStringLiteral("madeAt"), c.madeAt.toUTC().toString(Qt::ISODate)}};
}

StatusOutbox::Kept fromJson(const QJsonObject& o) {
  StatusOutbox::Kept k;
  k.location = o.value(QStringLiteral("location")).toString();
  StatusChange& c = k.change;
  c.userId = o.value(QStringLiteral("userId")).toInt();
  c.stateId = o.value(QStringLiteral("stateId")).toInt();
  c.outTime = DateTimeText::fromSql(o.value(QStringLiteral("outTime")).toString());
  c.inTime = DateTimeText::fromSql(o.value(QStringLiteral("inTime")).toString());
  // An entry without "available" reads as available, matching StatusChange's own default.
  c.available = o.value(QStringLiteral("available")).toBool(true);
  c.note = o.value(QStringLiteral("note")).toString();
  c.journalSeen = o.value(QStringLiteral("journalSeen")).toString().toLongLong();
  c.madeAt = QDateTime::fromString(o.value(QStringLiteral("madeAt")).toString(), Qt::ISODate)
                 .toLocalTime();
  return k;
}
}  // namespace

std::vector<StatusOutbox::Kept> StatusOutbox::load(QString* setAside) const {
  std::vector<Kept> out;
  // A symbolic link in the outbox's place is not followed, so nothing is read through it.
  if (m_path.isEmpty() || QFileInfo(m_path).isSymLink()) return out;
  QFile f(m_path);
  if (!f.open(QIODevice::ReadOnly)) return out;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
  const QJsonObject root = doc.object();
  // Text that does not parse gives a document that is no object, so it lands here too.
  if (!doc.isObject() || root.value(QStringLiteral("format")).toInt() != kFormat) {
    f.close();
    // Kept for whoever looks, out of the way of the next save.
    QFile::remove(m_path + QStringLiteral(".damaged"));
    QFile::rename(m_path, m_path + QStringLiteral(".damaged"));
    if (setAside) *setAside = m_path + QStringLiteral(".damaged");
    return out;
  }
  for (const QJsonValue& v : root.value(QStringLiteral("changes")).toArray()) {
    Kept k = fromJson(v.toObject());
    if (!k.location.isEmpty() && k.change.userId > 0) out.push_back(std::move(k));
  }
  return out;
}

bool StatusOutbox::save(const std::vector<Kept>& changes) const {
  if (m_path.isEmpty() || QFileInfo(m_path).isSymLink()) return false;
  // Removing the file makes an empty outbox; true when no file is left.
  if (changes.empty()) return !QFileInfo::exists(m_path) || QFile::remove(m_path);
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  QJsonArray list;
  for (const Kept& k : changes) list.append(toJson(k));
  // QSaveFile writes a temporary file and replaces the outbox only at commit, so a failed write
  // leaves the previous content.
  QSaveFile f(m_path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(QJsonDocument(
              QJsonObject{{QStringLiteral("format"), kFormat}, {QStringLiteral("changes"), list}})
              .toJson(QJsonDocument::Compact));
  // Only this user may read their notes.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return f.commit();
}
