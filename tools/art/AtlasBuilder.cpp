/*
 * Turns SVG sources into atlas pages and a JSON index, with a cache of rendered pictures so that
 * unchanged sources are not rendered again. BuildArt runs in stages: names, palette, inspection,
 * parallel rendering, packing, drawing and writing. After the palette, one vector of sources
 * sorted by name carries the state; sizes, placements and render jobs refer to it by index, so its
 * order must not change once jobs are queued. Problems gather in the report's error list, which
 * later stages test before they go on.
 */
#include "tools/art/AtlasBuilder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <numeric>
#include <set>
#include <sstream>
#include <thread>

#include "tools/art/SpriteNames.h"
#include "tools/art/SvgSource.h"

extern char** environ;

namespace Ostrelvane::Art {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An empty file is a success that returns an empty string; `ok` is false when the file cannot be
// opened.
std::string ReadText(const fs::path& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ok = static_cast<bool>(in) || in.eof();
  return text.str();
}

bool WriteText(const fs::path& file, const std::string& text) {
  // Writing beside the target and renaming over it keeps a half-written file from appearing under
  // the final name. The inner scope closes the stream before the rename.
  const fs::path tmp = fs::path(file).concat(".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  return !ec;
}

// Runs argv without a shell; the exit status, with the program's error output in `errors`.
int Run(const std::vector<std::string>& args, const fs::path& errorFile, std::string& errors) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's error output goes to errorFile, which is truncated here and deleted after it is
  // read, so calls that run at once need different files.
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // WIFEXITED does not take -1 for a normal exit, so a failed start, a failed wait and a death by
  // signal all return -1.
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    if (waitpid(pid, &status, 0) != pid) status = -1;
  } else {
    errors = "cannot start " + args[0];
  }
  posix_spawn_file_actions_destroy(&actions);
  bool ok = false;
  if (errors.empty()) errors = ReadText(errorFile, ok);
  std::error_code ec;
  fs::remove(errorFile, ec);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Source {
  std::string name;
  fs::path svg;
  SvgInfo info;
  int32_t w = 0, h = 0;
  fs::path png;
  SDL_Surface* picture = nullptr;
  bool battle = false;  // packed on pages of its own
};

// Battle art (the world's sprites and their frames) and the menus' art share no page, so a screen
// of menus decodes only the pages it shows.
bool BattleArt(const std::string& name, const std::string& category) {
  static const std::set<std::string> world = {"enemy",  "character", "projectile",
                                              "effect", "pickup",    "background"};
  // A frame such as "slime@2" counts as battle art whatever its category; a name with neither '@'
  // nor a listed category goes to the menus' pages.
  return name.find('@') != std::string::npos || world.count(category) != 0;
}

std::map<std::string, std::string> Categories(const fs::path& list) {
  std::map<std::string, std::string> out;
  bool ok = false;
  // With exceptions off, bad JSON gives a discarded value that fails the object test, so an
  // unreadable list yields an empty map.
  auto doc = json::parse(ReadText(list, ok), nullptr, false);
  if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) return out;
  for (const auto& [name, e] : doc["sprites"].items())
    if (e.is_object() && e.contains("category") && e["category"].is_string())
      out[name] = e["category"].get<std::string>();
  return out;
}

bool Newer(const fs::path& a, const fs::path& b) {
  std::error_code ea, eb;
  auto ta = fs::last_write_time(a, ea), tb = fs::last_write_time(b, eb);
  // An error on either side counts as newer, which is how a picture not yet in the cache gets
  // rendered. Equal times count as up to date.
  return ea || eb || ta > tb;
}

// Copies a placed picture's border one pixel out into the padding, so linear filtering at its
// edge reads its own colour rather than the transparent gap (seams between tiled sprites).
void ExtrudeEdges(SDL_Surface& page, const SDL_Rect& r) {
  auto* base = static_cast<uint8_t*>(page.pixels);
  auto at = [&](int32_t x, int32_t y) { return reinterpret_cast<uint32_t*>(base + y * page.pitch) + x; };
  // Pages are trimmed to their content, so a border pixel may fall outside: a picture at x 0 has
  // left -1, and the rightmost one can have right equal to page.w. Those sides are skipped.
  const int32_t left = r.x - 1, right = r.x + r.w, top = r.y - 1, bottom = r.y + r.h;
  for (int32_t y = r.y; y < bottom; ++y) {
    if (left >= 0) *at(left, y) = *at(r.x, y);
    if (right < page.w) *at(right, y) = *at(right - 1, y);
  }
  // The range includes the side columns filled above, so the top and bottom rows carry the corners
  // too. The columns must therefore be done first.
  const int32_t from = std::max(left, 0), to = std::min(right, page.w - 1);
  for (int32_t x = from; x <= to; ++x) {
    if (top >= 0) *at(x, top) = *at(x, r.y);
    if (bottom < page.h) *at(x, bottom) = *at(x, bottom - 1);
  }
}

}  // namespace

int32_t RenderSide(const std::string& category) {
  if (category == "background") return 256;
  if (category == "projectile" || category == "pickup") return 64;
  return 128;
}

PackResult Pack(const std::vector<std::array<int32_t, 2>>& sizes, int32_t pageSize, int32_t padding) {
  PackResult r;
  r.places.resize(sizes.size());
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // With heights descending, the first picture on a shelf is its tallest and later ones fit under
  // it. The stable sort keeps equal heights in input order, so the same input gives the same
  // layout.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a][1] > sizes[b][1]; });
  // With a page of 100 and padding 2, sizes 60x50, 50x40 and 30x20 land at (0,0), (0,52) and
  // (52,52), and the page is trimmed to 82x92.
  int32_t x = 0, y = 0, shelf = 0;
  for (size_t i : order) {
    const int32_t w = sizes[i][0], h = sizes[i][1];
    // A skipped size keeps its empty place. BuildArt relies on this when it passes 0x0 for
    // pictures outside the group being packed.
    if (w <= 0 || h <= 0 || w > pageSize || h > pageSize) continue;
    if (r.pages.empty()) r.pages.push_back({0, 0});
    if (x + w > pageSize) {  // next shelf
      y += shelf + padding;
      x = 0;
      shelf = 0;
    }
    if (y + h > pageSize) {  // next page
      r.pages.push_back({0, 0});
      x = y = shelf = 0;
    }
    r.places[i] = Placement{static_cast<int32_t>(r.pages.size()) - 1, x, y, w, h};
    r.pages.back()[0] = std::max(r.pages.back()[0], x + w);
    x += w + padding;
    shelf = std::max(shelf, h);
    r.pages.back()[1] = std::max(r.pages.back()[1], y + shelf);
  }
  return r;
}

BuildReport BuildArt(const BuildOptions& o) {
  BuildReport report;
  const fs::path artDir = o.assetsDir / "art";
  std::error_code ec;
  fs::create_directories(o.outDir, ec);
  fs::create_directories(o.cacheDir, ec);

  // The names, written first: the list is useful even when the art fails.
  SpriteNames names = CollectSpriteNames(o.assetsDir);
  for (auto& e : names.errors) report.errors.push_back(std::move(e));
  std::string list;
  for (const auto& [name, where] : names.where) list += name + "\n";
  if (!WriteText(o.outDir / "sprite_names.txt", list))
    report.errors.push_back("cannot write " + (o.outDir / "sprite_names.txt").string());

  Palette palette;
  if (auto bad = LoadPalette(artDir / "palette.json", palette)) {
    report.errors.push_back(*bad);
    return report;
  }
  const auto categories = Categories(o.assetsDir / "sprites.json");

  std::vector<Source> sources;
  for (const auto& e : fs::directory_iterator(artDir, ec))
    if (e.is_regular_file() && e.path().extension() == ".svg")
      sources.push_back({e.path().stem().string(), e.path(), {}, 0, 0, {}, nullptr});
  // Directory order is unspecified; sorting makes the packing order repeatable.
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.name < b.name; });

  std::set<std::string> sourceNames;
  for (const auto& src : sources) sourceNames.insert(src.name);
  for (const auto& [name, where] : names.where)
    if (sourceNames.count(name) == 0) report.missing.push_back(name);

  // Check and size every source; render the ones whose picture is missing or older.
  std::vector<size_t> toRender;
  for (size_t i = 0; i < sources.size(); ++i) {
    Source& s = sources[i];
    bool ok = false;
    const std::string text = ReadText(s.svg, ok);
    s.info = ok ? InspectSvg(text, palette) : SvgInfo{0, 0, std::nullopt, {"cannot be read"}};
    for (const auto& p : s.info.problems) report.errors.push_back("art/" + s.name + ".svg: " + p);
    // The loop goes on after a bad source so that one run reports them all; the error check after
    // rendering stops the build before the unset size is used.
    if (!s.info.problems.empty()) continue;
    // A frame takes the category of its sprite: "slime@2" looks up "slime", and a name without '@'
    // is used whole.
    const std::string base = s.name.substr(0, s.name.find('@'));
    auto cat = categories.find(base);
    const std::string category = cat == categories.end() ? std::string() : cat->second;
    s.battle = BattleArt(s.name, category);
    const int32_t side = RenderSide(category);
    // Both sides are positive here, since InspectSvg reports any other viewBox as a problem. A
    // 100x50 viewBox with side 128 becomes 128x64; the minimum of 1 keeps thin art such as 1000x2
    // from rounding to no height.
    const float longest = std::max(s.info.width, s.info.height);
    s.w = std::max(1, static_cast<int32_t>(std::lround(s.info.width / longest * static_cast<float>(side))));
    s.h = std::max(1, static_cast<int32_t>(std::lround(s.info.height / longest * static_cast<float>(side))));
    // The size is part of the cache name, so a changed category that alters the size causes a new
    // render even when the SVG itself is untouched.
    s.png = o.cacheDir / (s.name + "." + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png");
    if (Newer(s.svg, s.png)) toRender.push_back(i);
  }

  std::mutex lock;
  std::atomic<size_t> next{0};
  // The atomic counter hands each queued source to exactly one worker, and `id` keeps the error
  // files apart. The report is shared, so workers change it only under the lock.
  auto worker = [&](int32_t id) {
    for (size_t k = next++; k < toRender.size(); k = next++) {
      Source& s = sources[toRender[k]];
      // The picture gets its cache name only after the renderer succeeds; a partial file under
      // that name would look up to date to Newer on the next run.
      const fs::path tmp = fs::path(s.png).concat(".tmp");
      std::string errors;
      const int status = Run({o.rsvgConvert, "-f", "png", "-w", std::to_string(s.w), "-h",
                              std::to_string(s.h), "-o", tmp.string(), s.svg.string()},
                             o.cacheDir / ("stderr." + std::to_string(id)), errors);
      std::error_code e;
      if (status == 0) fs::rename(tmp, s.png, e);
      if (status != 0 || e) {
        fs::remove(tmp, e);
        std::lock_guard<std::mutex> g(lock);
        report.errors.push_back("art/" + s.name + ".svg cannot be rendered: " +
                                (errors.empty() ? "rsvg-convert failed" : errors));
      } else {
        std::lock_guard<std::mutex> g(lock);
        ++report.rendered;
      }
    }
  };
  std::vector<std::thread> threads;
  for (int32_t t = 0; t < std::max(1, o.jobs); ++t) threads.emplace_back(worker, t);
  for (auto& t : threads) t.join();
  // All workers have been joined, so the report is read without the lock. No surface is loaded
  // yet, so there is nothing to free.
  if (!report.errors.empty()) return report;

  // Pack.
  std::vector<std::array<int32_t, 2>> sizes;
  for (auto& s : sources) {
    s.picture = IMG_Load(s.png.c_str());
    SDL_Surface* rgba =
        s.picture == nullptr ? nullptr : SDL_ConvertSurfaceFormat(s.picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (s.picture != nullptr) SDL_FreeSurface(s.picture);
    s.picture = rgba;
    if (s.picture == nullptr) {
      report.errors.push_back("art/" + s.name +
                              ".svg: its rendered picture cannot be read: " + IMG_GetError());
      // The 0x0 entry keeps `sizes` aligned with `sources`.
      sizes.push_back({0, 0});
    } else {
      sizes.push_back({s.picture->w, s.picture->h});
    }
  }
  PackResult packed;
  packed.places.resize(sources.size());
  size_t menuPages = 0;  // the first pages, the menus' art: the game decodes them ahead
  // Menus go first so that their pages get the lowest numbers. Each pass gives Pack a full-length
  // list with the other group zeroed, so indices still match `sources`, then shifts its page
  // numbers: after two menu pages, battle page 0 becomes page 2.
  for (const bool battle : {false, true}) {
    std::vector<std::array<int32_t, 2>> group;
    for (size_t i = 0; i < sources.size(); ++i)
      group.push_back(sources[i].battle == battle ? sizes[i] : std::array<int32_t, 2>{0, 0});
    // Two pixels of padding leave one for the extruded border of each neighbour.
    PackResult part = Pack(group, o.pageSize, 2);
    const auto first = static_cast<int32_t>(packed.pages.size());
    for (size_t i = 0; i < sources.size(); ++i)
      if (sources[i].battle == battle && part.places[i]) {
        packed.places[i] = part.places[i];
        packed.places[i]->page += first;
      }
    packed.pages.insert(packed.pages.end(), part.pages.begin(), part.pages.end());
    if (!battle) menuPages = packed.pages.size();
  }
  for (size_t i = 0; i < sources.size(); ++i)
    if (sources[i].picture != nullptr && !packed.places[i])
      report.errors.push_back("art/" + sources[i].name + ".svg is larger than an atlas page");

  std::vector<SDL_Surface*> pages;
  for (const auto& p : packed.pages) {
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, p[0], p[1], 32, SDL_PIXELFORMAT_RGBA32);
    if (page == nullptr)
      report.errors.push_back("no memory for an atlas page");
    else
      SDL_FillRect(page, nullptr, 0);
    // A null page is stored too, to keep the numbering; the error just recorded stops the loops
    // below from using it.
    pages.push_back(page);
  }
  json index = {{"version", 1}, {"pages", json::array()}, {"sprites", json::object()}};
  // An empty error list means that every source has both a picture and a place, which the
  // dereferences below depend on.
  for (size_t i = 0; i < sources.size() && report.errors.empty(); ++i) {
    const Source& s = sources[i];
    const Placement& at = *packed.places[i];
    // Without blending, colour and alpha are copied unchanged; blending onto the transparent page
    // would darken half-transparent pixels.
    SDL_SetSurfaceBlendMode(s.picture, SDL_BLENDMODE_NONE);
    SDL_Rect dst{at.x, at.y, at.w, at.h};
    SDL_Surface* page = pages[static_cast<size_t>(at.page)];
    SDL_BlitSurface(s.picture, nullptr, page, &dst);
    // SDL_BlitSurface may change dst to the clipped rectangle, so the placement is passed afresh.
    ExtrudeEdges(*page, SDL_Rect{at.x, at.y, at.w, at.h});
    // A source 64 units wide that is drawn 128 pixels wide has scale 2, so a slice border of 8
    // units becomes 16 pixels.
    const float scale = static_cast<float>(at.w) / s.info.width;
    json e = {{"page", at.page}, {"rect", {at.x, at.y, at.w, at.h}}, {"scale", scale}};
    if (s.info.slice) {
      const auto& b = *s.info.slice;
      auto px = [scale](float v) { return static_cast<int32_t>(std::lround(v * scale)); };
      e["slice"] = {px(b[0]), px(b[1]), px(b[2]), px(b[3])};
    }
    index["sprites"][s.name] = std::move(e);
    ++report.packed;
  }
  for (size_t p = 0; p < pages.size() && report.errors.empty(); ++p) {
    const std::string file = "art_" + std::to_string(p) + ".png";
    const fs::path tmp = o.outDir / (file + ".tmp");
    if (IMG_SavePNG(pages[p], tmp.c_str()) != 0) {
      report.errors.push_back("cannot write atlas page " + file + ": " + IMG_GetError());
      break;
    }
    fs::rename(tmp, o.outDir / file, ec);
    index["pages"].push_back(
        {{"file", file}, {"width", pages[p]->w}, {"height", pages[p]->h}, {"preload", p < menuPages}});
    report.pageBytes += static_cast<size_t>(pages[p]->w) * static_cast<size_t>(pages[p]->h) * 4u;
  }
  // No return lies between loading the pictures and this point, so the surfaces are freed after a
  // failure as well.
  for (auto* page : pages)
    if (page != nullptr) SDL_FreeSurface(page);
  for (auto& s : sources)
    if (s.picture != nullptr) SDL_FreeSurface(s.picture);
  if (report.errors.empty() && !WriteText(o.outDir / "art.json", index.dump(1)))
    report.errors.push_back("cannot write " + (o.outDir / "art.json").string());
  // Pages a smaller atlas no longer uses.
  for (size_t p = pages.size(); report.errors.empty(); ++p) {
    const fs::path stale = o.outDir / ("art_" + std::to_string(p) + ".png");
    if (!fs::remove(stale, ec)) break;
  }

  const auto orphans = std::count_if(sources.begin(), sources.end(),
                                     [&](const Source& s) { return names.where.count(s.name) == 0; });
  if (orphans > 0)
    report.warnings.push_back(std::to_string(orphans) +
                              " sources name no sprite the game uses (frames not wired yet?)");
  if (!report.missing.empty()) {
    std::string msg = std::to_string(report.missing.size()) + " of " + std::to_string(names.where.size()) +
                      " sprite names have no source under assets/art/";
    if (o.requireAll) {
      // Every missing name came from names.where, so this lookup finds an existing entry and
      // inserts none.
      for (const auto& m : report.missing) msg += "\n  " + m + "  (named in " + names.where[m] + ")";
      report.errors.push_back(msg);
    } else {
      report.warnings.push_back(msg + "; the placeholder stands in for them");
    }
  }
  return report;
}

}  // namespace Ostrelvane::Art
