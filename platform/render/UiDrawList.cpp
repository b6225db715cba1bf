/*
 * Records UI drawing calls as a flat list of commands for the renderer to replay in order. Each
 * call does nothing unless the list is accepting; otherwise Add appends a command with the shared
 * fields and the caller fills in the rest. Names and text are packed into one string that commands
 * refer to by offset.
 */
#include "platform/render/UiDrawList.h"

namespace Render {

UiDrawList::Command& UiDrawList::Add(Command::Kind kind, const Engine::Rect& r, Engine::Color c) {
  // The reference lasts until the next Add, which may move the vector's storage.
  Command& cmd = _commands.emplace_back();
  cmd.kind = kind;
  cmd.rect = r;
  cmd.color = c;
  return cmd;
}

void UiDrawList::Store(Command& cmd, std::string_view text) {
  // Offsets survive the string's growth where pointers would not. Storing "icon" and then "Play"
  // gives offsets 0 and 4, each with length 4.
  cmd.textOffset = static_cast<uint32_t>(_text.size());
  cmd.textLength = static_cast<uint32_t>(text.size());
  _text.append(text);
}

void UiDrawList::FillRect(const Engine::Rect& r, Engine::Color c) {
  if (_accepting) Add(Command::Kind::FillRect, r, c);
}

void UiDrawList::FillRoundedRect(const Engine::Rect& r, float radius, Engine::Color c) {
  if (_accepting) Add(Command::Kind::FillRoundedRect, r, c).radius = radius;
}

void UiDrawList::Frame(const Engine::Rect& r, float thickness, Engine::Color c, float radius) {
  if (!_accepting) return;
  Command& cmd = Add(Command::Kind::Frame, r, c);
  cmd.thickness = thickness;
  cmd.radius = radius;
}

void UiDrawList::Sprite(std::string_view name, const Engine::Rect& r, Engine::Color tint, FillMethod fill,
                        float fillAmount, bool keepAspect) {
  if (!_accepting) return;
  Command& cmd = Add(Command::Kind::Sprite, r, tint);
  cmd.fill = fill;
  cmd.fillAmount = Engine::Mathf::Clamp01(fillAmount);
  cmd.keepAspect = keepAspect;
  Store(cmd, name);
}

void UiDrawList::Text(std::string_view text, const Engine::Rect& r, int32_t px, Engine::Color c,
                      TextAlign align, bool wrap) {
  if (!_accepting || text.empty()) return;
  Command& cmd = Add(Command::Kind::Text, r, c);
  cmd.px = px;
  cmd.align = align;
  cmd.wrap = wrap;
  Store(cmd, text);
}

void UiDrawList::PushClip(const Engine::Rect& r) {
  // The rectangle is recorded as given; intersecting it with the outer clips is left to whoever
  // replays the list.
  if (_accepting) Add(Command::Kind::PushClip, r, Engine::Color::Clear());
}

void UiDrawList::PopClip() {
  if (_accepting) Add(Command::Kind::PopClip, {}, Engine::Color::Clear());
}

void UiDrawList::Clear() noexcept {
  // Commands and text must go together, since the offsets mean nothing without the string.
  _commands.clear();
  _text.clear();
}

}  // namespace Render
