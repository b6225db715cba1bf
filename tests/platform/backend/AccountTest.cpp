/*
 * Account behaviour of the embedded backend client is tested here through its public calls, with
 * the data folder as the state that outlives a client. Calling Start again stands for a restart of
 * the game: the signed-in state is gone, while accounts and the kept token remain on disk. Call
 * runs a request that answers through a callback and returns its Result, and StartSecond adds a
 * second client to play another device. Some cases also open the SQLite database directly, to look
 * at stored rows or to hold its lock.
 */
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "platform/backend/Crypto.h"
#include "platform/engine/Log.h"
#include "tests/common/BackendFixture.h"
#include "tests/common/FailingFileSystem.h"

namespace BackendTest {
namespace {

using Backend::Result;

// A file that cannot be opened gives an empty string, not an error, so a caller that searches the
// text must first check that it is not empty.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AccountTest : public BackendFixture {};

TEST_F(AccountTest, SignUpSignInAndTokenReloginSurviveARestart) {
  // Created before the first Start, so the check at the end covers the log of the whole run.
  Engine::LogCapture log;
  Start();
  const std::string id = "3f2b8e1c-6a0d-4c59-9a1e-7b4f0d2c9e11";
  ASSERT_TRUE(SignUp(id).IsSuccess());
  const std::string owner = Client().OwnerInDate();
  ASSERT_TRUE(Backend::ParseTime(owner).has_value()) << "the account's row id must parse as a date-time";

  Result info = Client().GetUserInfo();
  ASSERT_TRUE(info.IsSuccess());
  EXPECT_EQ(info.InDate(), owner);
  EXPECT_EQ(info.Json()["row"]["inDate"], owner);
  EXPECT_FALSE(info.Json()["row"].contains("nickname")) << "no nickname yet";
  EXPECT_EQ(info.Json()["row"]["gamerId"].get<std::string>().size(), 32u);

  Result duplicate = SignUp(id);
  EXPECT_EQ(duplicate.StatusCode(), "409");
  EXPECT_EQ(duplicate.ErrorCode(), "DuplicatedParameterException");

  // The kept token is sealed: neither the id (which doubles as the password) nor any token text
  // stands in the data folder in the clear.
  const std::string tokenFile = ReadAll(Options().dataDir / Backend::EmbeddedClient::TOKEN_FILE);
  // An empty text would pass the search for the id without proving anything.
  ASSERT_FALSE(tokenFile.empty());
  EXPECT_EQ(tokenFile.find(id), std::string::npos);

  Start();  // a restart
  // The restarted client has no owner until a sign-in succeeds, so the owner seen after it comes
  // from that sign-in.
  EXPECT_EQ(Client().OwnerInDate(), "");
  ASSERT_TRUE(Call([&](auto cb) { Client().LoginWithToken(cb); }).IsSuccess());
  EXPECT_EQ(Client().OwnerInDate(), owner);

  Start();
  ASSERT_TRUE(Call([&](auto cb) { Client().CustomLogin(id, id, cb); }).IsSuccess());
  EXPECT_EQ(Client().OwnerInDate(), owner);

  Result wrongPassword = Call([&](auto cb) { Client().CustomLogin(id, "not the password", cb); });
  EXPECT_EQ(wrongPassword.StatusCode(), "401");
  // An unknown id gets the same status as a wrong password, and such a refusal does not count as a
  // failed client request.
  Result unknown = Call([&](auto cb) { Client().CustomLogin("no-such-id", "no-such-id", cb); });
  EXPECT_EQ(unknown.StatusCode(), "401");
  EXPECT_FALSE(unknown.IsClientRequestFailError());

  // The password is stored only as a salted hash.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((Options().dataDir / Backend::EmbeddedClient::DATABASE_FILE).c_str(), &raw),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // The query counts rows that break the rule, that is, a hash equal to the plain password or a
  // missing salt, so the expected count is 0.
  sqlite3_prepare_v2(raw, "SELECT COUNT(*) FROM accounts WHERE hash = ? OR salt IS NULL", -1, &st, nullptr);
  // SQLITE_STATIC makes SQLite use the string's memory without copying it, so id must stay
  // unchanged until the statement is finalized.
  sqlite3_bind_blob(st, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 0);
  // The statement goes first: sqlite3_close refuses to close a connection that still has open
  // statements.
  sqlite3_finalize(st);
  sqlite3_close(raw);

  for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find(id), std::string::npos) << line.message;
}

TEST_F(AccountTest, KeptTokenSurvivesBackendFailureAndIsDroppedOnlyWhenRefused) {
  _timeout = std::chrono::seconds{1};
  // The same options serve each restart, so the clients share one data folder and one token key,
  // except where the test changes the key on purpose.
  auto options = Options();
  Start(options);
  ASSERT_TRUE(SignUp("token-owner").IsSuccess());
  const std::string owner = Client().OwnerInDate();
  const auto tokenPath = options.dataDir / Backend::EmbeddedClient::TOKEN_FILE;

  // Another process holds the write lock past the time-out: a 408 time-out, and the token stays.
  Start(options);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((options.dataDir / Backend::EmbeddedClient::DATABASE_FILE).c_str(), &other),
            SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything, and keeps it until the
  // ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Result locked = Call([&](auto cb) { Client().LoginWithToken(cb); });
  EXPECT_EQ(locked.StatusCode(), "408");
  EXPECT_EQ(locked.Message(), "timeout error");
  EXPECT_FALSE(locked.IsClientRequestFailError());
  EXPECT_TRUE(std::filesystem::exists(tokenPath));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same client tries again without a restart, which shows that the time-out harmed neither
  // the client nor the token.
  ASSERT_TRUE(Call([&](auto cb) { Client().LoginWithToken(cb); }).IsSuccess());
  EXPECT_EQ(Client().OwnerInDate(), owner);

  // A token sealed under another key reads as no token at all, and the file is left alone.
  auto otherKey = options;
  otherKey.tokenKey = "another key setting";
  Start(otherKey);
  Result wrongKey = Call([&](auto cb) { Client().LoginWithToken(cb); });
  EXPECT_EQ(wrongKey.StatusCode(), "401");
  // The status is 401 here and in the refused case below, but the file tells them apart: it stays
  // when the token cannot be unsealed and goes when the backend refuses it.
  EXPECT_TRUE(std::filesystem::exists(tokenPath));

  // The backend forgets the session (the account signed in elsewhere, then signed out there):
  // the token is refused and dropped.
  Start(options);
  {
    auto second = StartSecond(options);
    ASSERT_TRUE(
        CallOn(*second, [&](auto cb) { second->CustomLogin("token-owner", "token-owner", cb); }).IsSuccess());
    ASSERT_TRUE(CallOn(*second, [&](auto cb) { second->Logout(cb); }).IsSuccess());
  }
  Result refused = Call([&](auto cb) { Client().LoginWithToken(cb); });
  EXPECT_EQ(refused.StatusCode(), "401");
  EXPECT_TRUE(refused.IsBadAccessTokenError());
  EXPECT_FALSE(std::filesystem::exists(tokenPath));
}

TEST_F(AccountTest, ATokenFileThatCannotBeReadForAMomentIsNotLost) {
  TestCommon::FailingFileSystem files;
  auto options = Options();
  options.fileSystem = &files;
  Start(options);
  ASSERT_TRUE(SignUp("flaky-disk").IsSuccess());
  const std::string owner = Client().OwnerInDate();

  Start(options);
  // The failure is switched on after Start, so it hits the sign-in and not the start. The same
  // client then succeeds once it is reset.
  files.failAt = TestCommon::FailingFileSystem::Step::Read;
  EXPECT_EQ(Call([&](auto cb) { Client().LoginWithToken(cb); }).StatusCode(), "401");
  files.failAt.reset();
  ASSERT_TRUE(Call([&](auto cb) { Client().LoginWithToken(cb); }).IsSuccess());
  EXPECT_EQ(Client().OwnerInDate(), owner);

  // A new session whose token cannot be kept still signs in; the next start asks to sign in again.
  files.failAt = TestCommon::FailingFileSystem::Step::Write;
  // The sign-in itself must not depend on the token file. The price shows after the restart:
  // signing in with the token gives 401, although the earlier sign-up had kept one.
  ASSERT_TRUE(Call([&](auto cb) { Client().CustomLogin("flaky-disk", "flaky-disk", cb); }).IsSuccess());
  files.failAt.reset();
  Start(options);
  EXPECT_EQ(Call([&](auto cb) { Client().LoginWithToken(cb); }).StatusCode(), "401");
}

TEST_F(AccountTest, SigningInOnAnotherDeviceEndsThisSessionWithTheEvent) {
  auto options = Options();
  Start(options);
  ASSERT_TRUE(SignUp("moving-player").IsSuccess());
  int otherDevice = 0;
  // The handler captures the counter by reference. Counting, instead of setting a flag, also
  // catches an event that is raised twice.
  Client().Errors().otherDeviceLogin.Subscribe([&] { ++otherDevice; });

  auto second = StartSecond(options);
  ASSERT_TRUE(CallOn(*second, [&](auto cb) {
                second->CustomLogin("moving-player", "moving-player", cb);
              }).IsSuccess());

  // The first client still believes it is signed in and makes an ordinary request. After the
  // refusal its owner is cleared and the event has come exactly once.
  Result read = Call([&](auto cb) { Client().GetMyData("User", cb); });
  EXPECT_EQ(read.StatusCode(), "401");
  EXPECT_TRUE(read.IsBadAccessTokenError());
  EXPECT_EQ(otherDevice, 1);
  EXPECT_EQ(Client().OwnerInDate(), "");

  // The second device's token was not touched: a restart signs in with it.
  Start(options);
  EXPECT_TRUE(Call([&](auto cb) { Client().LoginWithToken(cb); }).IsSuccess());
}

TEST_F(AccountTest, GuestSignInKeepsItsIdentityOnTheDevice) {
  Start();
  ASSERT_TRUE(Call([&](auto cb) { Client().GuestLogin(cb); }).IsSuccess());
  const std::string owner = Client().OwnerInDate();
  // There is no sign-out before the restart. The equal owner below shows that the second guest
  // sign-in found the first account again and did not create another.
  Start();
  ASSERT_TRUE(Call([&](auto cb) { Client().GuestLogin(cb); }).IsSuccess());
  EXPECT_EQ(Client().OwnerInDate(), owner);
}

TEST_F(AccountTest, FederationSignInThroughTheGamesServiceCode) {
  Start();
  // The map tells the fixture which player a code belongs to. Signing in takes two steps: the code
  // is exchanged for an access token, and the token then signs in.
  _accessCodes["code-1"] = "player-A";
  Result token = Call([&](auto cb) { Client().GetFederationAccessToken("code-1", cb); });
  ASSERT_TRUE(token.IsSuccess());
  const std::string accessToken = token.Json()["access_token"];
  ASSERT_TRUE(Call([&](auto cb) {
                Client().FederationLogin(accessToken, Backend::FederationType::GamesService, cb);
              }).IsSuccess());
  const std::string owner = Client().OwnerInDate();

  // A used code is refused; a new code of the same player reaches the same account.
  EXPECT_EQ(Call([&](auto cb) { Client().GetFederationAccessToken("code-1", cb); }).StatusCode(), "401");
  // A token that no exchange handed out is refused, so the exchange step cannot be skipped.
  EXPECT_EQ(Call([&](auto cb) {
              Client().FederationLogin("made-up", Backend::FederationType::GamesService, cb);
            }).StatusCode(),
            "401");
  _accessCodes["code-2"] = "player-A";
  // After the restart, the equal owner must come from the player behind the code, as neither the
  // code nor the client is the same.
  Start();
  token = Call([&](auto cb) { Client().GetFederationAccessToken("code-2", cb); });
  ASSERT_TRUE(Call([&](auto cb) {
                Client().FederationLogin(token.Json()["access_token"], Backend::FederationType::GamesService,
                                         cb);
              }).IsSuccess());
  EXPECT_EQ(Client().OwnerInDate(), owner);

  // A custom account turns into a federation account; a second one with the same games-service
  // player is refused as a duplicate.
  ASSERT_TRUE(SignUp("custom-one").IsSuccess());
  _accessCodes["code-3"] = "player-B";
  EXPECT_TRUE(Call([&](auto cb) {
                // This call takes the code itself, not an access token obtained from it.
                Client().ChangeCustomToFederation("code-3", Backend::FederationType::GamesService, cb);
              }).IsSuccess());
  // Signing up makes the new account the current one, so the next change applies to custom-two
  // while player-B already belongs to custom-one.
  ASSERT_TRUE(SignUp("custom-two").IsSuccess());
  _accessCodes["code-4"] = "player-B";
  Result duplicate = Call([&](auto cb) {
    Client().ChangeCustomToFederation("code-4", Backend::FederationType::GamesService, cb);
  });
  EXPECT_EQ(duplicate.StatusCode(), "409");
  EXPECT_EQ(duplicate.ErrorCode(), "DuplicatedParameterException");
  EXPECT_NE(duplicate.Message().find("Duplicated federationId"), std::string::npos);
}

TEST_F(AccountTest, NicknameRules) {
  Start();
  ASSERT_TRUE(SignUp("first-holder").IsSuccess());
  // The name is taken by another account before the tested player exists, so the 409 in the last
  // case is a clash between two accounts.
  ASSERT_TRUE(Call([&](auto cb) { Client().CreateNickname("Taken", cb); }).IsSuccess());
  ASSERT_TRUE(SignUp("nickname-player").IsSuccess());

  struct Case {
    std::string nickname;
    std::string status;  // "200" for success
    std::string errorCode;
    // Matched as a substring. An empty text is found in every message, so those cases check just
    // the status and the error code.
    std::string messagePart;
  };
  // The order matters: the 20-character Korean name is the last one accepted, and the checks after
  // the loop expect it to have survived each refusal that follows. It also shows that length is
  // counted in characters, since its 60 bytes pass while 21 ASCII letters fail.
  const Case cases[] = {
      {"Ostrel_12345678", "200", "", "Success"},       // the enter-game nickname, 15 characters
      {"abcdefghijklmnopqrst", "200", "", "Success"},  // 20 characters
      {"가나다라마바사아자차카타파하가나다라마바", "200", "", "Success"},  // 20 characters, 60 bytes
      {"abcdefghijklmnopqrstu", "400", "BadParameterException", "bad nickname is too long"},
      {" leading", "400", "BadParameterException", "bad beginning or end of the nickname must not be blank"},
      {"trailing\u3000", "400", "BadParameterException", "must not be blank"},
      {"", "400", "UndefinedParameterException", ""},
      {"tab\there", "400", "UndefinedParameterException", ""},
      {std::string("bad\xff"
                   "utf8"),
       "400", "UndefinedParameterException", ""},
      // Invisible format characters that let a name pass for another.
      {"evil\u202Egnp.exe", "400", "UndefinedParameterException", ""},
      {"ab\u2066cd\u2069", "400", "UndefinedParameterException", ""},
      {"zero\u200Bwidth", "400", "UndefinedParameterException", ""},
      {"join\u200Der", "400", "UndefinedParameterException", ""},
      {"Taken", "409", "DuplicatedParameterException", "Duplicated nickname"},
  };
  for (const auto& c : cases) {
    Result r = Call([&](auto cb) { Client().UpdateNickname(c.nickname, cb); });
    EXPECT_EQ(r.StatusCode(), c.status) << c.nickname;
    EXPECT_EQ(r.ErrorCode(), c.errorCode) << c.nickname;
    EXPECT_NE(r.Message().find(c.messagePart), std::string::npos) << c.nickname << ": " << r.Message();
    // The duplication check must agree with the update. For an accepted name it runs when the
    // player already holds that name, so a player's own nickname must not count as a duplicate.
    Result check = Call([&](auto cb) { Client().CheckNicknameDuplication(c.nickname, cb); });
    EXPECT_EQ(check.StatusCode(), c.status) << "duplication check of " << c.nickname;
  }
  EXPECT_EQ(Client().NickName(), "가나다라마바사아자차카타파하가나다라마바");
  // After the restart the nickname has to come from stored data, both in the client's own copy and
  // in the user info.
  Start();
  ASSERT_TRUE(Call([&](auto cb) { Client().LoginWithToken(cb); }).IsSuccess());
  EXPECT_EQ(Client().NickName(), "가나다라마바사아자차카타파하가나다라마바");
  EXPECT_EQ(Client().GetUserInfo().Json()["row"]["nickname"], "가나다라마바사아자차카타파하가나다라마바");
}

TEST_F(AccountTest, WithdrawalEndsTheSessionAndTakesEffectAfterItsGracePeriod) {
  Start();
  ASSERT_TRUE(SignUp("leaving").IsSuccess());
  ASSERT_TRUE(Call([&](auto cb) { Client().Withdraw(std::chrono::hours{168}, cb); }).IsSuccess());
  EXPECT_EQ(Client().OwnerInDate(), "");
  // The kept token no longer works once withdrawal is requested, even though the id and password
  // still do during the grace period.
  EXPECT_EQ(Call([&](auto cb) { Client().LoginWithToken(cb); }).StatusCode(), "401");

  // Signing in during the grace period takes the withdrawal back.
  ASSERT_TRUE(Call([&](auto cb) { Client().CustomLogin("leaving", "leaving", cb); }).IsSuccess());
  // 200 hours is past the 168-hour limit. Had the sign-in not cancelled the withdrawal, the
  // account would be gone and the next sign-in would fail.
  _now += std::chrono::hours{200};
  ASSERT_TRUE(Call([&](auto cb) { Client().CustomLogin("leaving", "leaving", cb); }).IsSuccess());

  ASSERT_TRUE(Call([&](auto cb) { Client().Withdraw(std::chrono::hours{168}, cb); }).IsSuccess());
  // The grace period counts from the second request, so 169 hours is one hour past its end. The
  // fixture's clock is moved, so nothing waits.
  _now += std::chrono::hours{169};
  EXPECT_EQ(Call([&](auto cb) { Client().CustomLogin("leaving", "leaving", cb); }).StatusCode(), "401");
  EXPECT_TRUE(SignUp("leaving").IsSuccess()) << "the id is free again";
}

}  // namespace
}  // namespace BackendTest
