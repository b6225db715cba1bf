#pragma once
#include "data/IDataManager.h"
#include "data/Notice.h"
#include "data/Option.h"
#include "data/Sound.h"
#include "data/Stage.h"

namespace ServicesTest {

// The data objects as the network manager would own them; installed while it lives.
struct DataObjects final : Ostrelvane::Network::IDataManager {
  DataObjects() { SetCurrent(this); }
  ~DataObjects() override { SetCurrent(nullptr); }
  DataObjects(const DataObjects&) = delete;
  DataObjects& operator=(const DataObjects&) = delete;

  Ostrelvane::Data::Option& option() override { return optionData; }
  Ostrelvane::Data::Stage& stage() override { return stageData; }
  Ostrelvane::Data::Notice& notice() override { return noticeData; }
  Ostrelvane::Data::Sound& sound() override { return soundData; }

  Ostrelvane::Data::Option optionData;
  Ostrelvane::Data::Stage stageData;
  Ostrelvane::Data::Notice noticeData;
  Ostrelvane::Data::Sound soundData;
};

}  // namespace ServicesTest
