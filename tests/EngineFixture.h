#pragma once

#include <memory>

#include "BoardFixture.h"
#include "PgTestServer.h"

enum class Engine { File, Server };

// A board test run on each engine: board.QDB, or a fresh database on the test server with
// the program's tables, the board logged in as TESTER's own staff login.
class EngineBoardTest : public BoardTest, public ::testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    if (onServer()) {
      REQUIRE_PG_SERVER();
      server_ = std::make_unique<PgTestDatabase>();
      // The board logs in as the local user, one of the staff; the test sets up as the owner.
      useBoardDatabase(server_->uriAs(QStringLiteral("tester")));
      ownerLocation_ = server_->uri();
    }
  }
  bool onServer() const { return GetParam() == Engine::Server; }
  // A value as the engine gives it back as text: `file` on the shared file, `server` there.
  QString either(const QString& file, const QString& server) const {
    return onServer() ? server : file;
  }
  std::unique_ptr<PgTestDatabase> server_;
};

#define INSTANTIATE_ON_BOTH_ENGINES(Suite)                             \
  INSTANTIATE_TEST_SUITE_P(                                            \
      Engines, Suite, ::testing::Values(Engine::File, Engine::Server), \
      [](const auto& param) { return param.param == Engine::File ? "File" : "Server"; })
