/*
 * Plays a script by pushing raw input events into the engine and reading the widgets back. Load
 * turns the JSON into checked steps; BeforeFrame then works as a state machine in which _next
 * picks the step, _phase its stage and _framesInStep its age. In each call the error retry and the
 * standing answers come first, and the steps run on until one needs another frame. A press and its
 * release go out in different calls, so the release waits in _pending for a step and in
 * _answerRelease for an answer or a retry.
 */
#include "app/ScenarioRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/FileSystem.h"
#include "platform/base/OpenFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "ui/framework/Registration.h"

namespace Ostrelvane::App {

using nlohmann::json;

namespace {

// An object that is inactive or being destroyed counts as absent, so callers get null for it just
// as for an unknown path.
Engine::GameObject* FindActive(const std::string& path) {
  auto* runtime = Engine::Runtime::Current();
  Engine::GameObject* go = runtime != nullptr ? runtime->Find(path) : nullptr;
  return go != nullptr && go->ActiveInHierarchy() && !go->IsDestroying() ? go : nullptr;
}

// Parents are put in front while climbing, so a Button under Panel under Canvas gives
// "Canvas/Panel/Button".
std::string PathOf(const Engine::GameObject& go) {
  std::string path = go.Name();
  for (const Engine::Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent())
    path.insert(0, t->GetGameObject().Name() + "/");
  return path;
}

// No value means the widget has no text component, which is different from a text that is empty.
std::optional<std::string> TextOf(Engine::GameObject& go) {
  if (auto* text = go.GetComponent<Gui::Text>()) return text->GetText();
  if (auto* input = go.GetComponent<Gui::InputField>()) return input->GetText();
  return std::nullopt;
}

// The whole number the widget's text shows; why not when it shows none.
std::optional<std::string> NumberAt(const std::string& path, int64_t& value) {
  Engine::GameObject* go = FindActive(path);
  if (go == nullptr) return "it is not shown";
  auto text = TextOf(*go);
  if (!text) return "it has no text";
  const char* end = text->data() + text->size();
  // from_chars skips no spaces, takes no plus sign and stops at the first character that does not
  // fit, so rest must reach the end. "42" and "-5" pass, while "1,200" stops at the comma.
  const auto [rest, error] = std::from_chars(text->data(), end, value);
  if (text->empty() || error != std::errc() || rest != end)
    return fmt::format("its text \"{}\" is not a whole number", *text);
  return std::nullopt;
}

// Goes depth first, a parent before its children. An inactive object ends its whole branch, as
// nothing below it can be active in the hierarchy.
void CollectWidgets(Engine::GameObject& go, json& out) {
  if (!go.ActiveInHierarchy() || go.IsDestroying()) return;
  const char* kind = nullptr;
  Gui::Selectable* selectable = nullptr;
  // One object gives at most one entry. Text is tried last, so an object with both a Button and a
  // Text is listed as a Button; a plain Text leaves selectable null and is reported as not
  // interactable.
  if (auto* b = go.GetComponent<Gui::Button>())
    kind = "Button", selectable = b;
  else if (auto* t = go.GetComponent<Gui::Toggle>())
    kind = "Toggle", selectable = t;
  else if (auto* s = go.GetComponent<Gui::Slider>())
    kind = "Slider", selectable = s;
  else if (auto* i = go.GetComponent<Gui::InputField>())
    kind = "InputField", selectable = i;
  else if (auto* d = go.GetComponent<Gui::Dropdown>())
    kind = "Dropdown", selectable = d;
  else if (go.GetComponent<Gui::Text>() != nullptr)
    kind = "Text";
  if (kind != nullptr) {
    json w = {{"path", PathOf(go)}, {"kind", kind}};
    if (auto text = TextOf(go)) w["text"] = *text;
    if (auto* toggle = go.GetComponent<Gui::Toggle>()) w["isOn"] = toggle->IsOn();
    w["interactable"] = selectable != nullptr && selectable->IsInteractable();
    out.push_back(std::move(w));
  }
  for (const Engine::Transform* t : go.GetTransform().Children()) CollectWidgets(t->GetGameObject(), out);
}

// Asks only the widget's own state. A widget lying under a popup can pass, and the press then
// lands on whatever covers it.
bool Pressable(Engine::GameObject& go) {
  auto* selectable = go.GetComponent<Gui::Selectable>();
  return selectable != nullptr && selectable->IsInteractable();
}

// A real pointer press on the widget's centre, so a cover stops it as it would stop a player;
// the release to push a frame later.
Engine::RawInputEvent PressOn(Engine::GameObject& go) {
  Engine::RawInputEvent e;
  e.kind = Engine::RawInputEvent::Kind::PointerDown;
  e.position = Gui::UiSystem::ScreenCenterOf(go);
  Engine::RawInput::Get().Push(e);
  // The release reuses the position of the press, so it lifts at the same point even if the widget
  // moves in between.
  e.kind = Engine::RawInputEvent::Kind::PointerUp;
  return e;
}

// Used for step names in messages: a step of 100 bytes becomes its first 80 and three dots.
std::string Describe(const json& step) {
  std::string text = step.dump();
  constexpr size_t LIMIT = 80;
  if (text.size() > LIMIT) text = text.substr(0, LIMIT) + "...";
  return text;
}

}  // namespace

json ScenarioRunner::Dump() {
  json out;
  out["scene"] = Engine::SceneManager::GetActiveScene().Name();
  out["panels"] = UI::OpenPanels();
  json widgets = json::array();
  for (Gui::Canvas* canvas : Gui::Canvas::InDrawOrder()) CollectWidgets(canvas->GetGameObject(), widgets);
  out["widgets"] = std::move(widgets);
  return out;
}

// Load runs this on each condition so that Unmet can read the members without checking their types
// again. A new kind of condition needs a branch in both.
std::optional<std::string> ScenarioRunner::CheckCondition(const json& c) {
  if (!c.is_object()) return "a condition is an object";
  const bool scene = c.contains("scene"), visible = c.contains("visible"), hidden = c.contains("hidden"),
             text = c.contains("text"), number = c.contains("number");
  // The flags add up as 0 or 1, so a condition with both "visible" and "text" sums to 2 and is
  // refused, as is one with neither.
  if (scene + visible + hidden + text + number != 1)
    return "a condition names one of scene, visible, hidden, text or number";
  if (scene && !c["scene"].is_string()) return "scene takes a name";
  if (visible && !c["visible"].is_string()) return "visible takes a path";
  if (hidden && !c["hidden"].is_string()) return "hidden takes a path";
  if (text && (!c["text"].is_string() || !c.contains("equals") || !c["equals"].is_string()))
    return "text takes a path and equals a text";
  if (number) {
    auto whole = [&](const char* key) { return c.contains(key) && c[key].is_number_integer(); };
    // Comparing the two flags refuses both and neither at once: "equals" 5 passes, "from" 1 with
    // "to" 3 passes, and all three together fail. A "from" without a "to" does not make a range.
    const bool exact = whole("equals"), range = whole("from") && whole("to");
    if (!c["number"].is_string() || exact == range ||
        (range && c["from"].get<int64_t>() > c["to"].get<int64_t>()))
      return "number takes a path and equals a whole number, or from and to bounds";
    if (c.contains("after") && !c["after"].is_string()) return "after takes a remembered name";
  }
  return std::nullopt;
}

std::optional<std::string> ScenarioRunner::Unmet(const json& c) const {
  if (c.contains("scene")) {
    const std::string& now = Engine::SceneManager::GetActiveScene().Name();
    if (now == c["scene"].get_ref<const std::string&>()) return std::nullopt;
    return fmt::format("the scene is {}", now);
  }
  if (c.contains("visible")) {
    if (FindActive(c["visible"].get<std::string>()) != nullptr) return std::nullopt;
    return "it is not shown";
  }
  if (c.contains("hidden")) {
    if (FindActive(c["hidden"].get<std::string>()) == nullptr) return std::nullopt;
    return "it is shown";
  }
  if (c.contains("number")) {
    int64_t base = 0;
    if (c.contains("after")) {
      auto kept = _remembered.find(c["after"].get<std::string>());
      // A name not kept yet is an unmet condition like the others: an expect fails on it at once,
      // an until goes on trying up to its timeout.
      if (kept == _remembered.end()) return fmt::format("nothing is remembered as {}", c["after"].dump());
      base = kept->second;
    }
    int64_t shown = 0;
    if (auto why = NumberAt(c["number"].get<std::string>(), shown)) return why;
    // Without "after" the base is 0 and added is the shown number itself. With 120 remembered and
    // 150 shown, added is 30, which meets "equals" 30 or "from" 20 "to" 30.
    const int64_t added = shown - base;
    const bool holds = c.contains("equals")
                           ? added == c["equals"].get<int64_t>()
                           : added >= c["from"].get<int64_t>() && added <= c["to"].get<int64_t>();
    if (holds) return std::nullopt;
    if (c.contains("after")) return fmt::format("it shows {}, {} after {}", shown, added, base);
    return fmt::format("it shows {}", shown);
  }
  // Text is the one kind left here, since CheckCondition let exactly one of the five through.
  Engine::GameObject* go = FindActive(c["text"].get<std::string>());
  if (go == nullptr) return "it is not shown";
  auto text = TextOf(*go);
  if (!text) return "it has no text";
  if (*text == c["equals"].get_ref<const std::string&>()) return std::nullopt;
  return fmt::format("its text is \"{}\"", *text);
}

// A file that cannot be read does not reach Load, so a script loaded earlier stays in place.
std::optional<std::string> ScenarioRunner::LoadFile(const std::filesystem::path& file) {
  std::string text;
  if (auto bad = Base::ReadWholeFile(file, Base::MAX_TEXT_FILE_BYTES, text))
    return fmt::format("cannot read {}", Base::Describe(file, bad));
  return Load(text);
}

std::optional<std::string> ScenarioRunner::Load(const std::string& text) {
  // The old steps go first and the new ones are moved in after the last check, so a refused script
  // leaves an empty list. BeforeFrame answers an empty list with 0, so the result of Load has to
  // be checked before playing.
  _steps.clear();
  _next = 0;
  _answers.clear();
  _nextAnswer = 0;
  _remembered.clear();
  _answerRelease.reset();
  _lastTap.reset();
  _mayGoBack = false;
  _retries = 0;
  _retrying = false;
  _closing.clear();
  std::vector<Step> steps;
  // The false turns parse exceptions off; malformed text comes back as a discarded value instead.
  json script = json::parse(text, nullptr, false);
  if (script.is_discarded()) return "the script is not JSON";
  if (!script.is_array()) return "the script is a list of steps";
  // Turns seconds into the nearest number of frames: 0.5 gives 30 and 0.01 gives 1. The limit of
  // 86400 gives 5184000, which fits an int32_t with ease.
  auto seconds = [](const json& v) -> std::optional<int32_t> {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 86400)
      return std::nullopt;
    return static_cast<int32_t>(std::lround(v.get<double>() * FRAMES_PER_SECOND));
  };
  for (size_t i = 0; i < script.size(); ++i) {
    const json& s = script[i];
    Step step{};
    step.name = fmt::format("step {} ({})", i + 1, Describe(s));
    auto bad = [&](const std::string& why) { return fmt::format("{}: {}", step.name, why); };
    if (!s.is_object()) return bad("a step is an object");
    if (s.contains("wait")) {
      auto frames = seconds(s["wait"]);
      if (!frames) return bad("wait takes seconds");
      step.kind = Kind::Wait;
      step.frames = *frames;
    } else if (s.contains("until") || s.contains("expect")) {
      // A step that holds both keys is read as an until.
      const bool until = s.contains("until");
      step.kind = until ? Kind::Until : Kind::Expect;
      step.condition = until ? s["until"] : s["expect"];
      if (auto why = CheckCondition(step.condition)) return bad(*why);
      auto frames = seconds(s.value("timeout", json(DEFAULT_TIMEOUT)));
      if (!frames) return bad("timeout takes seconds");
      step.frames = *frames;
    } else if (s.contains("remember")) {
      if (!s["remember"].is_string() || s["remember"].get_ref<const std::string&>().empty() ||
          !s.contains("as") || !s["as"].is_string() || s["as"].get_ref<const std::string&>().empty())
        return bad("remember takes a path and a name as");
      step.kind = Kind::Remember;
      step.argument = s["remember"].get<std::string>();
      step.as = s["as"].get<std::string>();
    } else {
      // The order matters when a step has several of these keys, as the search stops at the first
      // one found: a step with "tap" and "drag" is a tap.
      static const std::pair<const char*, Kind> TEXT_STEPS[] = {
          {"tap", Kind::Tap},       {"key", Kind::Key},
          {"dump", Kind::Dump},     {"screenshot", Kind::Screenshot},
          {"answer", Kind::Answer}, {"drag", Kind::Drag},
          {"type", Kind::Type}};
      bool found = false;
      for (const auto& [key, kind] : TEXT_STEPS) {
        if (!s.contains(key)) continue;
        if (!s[key].is_string() || s[key].get_ref<const std::string&>().empty())
          return bad(fmt::format("{} takes a text", key));
        step.kind = kind;
        step.argument = s[key].get<std::string>();
        found = true;
        break;
      }
      if (!found) return bad("unknown step");
      if (step.kind == Kind::Drag) {
        const json by = s.value("by", json());
        constexpr double MAX_PIXELS = 10000;
        auto pixels = [&](size_t i) {
          return by[i].is_number() && std::abs(by[i].get<double>()) <= MAX_PIXELS;  // NaN fails too
        };
        // The type and size are tested first because pixels indexes both elements, which must
        // exist on a const json.
        if (!by.is_array() || by.size() != 2 || !pixels(0) || !pixels(1))
          return bad("a drag moves by [x, y] pixels");
        // A script's [30, 40], right and up, is stored as {30, -40}.
        step.by = {by[0].get<float>(), -by[1].get<float>()};  // the screen's y runs down
        const json pointer = s.value("pointer", json(0));
        if (!pointer.is_number_integer() || pointer.get<int64_t>() < 0 || pointer.get<int64_t>() > 9)
          return bad("pointer takes a finger 0 to 9");
        step.pointer = static_cast<int32_t>(pointer.get<int64_t>());
        if (s.contains("shot")) {
          if (!s["shot"].is_string() || s["shot"].get_ref<const std::string&>().empty())
            return bad("shot takes a file");
          step.shot = s["shot"].get<std::string>();
        }
      } else if (s.contains("shot")) {
        return bad("only a drag takes a shot");
      }
      if (s.contains("hold")) {
        auto frames = seconds(s["hold"]);
        if (step.kind != Kind::Key && step.kind != Kind::Drag) return bad("only a key or a drag is held");
        if (!frames) return bad("hold takes seconds");
        step.frames = *frames;
      }
    }
    steps.push_back(std::move(step));
  }
  _steps = std::move(steps);
  return std::nullopt;
}

// An absolute file, or one asked for while no output folder is set, is used as it stands.
std::filesystem::path ScenarioRunner::Output(const std::string& file) const {
  std::filesystem::path path(file);
  return path.is_absolute() || _outputDir.empty() ? path : _outputDir / path;
}

bool ScenarioRunner::AskShot(const std::string& file) {
  if (!_screenshot) return false;
  // Cleared before the request, so an answer that arrives during the call itself still counts. The
  // callback holds this, so the runner must outlive a request that is still open.
  _shotDone = false;
  _screenshot(Output(file).string(), [this](bool ok, std::string why) {
    _shotDone = true;
    _shotOk = ok;
    _shotWhy = std::move(why);
  });
  return true;
}

// Reads the step at _next for its name, so it may be called only while a step is current. The exit
// code is returned so that BeforeFrame can pass it straight on.
std::optional<int32_t> ScenarioRunner::Fail(const std::string& why) {
  _failure = fmt::format("{} failed: {}", _steps[_next].name, why);
  return EXIT_FAILED;
}

bool ScenarioRunner::AnswerStanding() {
  // Sends the release of the press made in the call before, whether an answer or RetryAfterError
  // made it. Returning true keeps a step from pressing in this same frame.
  if (_answerRelease) {
    Engine::RawInput::Get().Push(*_answerRelease);
    _answerRelease.reset();
    return true;
  }
  // One press at a time: not while a tap step waits for its release.
  if (_next < _steps.size() && _steps[_next].kind == Kind::Tap && _phase == 1) return false;
  // The finger is down in phases 1, 2 and 4; phase 3 comes after its release.
  if (_next < _steps.size() && _steps[_next].kind == Kind::Drag &&
      (_phase == 1 || _phase == 2 || _phase == 4))
    return false;
  // Taken in turn from the one after the last tapped: a covered choice that stays pressable
  // (its tap lands on the popup above it) must not keep the one above from being answered.
  for (size_t k = 0; k < _answers.size(); ++k) {
    // With three answers and _nextAnswer at 2, the order is 2, 0, 1. The remainder also wraps a
    // _nextAnswer that has reached the size.
    const size_t i = (_nextAnswer + k) % _answers.size();
    Engine::GameObject* go = FindActive(_answers[i]);
    if (go == nullptr || !Pressable(*go)) continue;
    _answerRelease = PressOn(*go);
    _nextAnswer = i + 1;
    return true;
  }
  return false;
}

bool ScenarioRunner::RetryAfterError() {
  // A release still due is left to AnswerStanding, which BeforeFrame calls next when this returns
  // false.
  if (_retryButtons.empty() || _answerRelease) return false;
  // Going back resets _phase, which would lose the release a half-sent tap or drag still owes.
  if (_next < _steps.size() && (_steps[_next].kind == Kind::Tap || _steps[_next].kind == Kind::Drag) &&
      _phase != 0)
    return false;
  // A dialog closing on its animation is closed once.
  if (!_closing.empty() && FindActive(_closing) != nullptr && ++_closingFrames < FRAMES_PER_SECOND)
    return false;
  _closing.clear();
  _closingFrames = 0;
  for (const std::string& path : _retryButtons) {
    Engine::GameObject* go = FindActive(path);
    if (go == nullptr || !Pressable(*go)) continue;
    _answerRelease = PressOn(*go);  // released next frame, as an answer's tap
    _closing = path;
    ++_retries;
    // An error long after the last tap came from something else: it is only closed.
    if (_lastTap && _framesSinceTap <= static_cast<int32_t>(DEFAULT_TIMEOUT) * FRAMES_PER_SECOND) {
      // The steps after that tap are played again too, with their waits, checks and remembered
      // numbers.
      _next = *_lastTap;
      _framesInStep = 0;
      _phase = 0;
      _retrying = true;
      _mayGoBack = true;
    }
    return true;
  }
  return false;
}

std::optional<size_t> ScenarioRunner::TapBefore(size_t step) const {
  // The test comes before the decrement, so the unsigned index runs from step - 1 down to 0, and a
  // step of 0 looks at nothing.
  for (size_t i = step; i-- > 0;) {
    if (_steps[i].kind != Kind::Tap) continue;
    Engine::GameObject* go = FindActive(_steps[i].argument);
    if (go != nullptr && Pressable(*go)) return i;
  }
  return std::nullopt;
}

std::optional<int32_t> ScenarioRunner::BeforeFrame() {
  ++_framesSinceTap;
  // AnswerStanding is skipped when an error button was just pressed, so the two together send at
  // most one event a call. The flag then holds back a tap or drag step that has yet to press.
  const bool answering = RetryAfterError() || AnswerStanding();
  // Steps that finish at once share a frame: an expect, a remember and a dump in a row need no
  // frame between them.
  while (_next < _steps.size()) {
    Step& step = _steps[_next];
    bool done = false;
    switch (step.kind) {
      case Kind::Wait:
        // Half a second is 30 frames: the calls that see 0 to 29 return, and the one that sees 30
        // goes straight on to the next step.
        done = _framesInStep >= step.frames;
        break;
      case Kind::Until:
        // The condition is tested before the limit, so even a timeout of 0 gets one look.
        if (!Unmet(step.condition)) {
          done = true;
        } else if (_framesInStep >= step.frames) {
          return Fail(fmt::format("not met within {} frames: {}", step.frames, *Unmet(step.condition)));
        }
        break;
      case Kind::Expect:
        if (auto why = Unmet(step.condition)) return Fail(*why);
        done = true;
        break;
      case Kind::Tap: {
        // A tap takes three calls: press, release, and one more so that a frame has run with the
        // release before the next step looks at the game.
        if (_phase == 0) {
          if (answering) break;  // a standing answer's tap is under way
          Engine::GameObject* go = FindActive(step.argument);
          // The widget has been missing for a second since the error closed, so the script falls
          // back to an earlier tap that may open it again. Clearing _mayGoBack limits this to once
          // per retry, while _retrying stays set so that the earlier tap may wait as well. The
          // continue starts that tap in this same call.
          if (_retrying && go == nullptr && _mayGoBack && _framesInStep >= FRAMES_PER_SECOND) {
            if (auto before = TapBefore(_next)) {
              _next = *before;
              _mayGoBack = false;
              _framesInStep = 0;
              continue;
            }
          }
          // Sent again after an error, the tap waits for its screen to settle.
          if (_retrying && (go == nullptr || !Pressable(*go)) &&
              _framesInStep < static_cast<int32_t>(DEFAULT_TIMEOUT) * FRAMES_PER_SECOND)
            break;
          // Outside a retry a tap does not wait for its widget, so a script puts an until before
          // it when the widget opens later.
          if (go == nullptr) return Fail("it is not shown");
          if (!Pressable(*go)) return Fail("it cannot be pressed");
          _retrying = false;
          _mayGoBack = false;
          _pending = PressOn(*go);
          _phase = 1;
        } else if (_phase == 1) {
          Engine::RawInput::Get().Push(_pending);
          // Noted at the release, so a retry goes back only to a tap that was sent in full.
          _lastTap = _next;
          _framesSinceTap = 0;
          _phase = 2;
        } else {
          done = true;
        }
        break;
      }
      case Kind::Type: {
        Engine::RawInputEvent e;
        e.kind = Engine::RawInputEvent::Kind::Text;
        e.text = step.argument;
        Engine::RawInput::Get().Push(e);
        done = true;
        break;
      }
      case Kind::Key: {
        // Down, held for its frames (one without a hold), then up.
        if (_phase == 0 || (_phase == 1 && _framesInStep >= std::max(step.frames, 1))) {
          Engine::RawInputEvent e;
          e.kind = _phase == 0 ? Engine::RawInputEvent::Kind::KeyDown : Engine::RawInputEvent::Kind::KeyUp;
          e.key = step.argument;
          Engine::RawInput::Get().Push(e);
          ++_phase;
        } else if (_phase == 2) {
          done = true;
        }
        break;
      }
      case Kind::Drag: {
        // Press, then the move one frame later (past the UI's drag threshold at once), the hold
        // counted from the move, the release where the finger stands.
        if (_phase == 0) {
          if (answering) break;
          Engine::GameObject* go = FindActive(step.argument);
          if (go == nullptr) return Fail("it is not shown");
          Engine::RawInputEvent e;
          e.kind = Engine::RawInputEvent::Kind::PointerDown;
          e.pointerId = step.pointer;
          e.position = Gui::UiSystem::ScreenCenterOf(*go);
          Engine::RawInput::Get().Push(e);
          e.kind = Engine::RawInputEvent::Kind::PointerUp;
          // The end point is fixed now, from the centre at the press; a widget that follows the
          // finger would give a different centre later. The move takes its position from this
          // event too.
          e.position = e.position + step.by;
          _pending = e;
          _phase = 1;
        } else if (_phase == 1) {
          Engine::RawInputEvent move = _pending;
          move.kind = Engine::RawInputEvent::Kind::PointerMove;
          Engine::RawInput::Get().Push(move);
          _phase = 2;
          _framesInStep = 0;
        } else if (_phase == 2 && _framesInStep >= std::max(step.frames, 1)) {
          if (step.shot.empty()) {
            Engine::RawInput::Get().Push(_pending);
            _phase = 3;
          } else {
            // The finger stays down until the callback reports. The count starts again, so the
            // limit below covers the screenshot alone and not the hold.
            if (!AskShot(step.shot)) return Fail("screenshots need a window; nothing is drawn headless");
            _phase = 4;
            _framesInStep = 0;
          }
        } else if (_phase == 4 && _shotDone) {
          if (!_shotOk) return Fail(_shotWhy);
          Engine::RawInput::Get().Push(_pending);
          _phase = 3;
        } else if (_phase == 4 &&
                   _framesInStep >= static_cast<int32_t>(DEFAULT_TIMEOUT) * FRAMES_PER_SECOND) {
          return Fail("the screenshot was never written");
        } else if (_phase == 3) {
          done = true;
        }
        break;
      }
      case Kind::Remember: {
        int64_t value = 0;
        if (auto why = NumberAt(step.argument, value)) return Fail(*why);
        // A later remember with the same name replaces the number.
        _remembered[step.as] = value;
        done = true;
        break;
      }
      case Kind::Answer:
        // Gone back to an earlier tap, the script meets its answers again.
        if (std::find(_answers.begin(), _answers.end(), step.argument) == _answers.end())
          _answers.push_back(step.argument);
        // The step only enters the path in the list; its first tap can come in the next call, when
        // AnswerStanding looks again.
        done = true;
        break;
      case Kind::Dump: {
        const auto path = Output(step.argument);
        const std::string text = Dump().dump(1) + "\n";
        const auto written = Base::WriteAtomic(Base::RealFileSystem(), path,
                                               {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        if (!written.Ok())
          return Fail(fmt::format("cannot write {} ({} failed: {})", path.string(), written.StepName(),
                                  written.error.message()));
        done = true;
        break;
      }
      case Kind::Screenshot:
        if (_phase == 0) {
          if (!AskShot(step.argument)) return Fail("screenshots need a window; nothing is drawn headless");
          // The step now waits for AskShot's callback, for at most 600 frames. The callback's
          // result is looked at before the limit, so a report that comes with the last frame still
          // counts.
          _phase = 1;
        } else if (_shotDone) {
          if (!_shotOk) return Fail(_shotWhy);
          done = true;
        } else if (_framesInStep >= static_cast<int32_t>(DEFAULT_TIMEOUT) * FRAMES_PER_SECOND) {
          return Fail("the screenshot was never written");
        }
        break;
    }
    // Age is counted in calls, not clock time, and a step that must wait ends this call's work.
    if (!done) {
      ++_framesInStep;
      return std::nullopt;
    }
    // The loop may start the next step at once, so its age and phase must be back at 0; a tap that
    // began in phase 1 would send a release without a press.
    ++_next;
    _framesInStep = 0;
    _phase = 0;
  }
  return 0;
}

}  // namespace Ostrelvane::App
