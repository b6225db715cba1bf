// The error-case rows of the real pack against the failure replies of the backend.
#include <gtest/gtest.h>

#include <string>

#include "platform/tabledb/Database.h"
#include "tables/ServerErrorCases.h"
#include "tables/ServerInternalErrorCases.h"
#include "tests/common/TempDir.h"

namespace {

using Ostrelvane::BGData::ServerErrorCases;

// The code the player sees for a reply: the first row matching status code, error code and
// message exactly, else the reply's own status code.
std::string CodeFor(const std::string& status, const std::string& error, const std::string& message) {
  ServerErrorCases* row = ServerErrorCases::FindEntity([&](ServerErrorCases& r) {
    return r.statusCode() == status && r.errorCode() == error && r.message() == message;
  });
  return row != nullptr ? row->code() : status;
}

class ServerErrorCasesTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok()) << TestCommon::PackPath();
  }
};

TEST_F(ServerErrorCasesTable, RepliesMatchExactlyOrFallBackToTheStatusCode) {
  struct Case {
    const char* status;
    const char* error;
    const char* message;
    const char* code;
  };
  const Case cases[] = {
      // The replies the backend gives for the failures the gateway tells apart.
      {"0", "ClientRequestFailure", "client request failed, the backend could not be reached", "C01"},
      {"500", "InternalServerError", "server error", "S01"},
      {"503", "ServiceUnavailableException", "server under maintenance", "M01"},
      {"429", "TooManyRequestException", "too many requests", "T01"},
      {"429", "TooManyRequestException", "too many requests, throttled by the client", "T02"},
      {"403", "ForbiddenException", "Forbidden blocked device", "B01"},
      {"403", "ForbiddenException", "Forbidden blocked user", "B02"},
      {"401", "BadUnauthorizedException", "bad accessToken, signed in on another device", "A01"},
      {"401", "BadUnauthorizedException", "bad accessToken", "A02"},
      {"408", "RequestTimeout", "timeout error", "R01"},
      {"400", "BadParameterException", "bad nickname is too long", "N01"},
      {"400", "BadParameterException", "bad beginning or end of the nickname must not be blank", "N02"},
      {"409", "DuplicatedParameterException", "Duplicated nickname", "N04"},
      {"409", "DuplicatedParameterException",
       "Duplicated federationId, the account is linked to another user", "F01"},
      {"404", "NotFoundException", "row not found", "D02"},
      // Near misses: each column compares whole, case-sensitive and untrimmed.
      {"408", "RequestTimeout", "Timeout error", "408"},
      {"408", "RequestTimeout", "timeout error ", "408"},
      {"408", "RequestTimeOut", "timeout error", "408"},
      {"504", "RequestTimeout", "timeout error", "504"},
      {"403", "ForbiddenException", "Forbidden blocked user.", "403"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(CodeFor(c.status, c.error, c.message), c.code);
  }
}

TEST_F(ServerErrorCasesTable, EveryRowHasACodeAndTheInternalCasesAreLoaded) {
  ASSERT_GT(ServerErrorCases::CountEntities(), 0);
  ServerErrorCases::ForEachEntity([](ServerErrorCases& row) {
    EXPECT_FALSE(row.code().empty()) << row.name();
    // A row is found by the first one that matches, so each reply has one row only.
    EXPECT_EQ(CodeFor(row.statusCode(), row.errorCode(), row.message()), row.code()) << row.name();
  });
  using Ostrelvane::BGData::ServerInternalErrorCases;
  auto* notEnough =
      ServerInternalErrorCases::FindEntity([](ServerInternalErrorCases& r) { return r.code() == "1003"; });
  ASSERT_NE(notEnough, nullptr);
  EXPECT_EQ(notEnough->name(), "not_enough_currency");
}

}  // namespace
