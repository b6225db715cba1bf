/*
 * Runs the operator tool as a separate process against a store that the fixture's client may have
 * open at the same time. Commands go through a shell, and the tests judge them by exit code and
 * printed text, then confirm many changes by asking the client. The store lies in the backend
 * folder inside a game data folder, and the tool may be pointed at either one. Refused commands
 * must leave the store as it was, and login ids must stay out of the output.
 */
#include <sys/wait.h>

#include <cstdio>

#include "tests/common/BackendFixture.h"

namespace BackendTest {
namespace {

using Backend::Result;

// An exitCode of -1 means that the tool could not be started or did not exit normally.
struct ToolRun {
  int exitCode;
  std::string output;
};

// Runs the operator tool on a game's data folder, whose backend/ folder the fixture's store is;
// arguments are single-quoted for the shell.
class ToolTest : public BackendFixture {
 protected:
  // A sibling of the fixture's usual data folder, so the layout is game/backend with the store
  // inside. Clients that share a store with the tool must start with StoreOptions, not Options.
  std::filesystem::path GameData() { return Options().dataDir.parent_path() / "game"; }
  Backend::EmbeddedOptions StoreOptions() {
    auto o = Options();
    o.dataDir = GameData() / "backend";
    return o;
  }
  ToolRun Tool(const std::vector<std::string>& args) { return ToolOn(GameData(), args); }
  ToolRun ToolOn(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    // The quotes keep the shell from interpreting spaces or the parentheses in an argument such as
    // javascript:alert(1).
    std::string command = std::string("'") + OSTR_BACKEND_TOOL + "' --data-dir '" + folder.string() + "'";
    for (const auto& a : args) command += " '" + a + "'";
    // The pipe carries standard output alone, so error output is joined to it and the tests can
    // search for messages wherever they were printed.
    command += " 2>&1";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // The output is read to its end first, so the tool cannot be stuck on a full pipe while this
    // waits for it. The result is a wait status, not the exit code: on Linux, exit code 2 arrives
    // as 512 and has to be unpacked.
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
};

TEST_F(ToolTest, SeedsInspectsAndChangesTheStoreWithoutPrintingSecrets) {
  ToolRun seeded = Tool({"seed", "--from", (TestCommon::AssetsDir() / "backend").string()});
  ASSERT_EQ(seeded.exitCode, 0) << seeded.output;
  // Seeding a store that already exists is refused with exit code 2, while the other refusals in
  // this test give 1.
  EXPECT_EQ(Tool({"seed", "--from", (TestCommon::AssetsDir() / "backend").string()}).exitCode, 2);

  // The client stays open for the rest of the test, so later checks also show that it sees the
  // tool's changes without a restart.
  Start(StoreOptions());
  const std::string secret = "operator-visible-id-and-password";
  ASSERT_TRUE(SignUp(secret).IsSuccess());
  const std::string owner = Client().OwnerInDate();
  ASSERT_TRUE(
      Call([&](auto cb) { Client().Insert("User", Backend::Param().Set("level", 3), cb); }).IsSuccess());

  ToolRun accounts = Tool({"accounts"});
  ASSERT_EQ(accounts.exitCode, 0) << accounts.output;
  EXPECT_NE(accounts.output.find(owner), std::string::npos);
  EXPECT_NE(accounts.output.find("custom"), std::string::npos);
  EXPECT_EQ(accounts.output.find(secret), std::string::npos) << "the login id doubles as a password";
  ToolRun rows = Tool({"rows", "--account", owner});
  ASSERT_EQ(rows.exitCode, 0);
  EXPECT_NE(rows.output.find("User {"), std::string::npos) << rows.output;
  EXPECT_NE(rows.output.find("\"level\":3"), std::string::npos) << rows.output;
  ASSERT_EQ(Tool({"set-column", "--account", owner, "--table", "User", "--column", "level", "--value", "7"})
                .exitCode,
            0);
  EXPECT_NE(Tool({"rows", "--account", owner}).output.find("\"level\":7"), std::string::npos);
  // The refused changes carry 9 while the row holds 7, so a write that went through by mistake
  // would show in the rows printed afterwards.
  EXPECT_EQ(
      Tool({"set-column", "--account", "nobody", "--table", "User", "--column", "level", "--value", "9"})
          .exitCode,
      1);
  EXPECT_EQ(
      Tool({"set-column", "--account", owner, "--table", "NoSuchTable", "--column", "level", "--value", "9"})
          .exitCode,
      1);
  EXPECT_NE(Tool({"rows", "--account", owner}).output.find("\"level\":7"), std::string::npos)
      << "a refused change leaves the row";

  // The number after the colon is the count, which the client then reports as itemCount 5.
  ToolRun post = Tool({"add-post", "--title", "From the tool", "--item", "100:5", "--expires-days", "2"});
  ASSERT_EQ(post.exitCode, 0) << post.output;
  Result list = Call([&](auto cb) { Client().GetPostList(Backend::PostType::Admin, 100, cb); });
  EXPECT_EQ(list.Json()["postList"][0]["title"], "From the tool");
  EXPECT_EQ(list.Json()["postList"][0]["items"][0]["itemCount"], 5);
  EXPECT_EQ(Tool({"add-post", "--title", "x", "--item", "100"}).exitCode, 1);
  // Covers a negative and a zero count, a negative number before the colon, and 4294967297, which
  // would turn into an acceptable 1 if cut to 32 bits.
  for (const char* item : {"100:-5", "100:0", "-1:5", "100:4294967297"}) {
    EXPECT_EQ(Tool({"add-post", "--title", "refused", "--item", item}).exitCode, 1) << item;
  }
  Result after = Call([&](auto cb) { Client().GetPostList(Backend::PostType::Admin, 100, cb); });
  EXPECT_EQ(after.Json()["postList"][0]["title"], "From the tool") << "no refused post was added";

  // The lower-case argument is accepted and the client reports it as "Maintenance"; a word that is
  // not a known status is refused below.
  EXPECT_EQ(Tool({"set-status", "maintenance"}).exitCode, 0);
  EXPECT_EQ(Call([&](auto cb) { Client().GetServerStatus(cb); }).Json()["serverStatus"], "Maintenance");
  EXPECT_EQ(Tool({"set-status", "Closed"}).exitCode, 1);
  EXPECT_EQ(Tool({"set-version", "2.0.1", "--type", "2"}).exitCode, 0);
  EXPECT_EQ(Client().GetLatestVersion().Json()["version"], "2.0.1");
  EXPECT_EQ(Tool({"set-temp-notice", "--use", "--contents", "Back at noon"}).exitCode, 0);
  EXPECT_NE(Tool({"show"}).output.find("Back at noon"), std::string::npos);
  // The scheme of the link decides: javascript is refused, while the https link in the next call
  // is taken.
  EXPECT_EQ(Tool({"add-notice", "--title", "t", "--link-url", "javascript:alert(1)"}).exitCode, 1);
  EXPECT_EQ(Tool({"add-notice", "--title", "Linked", "--link-url", "https://ostrelvane.example/a"}).exitCode,
            0);
}

TEST_F(ToolTest, AFolderWithoutAStoreIsAnError) {
  ToolRun run = Tool({"accounts"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("no backend store in"), std::string::npos) << run.output;
  // Opening a database can create it, so this checks that a mere listing left no empty store in
  // either place the tool might look.
  EXPECT_FALSE(std::filesystem::exists(StoreOptions().dataDir / Backend::EmbeddedClient::DATABASE_FILE));
  EXPECT_FALSE(std::filesystem::exists(GameData() / Backend::EmbeddedClient::DATABASE_FILE));
}

// The game's data folder is what the tool is given; the store's own folder, named directly, is
// read the same.
TEST_F(ToolTest, TheStoreIsFoundFromTheGamesDataFolderOrItsOwnFolder) {
  Start(StoreOptions());
  ASSERT_TRUE(SignUp("tool-reader").IsSuccess());
  const std::string owner = Client().OwnerInDate();
  // Both spellings must reach the same database, which is shown by finding the same owner in each
  // listing.
  for (const auto& folder : {GameData(), StoreOptions().dataDir}) {
    SCOPED_TRACE(folder.string());
    ToolRun accounts = ToolOn(folder, {"accounts"});
    EXPECT_EQ(accounts.exitCode, 0) << accounts.output;
    EXPECT_NE(accounts.output.find(owner), std::string::npos) << accounts.output;
  }
  // A wrong guess about which folder was given would leave a stray database here or a second
  // backend folder below the first.
  EXPECT_FALSE(std::filesystem::exists(GameData() / Backend::EmbeddedClient::DATABASE_FILE));
  EXPECT_FALSE(std::filesystem::exists(StoreOptions().dataDir / "backend"))
      << "no store made inside the store";
}

}  // namespace
}  // namespace BackendTest
