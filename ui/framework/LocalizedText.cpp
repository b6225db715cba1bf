#include "ui/framework/LocalizedText.h"

#include "platform/engine/RuntimeService.h"

namespace Ostrelvane::UI {
namespace {
// Each world's texts and listeners; a source given before any world exists serves each world made
// later.
struct Texts {
  Texts() = default;
  explicit Texts(Engine::Runtime&) : source(Engine::RuntimeService<Texts>::Detached().source) {}
  const ITextSource* source = nullptr;
  Engine::Event<> languageChanged;
};
Texts& T() {
  return Engine::RuntimeService<Texts>::GetOrDetached();
}
}  // namespace

void LocalizedText::SetSource(const ITextSource* source) noexcept {
  T().source = source;
}

std::string LocalizedText::Get(std::string_view id) {
  if (const ITextSource* s = T().source) return s->Get(id);
  return std::string(id);
}

Engine::Event<>& LocalizedText::LanguageChanged() {
  return T().languageChanged;
}

}  // namespace Ostrelvane::UI
