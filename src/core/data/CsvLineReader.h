#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringDecoder>

class QIODevice;

// The lines of a comma-separated file, one at a time, so that a file of any size costs the
// memory of its longest line: cut at CR LF, LF or CR, a break at the very end adding no empty
// line. The bytes are UTF-8 when the whole file is valid UTF-8, single-byte Latin-1 otherwise.
class CsvLineReader {
  Q_DECLARE_TR_FUNCTIONS(CsvLineReader)

 public:
  // Reads the open `file` through once to count its lines and tell its encoding, then
  // stands at its start. Throws an AppError when the file cannot be read.
  explicit CsvLineReader(QIODevice& file);
  qint64 lineCount() const { return m_lines; }
  // The next line; false after the last.
  bool next(QString& line);

 private:
  bool fill();  // more bytes behind the unread ones; false at the end of the file
  QIODevice& m_file;
  QStringDecoder m_decoder;
  QByteArray m_buffer;
  qsizetype m_pos = 0;      // first unread byte
  qsizetype m_scanned = 0;  // bytes from m_pos on known to hold no break
  bool m_end = false;
  qint64 m_lines = 0;
};
