#include "core/sql/DatabaseWorker.h"

#include "core/sql/SqlDatabase.h"

DatabaseWorker::DatabaseWorker(const QString& name)
    : m_context(new QObject), m_db(std::make_unique<SqlDatabase>()) {
  m_thread.setObjectName(name);
  m_context->moveToThread(&m_thread);
  QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
  m_thread.start();
}

DatabaseWorker::~DatabaseWorker() {
  m_db->cancelWaits();
  m_thread.quit();
  m_thread.wait();
}

void DatabaseWorker::post(std::function<void()> work) {
  QMetaObject::invokeMethod(m_context, std::move(work));
}

bool DatabaseWorker::follow(const QString& location) {
  if (m_db->fileName() == location && m_db->stillNamesOpenFile()) return false;
  m_db->close();
  m_db->setFileName(location);
  return true;
}
