/*
 * Fills a row of currency slots from one source of amounts and runs the energy slot's recharge
 * countdown. The group reads an amount, formats it and hands it to the slot of that type, while
 * taps travel the other way, from slot to group to owner. When the countdown runs out the slot
 * requests a recharge, and a granted one makes the group read energy again, which starts the next
 * countdown if energy is still below the maximum. Initialize comes first, since it hands out the
 * source.
 */
#include "ui/framework/CurrencyGroup.h"

#include <fmt/format.h>

namespace Ostrelvane::UI {

// ---- CurrencyItem

void CurrencyItem::Awake() {
  if (auto* b = _button.Get())
    b->OnClick().Subscribe([this] {
      if (_manager != nullptr) _manager->OnClick(_type);
    });
}

void CurrencyItem::OnDestroy() {
  _updateCoolTimeCoroutine.Stop();
}

void CurrencyItem::Initialize(CurrencyType type, ICurrencyBarSource* source) {
  _type = type;
  _source = source;
}

// The energy amount is read again as a number because value is already display text such as
// "12/30". Stopping the old routine first keeps a slot to one countdown at a time. A new one
// starts only after the source has answered, which is why UpdateCoolTime uses _source without a
// null check.
void CurrencyItem::SetCurrencyValue(const std::string& value, bool showEnergyCoolTime) {
  if (_text) _text->SetText(value);
  if (_type != CurrencyType::Energy || !showEnergyCoolTime) return;
  _updateCoolTimeCoroutine.Stop();
  std::optional<BigInteger> energy =
      _source != nullptr ? _source->GetCurrencyValue(CurrencyType::Energy) : std::nullopt;
  if (energy && *energy < BigInteger(ENERGY_MAX)) {
    _updateCoolTimeCoroutine = Engine::StartRoutine(UpdateCoolTime());
  } else {
    ShowCoolTime(false);
  }
}

void CurrencyItem::ShowCoolTime(bool show) {
  if (_coolTime) _coolTime->GetGameObject().SetActive(show);
}

Engine::Routine CurrencyItem::UpdateCoolTime() {
  // Not owned by the slot: it checks the slot still lives after every wait.
  Engine::Ref<CurrencyItem> self(this);
  self->ShowCoolTime(true);
  // Read once per routine, so a changed start time takes effect only when SetCurrencyValue starts
  // a new countdown.
  const auto start = self->_source->EnergyRechargeStartTime();
  while (self) {
    // Recomputed from server time at each step, so the countdown does not drift.
    auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(self->_source->GetCurrentTime() - start).count();
    int64_t remaining = RECHARGE_SECONDS - elapsed;
    if (remaining < 1) {
      self->ShowCoolTime(false);
      self->SendFreeRecharge();
      co_return;
    }
    // With 1100 seconds elapsed, 100 remain and the label reads 01:40; at 1200 elapsed nothing
    // remains and the request goes out instead.
    int64_t minutes = remaining / 60;
    if (self->_coolTime)
      self->_coolTime->SetText(fmt::format("{:02}:{:02}", minutes, remaining - 60 * minutes));
    auto second = Engine::Wait::Seconds(1);
    co_await second;
  }
}

void CurrencyItem::SendFreeRecharge() {
  // The answer may come after the slot is gone.
  _source->RequestFreeEnergyRecharge([self = Engine::Ref<CurrencyItem>(this)](bool ok) {
    if (ok && self && self->_manager != nullptr) self->_manager->CompleteEnergyRecharge();
  });
}

void CurrencyItem::ShowConsumeEffect(int32_t consumeValue) {
  if (_consumeText) _consumeText->SetText(std::to_string(consumeValue));
  if (_consumeEffect) _consumeEffect->SetActive(true);
}

// ---- CurrencyGroup

void CurrencyGroup::Initialize(ICurrencyBarSource* source, bool showEnergyCoolTime) {
  _source = source;
  _showEnergyCoolTime = showEnergyCoolTime;
  for (auto& item : _group) {
    if (!item) continue;
    // The slot must have its source before UpdateCurrency runs, since that call may start the
    // countdown.
    item->Initialize(item->_type, source);
    item->SetManager(this);
    UpdateCurrency(item->_type);
  }
}

// The first slot of a type wins; for a type without a slot the callers do nothing.
CurrencyItem* CurrencyGroup::Find(CurrencyType type) const {
  for (const auto& item : _group)
    if (item && item->_type == type) return item.Get();
  return nullptr;
}

void CurrencyGroup::UpdateCurrency(CurrencyType type) {
  CurrencyItem* item = Find(type);
  if (item == nullptr) return;
  std::optional<BigInteger> value = _source != nullptr ? _source->GetCurrencyValue(type) : std::nullopt;
  // A currency the data does not hold shows as 0.
  std::string amount = value ? value->ToString() : "0";
  if (type == CurrencyType::Energy)
    item->SetCurrencyValue(fmt::format("{}/{}", amount, CurrencyItem::ENERGY_MAX), _showEnergyCoolTime);
  else
    item->SetCurrencyValue(amount, false);
}

void CurrencyGroup::ShowCurrencyItem(CurrencyType type, bool show) {
  if (CurrencyItem* item = Find(type)) item->GetGameObject().SetActive(show);
}

void CurrencyGroup::ShowConsumeValue(CurrencyType type, int32_t consumeValue) {
  if (CurrencyItem* item = Find(type)) item->ShowConsumeEffect(consumeValue);
}

void CurrencyGroup::OnClick(CurrencyType type) {
  if (_manager != nullptr) _manager->OnClickCurrency(type);
}

void CurrencyGroup::CompleteEnergyRecharge() {
  UpdateCurrency(CurrencyType::Energy);
}

}  // namespace Ostrelvane::UI
