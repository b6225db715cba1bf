#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
namespace {
const ITextSource*& Source() noexcept {
  static const ITextSource* source = nullptr;
  return source;
}
}  // namespace

void LocalizedText::SetSource(const ITextSource* source) noexcept {
  Source() = source;
}

std::string LocalizedText::Get(std::string_view id) {
  if (const ITextSource* s = Source()) return s->Get(id);
  return std::string(id);
}

Engine::Event<>& LocalizedText::LanguageChanged() {
  static Engine::Event<> event;
  return event;
}

}  // namespace Ostrelvane::UI
