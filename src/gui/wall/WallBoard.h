#pragma once

#include <QDateTime>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "gui/wall/WallLayout.h"

class ImageList;
class WallFeed;

// The board for a wall screen: read-only, large type, no pointer and no box ever. It
// paints the feed's model, pages by itself when the lines do not fit, shows a failure on
// the screen while the feed tries again, and leaves on Escape pressed twice.
class WallBoard : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPageSecs = 8;
  static constexpr int kAskSecs = 5;

  explicit WallBoard(WallFeed& feed, QWidget* parent = nullptr);
  ~WallBoard() override;

  // Once a second: the clock, the feed's timed read, the paging and the exit question.
  void tick();
  void showNextPage();

  int page() const { return m_page; }  // from 0
  int pageCount() const;
  WallLayout currentLayout() const;
  bool isAskingToExit() const { return m_askedAt.isValid(); }

  // What the screen says, as painted.
  QString clockText() const;
  QString freshnessText() const;  // "Updated 10:15" or "Out of date since 10:15"
  QString pageText() const;       // "page 2 of 3", empty on one page
  QString faultText() const;      // empty while the board reads well
  QString exitQuestion() const;   // empty unless Escape was pressed once

 signals:
  // Escape was pressed twice: the program ends.
  void exitConfirmed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void linesChanged();
  const ImageList& icons(int size);

  WallFeed& m_feed;
  QTimer m_timer;
  int m_page = 0;
  QDateTime m_pageShownAt;
  QDateTime m_askedAt;
  QString m_clockShown;  // the clock's text at the last tick
  std::unique_ptr<ImageList> m_icons;
};
