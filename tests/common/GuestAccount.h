#pragma once
// A returning player's account made before the game starts: a guest signed in with its nickname
// through a client of its own on the game's backend folder, and its rows written.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "network/server/BackendServer.h"
#include "platform/backend/EmbeddedClient.h"
#include "tests/common/ClientCall.h"

namespace TestCommon {

inline void WriteGuestAccount(const std::filesystem::path& backendDir, const std::filesystem::path& seedDir,
                              const std::string& tokenKey, std::function<Backend::TimePoint()> clock,
                              const std::string& nickname,
                              const std::map<std::string, Backend::Param>& rows) {
  namespace Gateway = Ostrelvane::Network::BackendServer;
  Backend::EmbeddedOptions options;
  options.dataDir = backendDir;
  options.seedDir = seedDir;
  options.tokenKey = tokenKey;
  options.clock = std::move(clock);
  int64_t frame = 0;
  options.frameCounter = [&frame] { return frame; };
  const auto info = Gateway::BackendServerSettings::Load()->GetServerInfo(Gateway::ServerType::Server1);
  ASSERT_TRUE(info.has_value());
  Backend::Settings settings;
  settings.appId = info->clientAppId;
  settings.signatureKey = info->signatureKey;
  Backend::EmbeddedClient own(options);
  auto call = [&](const std::function<void(Backend::Client::Callback)>& fn) {
    return CallAndPoll(own, frame, fn);
  };
  ASSERT_TRUE(call([&](auto cb) { own.Initialize(settings, cb); }).IsSuccess());
  ASSERT_TRUE(call([&](auto cb) { own.GuestLogin(cb); }).IsSuccess());
  // An account that agreed to the terms at its first start has its nickname.
  ASSERT_TRUE(call([&](auto cb) { own.CreateNickname(nickname, cb); }).IsSuccess());
  for (const auto& [table, param] : rows)
    ASSERT_TRUE(call([&, t = table, p = param](auto cb) { own.Insert(t, p, cb); }).IsSuccess()) << table;
}

}  // namespace TestCommon
