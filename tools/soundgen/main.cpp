// Makes one short WAV per row of the sound table so that every sound the game names can load and
// play: music rows get a one-second arpeggio that loops without a click, effect rows a short tone
// or noise burst. 8 HZ, 8-bit mono keeps each file a few kilobytes. Same table, same bytes.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/OpenFile.h"

namespace fs = std::filesystem;

namespace {

// Samples per second. With one byte per sample it is also the byte rate, so the header uses it for
// both. A music note takes RATE / 4 = 2000 samples and an effect RATE / 5 = 1600.
constexpr int RATE = 8000;

// Low byte first, as RIFF needs, whatever the host's byte order: 8000 (0x1F40) becomes 40 1F 00
// 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

std::vector<uint8_t> Wav(const std::vector<float>& samples) {
  std::vector<uint8_t> out;
  const auto dataBytes = static_cast<uint32_t>(samples.size());
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // Counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk and 8 of the data
  // chunk's header. A music clip of 8000 samples gives 8036.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, RATE);
  Put32(out, RATE);  // bytes per second
  Put16(out, 1);     // block align
  Put16(out, 8);     // bits per sample
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (float s : samples) {
    const float clamped = std::fmax(-1.0f, std::fmin(1.0f, s));
    // 8-bit WAV samples are unsigned with silence at 128: -1 becomes 1, 0 becomes 128 and 1
    // becomes 255. Without the clamp a louder sample would wrap round in the cast.
    out.push_back(static_cast<uint8_t>(std::lround(128.0f + clamped * 127.0f)));
  }
  return out;
}

// Four notes of a quarter second each; every frequency is a multiple of 4 Hz, so each note holds
// whole cycles and the loop joins at a zero crossing.
std::vector<float> Music(int idx) {
  // Semitones above the base: root, major third, fifth and octave.
  static const int STEPS[4] = {0, 4, 7, 12};
  // Five base pitches, from 164 Hz to 260 Hz; an idx five higher gets the same tune.
  const double base = 164.0 + 24.0 * (idx % 5);
  std::vector<float> samples;
  for (int note = 0; note < 4; ++note) {
    // For idx 0 the second note is 164 * 2^(4/12), about 206.6 Hz, rounded to 208 Hz: 52 whole
    // cycles in its quarter second.
    const double f = std::round(base * std::pow(2.0, STEPS[note] / 12.0) / 4.0) * 4.0;
    for (int i = 0; i < RATE / 4; ++i) {
      const double t = static_cast<double>(i) / RATE;
      const double phase = 2.0 * std::numbers::pi * f * t;
      samples.push_back(static_cast<float>(0.35 * std::sin(phase) + 0.1 * std::sin(2.0 * phase)));
    }
  }
  return samples;
}

std::vector<float> Effect(int idx, const std::string& name) {
  // The words match anywhere in the name. Noise is tested first in the loop, then rising, so a
  // name that matches several groups takes the first of them.
  const bool noise = name.find("explosion") != std::string::npos || name.find("hit") != std::string::npos ||
                     name.find("drill") != std::string::npos;
  const bool rising = name.find("pickup") != std::string::npos || name.find("reward") != std::string::npos ||
                      name.find("win") != std::string::npos || name.find("level_up") != std::string::npos;
  const bool falling = name.find("lose") != std::string::npos;
  // 5 and 24 share no factor, so 24 idx values in a row get 24 different pitches over two octaves.
  // idx 1 is 5 semitones up, about 440 Hz.
  const double f0 = 330.0 * std::pow(2.0, ((idx * 5) % 24) / 12.0);
  const int count = RATE / 5;
  std::vector<float> samples;
  // Seeded from idx alone, so a row's noise is the same on every run.
  uint32_t lcg = 0x9E3779B9u ^ static_cast<uint32_t>(idx);
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    // Fades in over 40 samples (5 ms) and decays to about 2% at the end, so neither end clicks.
    const double envelope = std::fmin(1.0, i / 40.0) * std::exp(-4.0 * t);
    double s;
    if (noise) {
      lcg = lcg * 1664525u + 1013904223u;
      // Drops the weaker low bits of the generator and maps the upper 24 to the range from -1 up
      // to, but not including, 1.
      s = (static_cast<double>(lcg >> 8) / static_cast<double>(1u << 24)) * 2.0 - 1.0;
    } else {
      const double f = f0 * (rising ? 1.0 + t : falling ? 1.0 - 0.5 * t : 1.0);
      // The phase is summed step by step because the pitch changes: a rising tone climbs towards
      // f0 * 2 and a falling one sinks towards f0 / 2 with no jump in the wave.
      phase += 2.0 * std::numbers::pi * f / RATE;
      s = std::sin(phase);
    }
    samples.push_back(static_cast<float>(0.6 * envelope * s));
  }
  return samples;
}

// Looks at the key's parts without touching the disk: "bgm/title" passes, "bgm/../title" does not.
// An absolute key is refused because joining it to the output folder would replace that folder.
bool SafeRelative(const std::string& key) {
  const fs::path p(key);
  if (key.empty() || p.is_absolute()) return false;
  for (const auto& part : p) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Writes a placeholder clip for every row of the sound table"};
  std::string table;
  std::string output;
  cli.add_option("--table", table, "the sound table source (Sound.json)")->required();
  cli.add_option("--output", output, "the folder the clip keys are under (assets/sounds)")->required();
  CLI11_PARSE(cli, argc, argv);

  std::string text;
  if (auto bad = Base::ReadWholeFile(table, Base::MAX_TEXT_FILE_BYTES, text)) {
    std::cerr << "cannot read " << Base::Describe(table, bad) << '\n';
    return 1;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which the next test catches.
  const auto rows = nlohmann::json::parse(text, nullptr, false);
  if (rows.is_discarded() || !rows.is_array()) {
    std::cerr << table << " is not a JSON list of rows\n";
    return 1;
  }
  int written = 0;
  for (const auto& row : rows) {
    const std::string path = row.value("path", std::string());
    const std::string name = row.value("name", std::string());
    const int idx = row.value("idx", 0);
    if (!SafeRelative(path)) {
      std::cerr << "row '" << name << "' has no usable path\n";
      return 1;
    }
    const bool music = row.value("type", std::string()) == "Bgm";
    // The extension is appended to the string, so a dot in the key survives: "ui.click" becomes
    // "ui.click.wav".
    const fs::path file = fs::path(output) / (path + ".wav");
    const auto bytes = Wav(music ? Music(idx) : Effect(idx, name));
    if (const auto done = Base::WriteAtomic(Base::RealFileSystem(), file, bytes); !done.Ok()) {
      std::cerr << "cannot write " << file << " (" << done.StepName() << " failed: " << done.error.message()
                << ")\n";
      return 1;
    }
    ++written;
  }
  std::cout << "wrote " << written << " clips under " << output << '\n';
  return 0;
}
