#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A read-only log of any length that keeps its memory flat: it shows its first lines and
// its newest, with one line in between telling how many are not shown. Lines are queued
// by addLine and laid out by flush; lines that could never be shown are dropped as they
// come, so a flush lays out at most one screenful of the kept lines.
class BoundedLogView : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit BoundedLogView(int headLines, int maxLines, QWidget* parent = nullptr);
  void addLine(const QString& text);
  void flush();
  void clearLog();

 private:
  void removeTailLines(int count);
  void showLeftOut();
  const int m_head;
  const int m_tailMax;  // newest lines kept after the head and the count line
  QStringList m_pending;
  qint64 m_placed = 0;  // lines shown or left out, before the first pending one
  int m_shownTail = 0;  // lines shown after the head and the count line
  qint64 m_leftOut = 0;
  bool m_marked = false;  // the count line is shown
};
