/*
 * Splits a file into lines while holding only a buffered chunk and its unread tail. The
 * constructor makes one pass that counts breaks and checks whether the bytes are valid UTF-8, then
 * seeks back to the start. next() scans a buffer that fill() tops up a chunk at a time, and
 * decodes each line from m_pos up to its break.
 */
#include "core/data/CsvLineReader.h"

#include <QIODevice>

#include "core/platform/AppError.h"

namespace {
constexpr qint64 kChunk = 1 << 20;

// The bytes end inside a UTF-8 sequence: a decoder fed in pieces waits for the rest and
// reports nothing, but at the end of the file there is no rest.
bool endsMidSequence(const QByteArray& bytes) {
  for (qsizetype back = 1; back <= 4 && back <= bytes.size(); ++back) {
    const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    // The lead byte gives the sequence length. For example, a final 0xE2 at back 1 needs 3 bytes,
    // so the chunk is cut short; an ASCII byte needs 1 and never is.
    const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return length > back;
  }
  return false;
}

QByteArray readChunk(QIODevice& file) {
  QByteArray chunk = file.read(kChunk);
  if (chunk.isEmpty() && !file.atEnd())
    throw AppError(QCoreApplication::translate("CsvLineReader", "Cannot read the file. %1")
                       .arg(file.errorString()));
  return chunk;
}
}  // namespace

CsvLineReader::CsvLineReader(QIODevice& file) : m_file(file) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  qint64 breaks = 0;
  bool afterCr = false, endsInBreak = true, cutShort = false;
  for (QByteArray chunk = readChunk(m_file); !chunk.isEmpty(); chunk = readChunk(m_file)) {
    for (const char c : std::as_const(chunk)) {
      // A CR always counts, and an LF counts only when no CR came just before it, so CR LF is one
      // break even when it is split across chunks.
      if (c == '\r' || (c == '\n' && !afterCr)) ++breaks;
      afterCr = c == '\r';
    }
    const char last = chunk.back();
    endsInBreak = last == '\r' || last == '\n';
    if (!utf8.hasError()) (void)QString(utf8.decode(chunk));
    cutShort = endsMidSequence(chunk);
  }
  // For example, "a\r\nb" has one break and no break at the end, giving 2 lines. An empty file
  // keeps endsInBreak true and counts 0.
  m_lines = breaks + (endsInBreak ? 0 : 1);
  m_decoder =
      QStringDecoder(utf8.hasError() || cutShort ? QStringDecoder::Latin1 : QStringDecoder::Utf8);
  if (!m_file.seek(0)) throw AppError(tr("Cannot read the file. %1").arg(m_file.errorString()));
}

bool CsvLineReader::fill() {
  if (m_end) return false;
  m_buffer.remove(0, m_pos);
  m_pos = 0;
  const QByteArray chunk = readChunk(m_file);
  if (chunk.isEmpty()) {
    m_end = true;
    return false;
  }
  m_buffer += chunk;
  return true;
}

bool CsvLineReader::next(QString& line) {
  for (;;) {
    qsizetype i = m_pos + m_scanned;
    while (i < m_buffer.size() && m_buffer[i] != '\r' && m_buffer[i] != '\n') ++i;
    // A CR as the buffer's last byte. The scan is kept and the same CR is looked at again after
    // fill(), which moves m_pos to 0 but leaves the offset in m_scanned valid; at the end of the
    // file the CR is taken as a break.
    if (i < m_buffer.size() && m_buffer[i] == '\r' && i + 1 == m_buffer.size() && !m_end) {
      m_scanned = i - m_pos;  // whether a LF follows is in the next chunk
      fill();
      continue;
    }
    if (i < m_buffer.size()) {
      line = m_decoder.decode(QByteArrayView(m_buffer).sliced(m_pos, i - m_pos));
      const bool crlf = m_buffer[i] == '\r' && i + 1 < m_buffer.size() && m_buffer[i + 1] == '\n';
      m_pos = i + (crlf ? 2 : 1);
      m_scanned = 0;
      return true;
    }
    m_scanned = i - m_pos;
    if (fill()) continue;
    // The file is exhausted: bytes left without a break make one last line, and no bytes means no
    // more lines.
    if (m_pos >= m_buffer.size()) return false;
    line = m_decoder.decode(QByteArrayView(m_buffer).sliced(m_pos));
    m_pos = m_buffer.size();
    m_scanned = 0;
    return true;
  }
}
