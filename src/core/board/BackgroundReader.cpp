#include "core/board/BackgroundReader.h"

#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"

BackgroundReader::BackgroundReader(QObject* parent)
    : QObject(parent), m_context(new QObject), m_db(std::make_unique<SqlDatabase>()) {
  qRegisterMetaType<BoardSnapshot>();
  m_thread.setObjectName(QStringLiteral("BoardReader"));
  m_context->moveToThread(&m_thread);
  connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
  m_thread.start();
}

BackgroundReader::~BackgroundReader() {
  // A read waiting for another client's lock gives up at once.
  m_db->cancelWaits();
  m_thread.quit();
  m_thread.wait();
}

bool BackgroundReader::read(const QString& path, const BoardRequest& request) {
  if (m_reading) return false;
  m_reading = true;
  QMetaObject::invokeMethod(m_context, [this, path, request] {
    try {
      // A path that names another file than the one open (deleted, replaced) is opened
      // anew; the request's file identity tells the reader whether to read it whole.
      if (m_db->fileName() != path || !m_db->stillNamesOpenFile()) {
        m_db->close();
        m_db->setFileName(path);
      }
      BoardSnapshot s = ReadBoard(*m_db, request);
      QMetaObject::invokeMethod(this, [this, s = std::move(s)] {
        m_reading = false;
        emit snapshotRead(s);
      });
    } catch (const AppError& e) {
      QMetaObject::invokeMethod(this, [this, m = e.message(), o = e.origin(), t = e.typeName()] {
        m_reading = false;
        emit readFailed(m, o, t);
      });
    } catch (const std::exception& e) {
      const QString m = QString::fromLocal8Bit(e.what());
      QMetaObject::invokeMethod(this, [this, m] {
        m_reading = false;
        emit readFailed(m, m, QStringLiteral("Exception"));
      });
    }
  });
  return true;
}
