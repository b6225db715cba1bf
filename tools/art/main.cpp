// Renders assets/art/*.svg and packs them into the atlas the game draws its sprites from; writes
// the list of every sprite name the game uses beside it. Run by the build:
//   art_builder --assets assets --output build/release/packed --cache build/release/art [--require-all]
#include <CLI/CLI.hpp>

#include <cstdio>

#include "tools/art/AtlasBuilder.h"

int main(int argc, char** argv) {
  Ostrelvane::Art::BuildOptions o;
  std::string assets, out, cache;
  CLI::App cli{"Renders and packs the sprite art"};
  cli.add_option("--assets", assets, "the assets folder")->required();
  cli.add_option("--output", out, "where art.json, its pages and sprite_names.txt go")->required();
  cli.add_option("--cache", cache, "where rendered pictures are kept between builds")->required();
  cli.add_option("--rsvg-convert", o.rsvgConvert, "the SVG renderer");
  cli.add_option("--jobs", o.jobs, "renderers run at once");
  cli.add_flag("--require-all", o.requireAll, "fail when a sprite name has no source");
  CLI11_PARSE(cli, argc, argv);
  o.assetsDir = assets;
  o.outDir = out;
  o.cacheDir = cache;
  const auto report = Ostrelvane::Art::BuildArt(o);
  for (const auto& w : report.warnings) std::fprintf(stderr, "art: warning: %s\n", w.c_str());
  for (const auto& e : report.errors) std::fprintf(stderr, "art: error: %s\n", e.c_str());
  if (!report.errors.empty()) return 1;
  std::printf("art: %d sprites packed (%d rendered now), %zu KiB of pages\n", report.packed, report.rendered,
              report.pageBytes >> 10);
  return 0;
}
