#include "gui/dialogs/BoundedLogView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <climits>

BoundedLogView::BoundedLogView(int headLines, int maxLines, QWidget* parent)
    : QPlainTextEdit(parent), m_head(headLines), m_tailMax(maxLines - headLines - 1) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setUndoRedoEnabled(false);  // an undo record of every line would keep them all
}

void BoundedLogView::clearLog() {
  clear();
  m_pending.clear();
  m_placed = 0;
  m_shownTail = 0;
  m_leftOut = 0;
  m_marked = false;
}

void BoundedLogView::addLine(const QString& text) {
  m_pending << text;
  if (m_placed < m_head) {
    if (m_pending.size() >= m_head + m_tailMax) flush();
  } else if (m_pending.size() > m_tailMax + 1) {
    m_pending.removeFirst();  // older than every line that will be shown
    ++m_placed;
    ++m_leftOut;
  }
}

void BoundedLogView::flush() {
  if (m_pending.isEmpty()) return;
  if (m_placed < m_head) {
    // The head fills first; nothing follows it yet.
    const qsizetype n = std::min<qsizetype>(m_head - m_placed, m_pending.size());
    appendPlainText(m_pending.first(n).join(QLatin1Char('\n')));
    m_pending.remove(0, n);
    m_placed += n;
    if (m_pending.isEmpty()) return;
  }
  // Up to the limit every line is shown; past it, one line gives way to the count.
  const qsizetype tail = m_shownTail + m_pending.size();
  const qsizetype drop = m_leftOut == 0 && tail <= m_tailMax + 1 ? 0 : tail - m_tailMax;
  if (drop > 0) {
    const int fromView = static_cast<int>(std::min<qsizetype>(drop, m_shownTail));
    removeTailLines(fromView);
    m_pending.remove(0, drop - fromView);
    m_leftOut += drop;
  }
  showLeftOut();
  appendPlainText(m_pending.join(QLatin1Char('\n')));
  m_placed += m_pending.size();
  m_shownTail += static_cast<int>(m_pending.size());
  m_pending.clear();
}

void BoundedLogView::removeTailLines(int count) {
  if (count <= 0) return;
  QTextDocument* doc = document();
  const int first = m_head + (m_marked ? 1 : 0);
  QTextCursor cut(doc->findBlockByNumber(first));
  if (first + count < doc->blockCount()) {
    cut.setPosition(doc->findBlockByNumber(first + count).position(), QTextCursor::KeepAnchor);
  } else {
    // The whole tail, with the break before it.
    cut.setPosition(doc->findBlockByNumber(first - 1).position() +
                        doc->findBlockByNumber(first - 1).length() - 1,
                    QTextCursor::MoveAnchor);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  }
  cut.removeSelectedText();
  m_shownTail -= count;
}

void BoundedLogView::showLeftOut() {
  if (m_leftOut == 0) return;
  // tr counts in int: a longer log takes the plural form of the largest int, with its own count.
  const int n = static_cast<int>(std::min<qint64>(m_leftOut, INT_MAX));
  QString text = tr("... %n lines of the log are not shown ...", nullptr, n);
  if (n != m_leftOut) text.replace(QString::number(n), QString::number(m_leftOut));
  QTextDocument* doc = document();
  if (m_marked) {
    QTextCursor line(doc->findBlockByNumber(m_head));
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.insertText(text);
  } else if (m_shownTail > 0) {
    QTextCursor line(doc->findBlockByNumber(m_head));
    line.insertText(text);
    line.insertBlock();
  } else {
    appendPlainText(text);
  }
  m_marked = true;
}
