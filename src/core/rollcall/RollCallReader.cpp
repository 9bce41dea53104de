#include "core/rollcall/RollCallReader.h"

#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"

RollCallReader::RollCallReader(QObject* parent)
    : QObject(parent), m_worker(QStringLiteral("RollCallReader")) {
  qRegisterMetaType<RollCallList>();
}

RollCallReader::~RollCallReader() = default;

bool RollCallReader::read(const QString& location, const QDateTime& taken) {
  if (m_reading) return false;
  m_reading = true;
  m_worker.post([this, location, taken] {
    QString failure;
    try {
      m_worker.follow(location);
      RollCallList list = ReadRollCall(m_worker.db(), taken);
      QMetaObject::invokeMethod(this, [this, list = std::move(list)] {
        m_reading = false;
        emit listRead(list);
      });
      return;
    } catch (const AppError& e) {
      failure = e.message();
    } catch (const std::exception& e) {
      failure = QString::fromLocal8Bit(e.what());
    }
    QMetaObject::invokeMethod(this, [this, failure] {
      m_reading = false;
      emit readFailed(failure);
    });
  });
  return true;
}

void RollCallReader::release() {
  m_worker.post([this] { m_worker.db().close(); });
}
