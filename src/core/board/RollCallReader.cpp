/*
 * Reads a roll call on a thread of its own and hands the result back to the owner's thread through
 * listRead or readFailed. Work queued on the context object runs on that thread; read refuses a
 * second read until the first has reported back.
 */
#include "core/board/RollCallReader.h"

#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"

RollCallReader::RollCallReader(QObject* parent)
    : QObject(parent), m_context(new QObject), m_db(std::make_unique<SqlDatabase>()) {
  qRegisterMetaType<RollCallList>();
  m_thread.setObjectName(QStringLiteral("RollCallReader"));
  m_context->moveToThread(&m_thread);
  connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
  m_thread.start();
}

RollCallReader::~RollCallReader() {
  // A read waiting for another client's lock gives up at once.
  m_db->cancelWaits();
  m_thread.quit();
  m_thread.wait();
}

bool RollCallReader::read(const QString& location, const QDateTime& taken) {
  // While a read is in flight this returns false; m_reading is cleared only in the queued reply on
  // the owner's thread.
  if (m_reading) return false;
  m_reading = true;
  QMetaObject::invokeMethod(m_context, [this, location, taken] {
    QString failure;
    try {
      // A file deleted or replaced under the path is opened anew.
      if (m_db->fileName() != location || !m_db->stillNamesOpenFile()) {
        m_db->close();
        m_db->setFileName(location);
      }
      RollCallList list = ReadRollCall(*m_db, taken);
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
