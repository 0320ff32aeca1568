/*
 * Builds sprite sets through the fixture's Create and checks what was loaded, which bitmap each
 * surface holds, what the canvas logged and what the user was told. A test sets up missing
 * pictures, a replaced picture or a failing back buffer before Create, because Create is the step
 * that reads them. The release tests pass the finished or half-made set to ReleaseSpriteSet and
 * compare the reported member names, in order, with one full list minus the members that were
 * never made. The fixture's set, resources, canvas and window are what the steps of a test share.
 */
#include "render/sprite_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/render/coded_pictures.h"

namespace dravik::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Copies each reported name into its own string, so the list stays valid whatever the string_view
// pointed at. The set is changed: a second call on the same set is expected to return nothing.
std::vector<std::string> Release(SpriteSet& set) {
  std::vector<std::string> freed;
  ReleaseSpriteSet(set, [&](std::string_view member) { freed.emplace_back(member); });
  return freed;
}

// The one reference for release order: 9 surfaces, 2 background bitmaps, 16 ship bitmaps and 7
// others, 34 names. Surfaces stand before the bitmaps selected into them. A new member of
// SpriteSet that is reported on release needs its name here, at its place in the order.
const std::vector<std::string>& AllMembersInReleaseOrder() {
  static const std::vector<std::string> members = [] {
    std::vector<std::string> m = {"backgroundSurface", "backBufferSurface", "shipSurface",
                                  "shipMaskSurface",   "rockSurface",       "rockMaskSurface",
                                  "ballSurface",       "ballMaskSurface",   "explosionSurface",
                                  "backgroundImage",   "backBuffer"};
    // The array is the outer loop, so all of shipImages[0] to shipImages[7] comes before
    // shipMasks[0]. Loading alternates picture and mask instead.
    for (const char* array : {"shipImages", "shipMasks"}) {
      for (int i = 0; i < 8; ++i) {
        m.push_back(std::string(array) + "[" + std::to_string(i) + "]");
      }
    }
    for (const char* one : {"rockImage", "rockMask", "ballImages[0]", "ballImages[1]",
                            "ballMasks[0]", "ballMasks[1]", "explosionStrip"}) {
      m.emplace_back(one);
    }
    return m;
  }();
  return members;
}

// Keeps the release order of what remains. A name that matches no member removes nothing, and an
// empty list gives all 34 names.
std::vector<std::string> AllMembersExcept(const std::vector<std::string>& left_out) {
  std::vector<std::string> kept;
  for (const std::string& member : AllMembersInReleaseOrder()) {
    if (std::find(left_out.begin(), left_out.end(), member) == left_out.end()) {
      kept.push_back(member);
    }
  }
  return kept;
}

class SpriteSetTest : public testing::Test, protected CodedSetFixture {};

TEST_F(SpriteSetTest, LoadsEveryPictureInOrder) {
  ASSERT_TRUE(Create());
  std::vector<std::string> expected = {"BACKGROUND", "BOOMANIM"};
  // Resource names count from 1 while the arrays count from 0, so SHIP1 belongs to shipImages[0]
  // and SHIP2 to shipImages[1].
  for (int n = 1; n <= 8; ++n) {
    expected.push_back("SHIP" + std::to_string(n));
    expected.push_back("MONOSHIP" + std::to_string(n));
  }
  for (const char* name : {"BALL1", "MONOBALL1", "BALL2", "MONOBALL2", "ROCK", "MONOROCK"}) {
    expected.emplace_back(name);
  }
  EXPECT_EQ(resources.loaded, expected);
}

TEST_F(SpriteSetTest, AfterCreationTheSurfacesHoldTheirStartingPictures) {
  ASSERT_TRUE(Create());
  EXPECT_EQ(SelectedBitmap(set.backgroundSurface), &*set.backgroundImage);
  EXPECT_EQ(SelectedBitmap(set.backBufferSurface), &*set.backBuffer);
  EXPECT_EQ(SelectedBitmap(set.shipSurface), &*set.shipImages[0]);
  EXPECT_EQ(SelectedBitmap(set.shipMaskSurface), &*set.shipMasks[0]);
  EXPECT_EQ(SelectedBitmap(set.rockSurface), &*set.rockImage);
  EXPECT_EQ(SelectedBitmap(set.rockMaskSurface), &*set.rockMask);
  // The ball surfaces start on index 1, unlike the ship surfaces, which start on index 0 here.
  EXPECT_EQ(SelectedBitmap(set.ballSurface), &*set.ballImages[1]);
  EXPECT_EQ(SelectedBitmap(set.ballMaskSurface), &*set.ballMasks[1]);
  // Checked first, so that the nullptr below means a surface with no bitmap selected and not a
  // surface that was never made.
  ASSERT_TRUE(set.explosionSurface);
  EXPECT_EQ(SelectedBitmap(set.explosionSurface), nullptr);
}

TEST_F(SpriteSetTest, TheShipSurfacesTakeTheFacingOfTheMoment) {
  ASSERT_TRUE(Create(5));
  EXPECT_EQ(SelectedBitmap(set.shipSurface), &*set.shipImages[5]);
  EXPECT_EQ(SelectedBitmap(set.shipMaskSurface), &*set.shipMasks[5]);
}

TEST_F(SpriteSetTest, TheBackBufferStartsAsTheBareBackground) {
  ASSERT_TRUE(Create());
  ASSERT_TRUE(set.backBuffer);
  EXPECT_EQ(set.backBuffer->pixels, resources.pictures["BACKGROUND"].pixels);
  // ElementsAre matches the whole log, so a second borrowed DC or one handed back before the
  // bitmap is made would fail here.
  EXPECT_THAT(canvas.log, ElementsAre("GetDC", "CreateCompatibleBitmap", "ReleaseDC"));
}

TEST_F(SpriteSetTest, TheBackBufferIsClearedToBlackBeforeTheBackgroundGoesIn) {
  // A background smaller than the playfield leaves the fill visible.
  resources.pictures["BACKGROUND"] = Bitmap(100, 100, 0xff204060u);
  ASSERT_TRUE(Create());
  // The picture covers 0 to 99 in both directions: (99, 99) is its last pixel, (100, 0) the first
  // one to its right.
  EXPECT_EQ(set.backBuffer->at(99, 99), 0xff204060u);
  EXPECT_EQ(set.backBuffer->at(100, 0), kBlack);
  EXPECT_EQ(set.backBuffer->at(319, 319), kBlack);
}

struct MissingPictureCase {
  std::string name;
  bool created;
  // Without PrintTo, gtest would print the raw bytes of the struct when a row fails.
  friend void PrintTo(const MissingPictureCase& c, std::ostream* os) { *os << c.name; }
};

class MissingPictureTest : public testing::TestWithParam<MissingPictureCase>,
                           protected CodedSetFixture {};

// A missing picture raises no message whether or not the set is created, and the borrowed DC is
// returned on both paths.
TEST_P(MissingPictureTest, OnlyTheFiveNeededPicturesFailTheSetSilently) {
  resources.missing.insert(GetParam().name);
  EXPECT_EQ(Create(), GetParam().created);
  EXPECT_THAT(window.messages, IsEmpty());
  EXPECT_EQ(canvas.borrowed, 0);
  EXPECT_EQ(canvas.log.back(), "ReleaseDC");
}

// Five rows must fail and five are samples of pictures the set can do without. The picture names
// double as test names, which gtest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pictures, MissingPictureTest,
    testing::Values(MissingPictureCase{"BACKGROUND", false}, MissingPictureCase{"SHIP1", false},
                    MissingPictureCase{"MONOSHIP1", false}, MissingPictureCase{"ROCK", false},
                    MissingPictureCase{"MONOROCK", false}, MissingPictureCase{"SHIP2", true},
                    MissingPictureCase{"MONOSHIP8", true}, MissingPictureCase{"BALL1", true},
                    MissingPictureCase{"MONOBALL2", true}, MissingPictureCase{"BOOMANIM", true}),
    [](const testing::TestParamInfo<MissingPictureCase>& row) { return row.param.name; });

TEST_F(SpriteSetTest, ABackBufferThatCannotBeMadeIsReported) {
  canvas.backBufferFails = true;
  EXPECT_FALSE(Create());
  // An ASSERT, since messages[0] must not be read when nothing was reported.
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "Could Not Initialize");
  EXPECT_EQ(window.messages[0].caption, "DRAVIK Info");
  EXPECT_EQ(window.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(canvas.borrowed, 0);
  EXPECT_EQ(canvas.log.back(), "ReleaseDC");
}

struct ReleaseCase {
  std::string name;
  std::string missingPicture;  // empty: none
  bool backBufferFails;
  // Member names spelled as in AllMembersInReleaseOrder.
  std::vector<std::string> neverMade;
  friend void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }
};

class ReleaseTest : public testing::TestWithParam<ReleaseCase>, protected CodedSetFixture {};

TEST_P(ReleaseTest, FreesExactlyWhatWasMadeSurfacesFirstAndOnlyOnce) {
  const ReleaseCase& c = GetParam();
  if (!c.missingPicture.empty()) {
    resources.missing.insert(c.missingPicture);
  }
  canvas.backBufferFails = c.backBufferFails;
  // The result is ignored on purpose: a set whose creation failed must be releasable too.
  Create();

  // Comparing vectors checks the order as well as the names. The second release finds nothing
  // because the first one left the members empty.
  EXPECT_EQ(Release(set), AllMembersExcept(c.neverMade));
  EXPECT_THAT(Release(set), IsEmpty());
  EXPECT_FALSE(set.backBuffer || set.backBufferSurface || set.shipImages[0]);
}

// With ROCK missing, 34 - 9 = 25 names remain. rockMask is among them although MONOROCK loads
// after ROCK, so loading goes on past a missing picture and the test for it comes later. With a
// failed back buffer only the bitmap is absent; its surface was made and has to be freed.
INSTANTIATE_TEST_SUITE_P(
    Creations, ReleaseTest,
    testing::Values(ReleaseCase{"Complete", "", false, {}},
                    ReleaseCase{"WithoutSecondShip", "SHIP2", false, {"shipImages[1]"}},
                    // The load test comes after the ball surfaces, before every other surface.
                    ReleaseCase{"LoadTestFailed",
                                "ROCK",
                                false,
                                {"backgroundSurface", "backBufferSurface", "shipSurface",
                                 "shipMaskSurface", "rockSurface", "rockMaskSurface",
                                 "explosionSurface", "backBuffer", "rockImage"}},
                    ReleaseCase{"BackBufferFailed", "", true, {"backBuffer"}}),
    [](const testing::TestParamInfo<ReleaseCase>& row) { return row.param.name; });

TEST(ReleaseEmptySetTest, AnUntouchedSetHasNothingToFree) {
  SpriteSet set;
  EXPECT_THAT(Release(set), IsEmpty());
  // The callback may be left out; this call covers that form on an empty set.
  ReleaseSpriteSet(set);
}

}  // namespace
}  // namespace dravik::test
