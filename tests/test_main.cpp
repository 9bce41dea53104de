/*
 * Runs all tests offscreen with a C UTF-8 locale and a private, owner-only runtime directory,
 * after the application object and its resources exist.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Fixture.h"
#include "app/PelloraApplication.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LANG", "C.UTF-8");
  QTemporaryDir runtime;
  // The temporary directory lives until main returns, so it outlasts every test.
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  QFile::setPermissions(runtime.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ::testing::InitGoogleTest(&argc, argv);
  PelloraApplication app(argc, argv);
  Q_INIT_RESOURCE(pellora);
  installWarningTrap();
  return RUN_ALL_TESTS();
}
