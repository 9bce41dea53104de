#include "app/WallboardCommand.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>

#include "core/data/DbLocation.h"
#include "core/platform/AppError.h"
#include "core/wall/WallFeed.h"
#include "gui/seams/Failures.h"
#include "gui/wall/WallBoard.h"

int RunWallboard(QApplication& app, const QString& group) {
  WallFeed feed(&GetDBPath, group);
  WallBoard wall(feed);
  // Nobody is there to close a box: whatever fails is shown on the screen, and nothing is
  // written to the database's error log.
  Failures::setSink([&feed](const QString&, const AppError& e) { feed.showFault(e.message()); },
                    &feed);
  const auto unhook = qScopeGuard([&feed] { Failures::removeSink(&feed); });
  QObject::connect(&wall, &WallBoard::exitConfirmed, &app, &QCoreApplication::quit);
  // Without a window manager full screen means nothing: the screen's size is asked for too.
  wall.setGeometry(wall.screen()->geometry());
  wall.showFullScreen();
  wall.activateWindow();
  feed.readNow();
  return app.exec();
}
