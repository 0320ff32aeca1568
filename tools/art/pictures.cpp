/*
 * Gathers the output of the picture makers into one named list, which fixes the resource names and
 * says which pictures keep their alpha. Sprites enter through AddPair, so a sprite is always
 * followed by its mask.
 */
#include "tools/art/pictures.h"

#include "tools/art/backdrop_art.h"
#include "tools/art/ball_art.h"
#include "tools/art/boom_art.h"
#include "tools/art/icon_art.h"
#include "tools/art/key_art.h"
#include "tools/art/rock_art.h"
#include "tools/art/ship_art.h"

namespace dravik::art {

namespace {

// The pair is taken by value so that both bitmaps can be moved into the list.
void AddPair(std::vector<Picture>& pictures, const std::string& name, SpritePair pair) {
  pictures.push_back({name, std::move(pair.sprite), false});
  pictures.push_back({"MONO" + name, std::move(pair.mask), false});
}

}  // namespace

std::vector<Picture> MakeAllPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"BACKGROUND", MakeBackground(), false});
  // Facings count from 0 but names from 1: facing 7 becomes SHIP8 and MONOSHIP8.
  for (int facing = 0; facing < 8; ++facing) {
    AddPair(pictures, "SHIP" + std::to_string(facing + 1), MakeShip(facing));
  }
  AddPair(pictures, "ROCK", MakeRock());
  AddPair(pictures, "BALL1", MakeBall(22));
  AddPair(pictures, "BALL2", MakeBall(10));
  pictures.push_back({"BOOMANIM", MakeBoomStrip(), false});
  pictures.push_back({"KEY", MakeKey(), false});
  pictures.push_back({"MAINICON32", MakeIcon(32), true});
  pictures.push_back({"MAINICON16", MakeIcon(16), true});
  pictures.push_back({"CURSOR", MakeCursor(), true});
  return pictures;
}

}  // namespace dravik::art
