#pragma once

#include <QString>

class QApplication;

// Runs the wall screen's board until Escape is pressed twice; the exit code.
int RunWallboard(QApplication& app, const QString& group);
