/*
 * Runs ReadRollCall on the worker thread for a location, refusing overlapping reads through
 * m_reading, which the success and the failure callback each clear before signalling.
 */
#include "core/rollcall/RollCallReader.h"

#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"

RollCallReader::RollCallReader(QObject* parent)
    : QObject(parent), m_worker(QStringLiteral("RollCallReader")) {
  // Registered so a RollCallList can travel through queued signals and invocations.
  qRegisterMetaType<RollCallList>();
}

RollCallReader::~RollCallReader() = default;

bool RollCallReader::read(const QString& location, const QDateTime& taken) {
  if (m_reading) return false;
  m_reading = true;
  m_worker.run(
      this, location, [taken](SqlDatabase& db) { return ReadRollCall(db, taken); },
      [this](const RollCallList& list) {
        m_reading = false;
        emit listRead(list);
      },
      [this](const AppError& e) {
        m_reading = false;
        emit readFailed(e.message());
      });
  return true;
}

void RollCallReader::release() {
  m_worker.release();
}
