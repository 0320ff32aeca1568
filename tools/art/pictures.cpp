/*
 * Pairs each picture's name with a function that makes it, so that listing the names draws
 * nothing. One entry point runs every maker in table order, the other only the maker whose name
 * matches, and so a picture comes from the same code either way. Makers append to the caller's
 * vector instead of returning a picture, because a sprite adds two entries, itself and its mask.
 */
#include "tools/art/pictures.h"

#include <functional>

#include "tools/art/backdrop_art.h"
#include "tools/art/ball_art.h"
#include "tools/art/boom_art.h"
#include "tools/art/icon_art.h"
#include "tools/art/key_art.h"
#include "tools/art/rock_art.h"
#include "tools/art/ship_art.h"

namespace dravik::art {

namespace {

// Takes the pair by value so that both bitmaps can be moved out; the mask directly follows its
// sprite.
void AddPair(std::vector<Picture>& pictures, const std::string& name, SpritePair pair) {
  pictures.push_back({name, std::move(pair.sprite), false});
  pictures.push_back({"MONO" + name, std::move(pair.mask), false});
}

// Each picture by the name it is asked for, with its maker; a sprite's maker makes its mask
// (MONO and its name) too.
struct Maker {
  std::string name;
  std::function<void(std::vector<Picture>&)> make;
};

std::vector<Maker> Makers() {
  std::vector<Maker> makers;
  makers.push_back({"BACKGROUND", [](auto& out) {
                      out.push_back({"BACKGROUND", MakeBackground(), false});
                    }});
  for (int facing = 0; facing < 8; ++facing) {
    // Names count from 1 and facings from 0: facing 7 gives SHIP8 and MONOSHIP8.
    const std::string name = "SHIP" + std::to_string(facing + 1);
    // Captures by copy, as the maker runs after the loop's variables are gone.
    makers.push_back({name, [name, facing](auto& out) { AddPair(out, name, MakeShip(facing)); }});
  }
  makers.push_back({"ROCK", [](auto& out) { AddPair(out, "ROCK", MakeRock()); }});
  makers.push_back({"BALL1", [](auto& out) { AddPair(out, "BALL1", MakeBall(22)); }});
  makers.push_back({"BALL2", [](auto& out) { AddPair(out, "BALL2", MakeBall(10)); }});
  makers.push_back({"BOOMANIM", [](auto& out) {
                      out.push_back({"BOOMANIM", MakeBoomStrip(), false});
                    }});
  makers.push_back({"KEY", [](auto& out) { out.push_back({"KEY", MakeKey(), false}); }});
  makers.push_back({"MAINICON32", [](auto& out) {
                      out.push_back({"MAINICON32", MakeIcon(32), true});
                    }});
  makers.push_back({"MAINICON16", [](auto& out) {
                      out.push_back({"MAINICON16", MakeIcon(16), true});
                    }});
  makers.push_back({"CURSOR", [](auto& out) { out.push_back({"CURSOR", MakeCursor(), true}); }});
  return makers;
}

}  // namespace

std::vector<Picture> MakeAllPictures() {
  std::vector<Picture> pictures;
  for (const Maker& maker : Makers()) {
    maker.make(pictures);
  }
  return pictures;
}

std::vector<Picture> MakePicture(std::string_view name) {
  std::vector<Picture> pictures;
  // A mask has no maker of its own: MONOROCK is looked up as ROCK, which adds both. A name shorter
  // than four characters is compared whole.
  const std::string_view made = name.substr(0, 4) == "MONO" ? name.substr(4) : name;
  for (const Maker& maker : Makers()) {
    if (maker.name == made) {
      maker.make(pictures);
    }
  }
  return pictures;
}

}  // namespace dravik::art
