#pragma once
#include "data/DataManager.h"
#include "data/Notice.h"
#include "data/Option.h"
#include "data/Sound.h"
#include "data/Stage.h"

namespace ServicesTest {

// The data owner as the network manager holds it, unbuilt; installed while it lives.
struct DataObjects final : Ostrelvane::Data::DataManager {
  DataObjects() { SetCurrent(this); }
  ~DataObjects() override { SetCurrent(nullptr); }

  Ostrelvane::Data::Option& optionData{option()};
  Ostrelvane::Data::Stage& stageData{stage()};
  Ostrelvane::Data::Notice& noticeData{notice()};
  Ostrelvane::Data::Sound& soundData{sound()};
};

}  // namespace ServicesTest
