// The index image's geometry (title band, spacing, cell pitch, rows, baselines, the cut) and the
// HTML image map that goes with it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "index_image_map.h"
#include "index_sheet_layout.h"

namespace {

// Turns a caption count into the three caption switches in a fixed order, name, then date, then
// size, so 2 turns on name and date and 3 turns on all three.
CAppSettings::CreateIndex Settings(int columns, int rows, bool title, int captions, int spacing, bool autospace) {
  CAppSettings::CreateIndex s{};
  s.width = columns;
  s.height = rows;
  s.title = title;
  s.name = captions > 0;
  s.date = captions > 1;
  s.size = captions > 2;
  s.spacing = spacing;
  s.autospace = autospace;
  return s;
}

// An item whose thumbnail is not loaded; the layout is expected to give it no place at all, not an
// empty cell.
const IndexThumb kNone = {false, 0, 0};
IndexThumb Thumb(int width, int height) { return {true, width, height}; }
// Makes count identical square thumbnails, each edge by edge.
std::vector<IndexThumb> Square(size_t count, int edge) { return std::vector<IndexThumb>(count, Thumb(edge, edge)); }

// Where one item is expected to be drawn: its index in the thumbnail list, its left x and the
// baseline the bottom of its thumbnail sits on.
struct Place {
  size_t item;
  int x, baseline;
};

// One layout to check: surfaceHeight is the full grid's height before the cut, height is the
// picture after the cut, and places lists the drawn items in drawing order.
struct Case {
  const char* what;
  CAppSettings::CreateIndex settings;
  int edge;
  std::vector<IndexThumb> thumbs;
  int spacing, pitch, width, surfaceHeight, height;
  std::vector<Place> places;
};

// Worked example for the first case: autospace with edge 90 gives spacing 9 and pitch 90 + 9 = 99,
// so width is 9 + 6 * 99 = 603 and the full grid is 306 tall; only one row is used, so the picture
// is cut to baseline 99 plus 9 = 108.
const Case kCases[] = {
    {"edge 90 with autospace: 99 apart, 9 from the edge", Settings(6, 3, false, 0, 10, true), 90, Square(3, 90), 9, 99,
     603, 306, 108, {{0, 9, 99}, {1, 108, 99}, {2, 207, 99}}},
    {"20 selected in a 6 x 3 grid: the first 18", Settings(6, 3, false, 0, 10, true), 90, Square(20, 90), 9, 99, 603,
     306, 306,
     {{0, 9, 99},   {1, 108, 99},  {2, 207, 99},  {3, 306, 99},  {4, 405, 99},  {5, 504, 99},
      {6, 9, 198},  {7, 108, 198}, {8, 207, 198}, {9, 306, 198}, {10, 405, 198}, {11, 504, 198},
      {12, 9, 297}, {13, 108, 297}, {14, 207, 297}, {15, 306, 297}, {16, 405, 297}, {17, 504, 297}}},
    {"items without a thumbnail leave no gap", Settings(2, 3, false, 0, 4, false), 50,
     {kNone, Thumb(50, 40), kNone, kNone, Thumb(30, 50), Thumb(50, 20), kNone}, 4, 54, 112, 166, 82,
     {{1, 4, 54}, {4, 58, 54}, {5, 4, 78}}},
    {"the title band and three caption lines", Settings(2, 2, true, 3, 5, false), 60, Square(4, 60), 5, 65, 135, 246,
     246, {{0, 5, 85}, {1, 70, 85}, {2, 5, 195}, {3, 70, 195}}},
    {"a row is as tall as its tallest thumbnail, also after one not loaded", Settings(3, 1, false, 1, 0, false), 80,
     {Thumb(80, 30), kNone, Thumb(40, 80), Thumb(80, 60)}, 0, 80, 240, 96, 96, {{0, 0, 80}, {2, 80, 80}, {3, 160, 80}}},
    {"a short last row cuts the picture short", Settings(3, 3, false, 1, 10, false), 100,
     {Thumb(100, 100), Thumb(100, 100), Thumb(100, 100), Thumb(100, 50)}, 10, 110, 340, 386, 211,
     {{0, 10, 110}, {1, 120, 110}, {2, 230, 110}, {3, 10, 185}}},
    {"spacing above 100 is held at 100", Settings(1, 1, false, 0, 500, false), 40, Square(1, 40), 100, 140, 240, 240,
     240, {{0, 100, 140}}},
    {"negative spacing is none", Settings(1, 1, false, 0, -7, false), 40, Square(1, 40), 0, 40, 40, 40, 40,
     {{0, 0, 40}}},
    {"autospace is held at 100 too", Settings(1, 1, false, 0, 0, true), 1500, Square(1, 10), 100, 1600, 1700, 1700,
     210, {{0, 100, 110}}},
    {"no thumbnail loaded: the title and the margin", Settings(6, 3, true, 2, 10, false), 90, {kNone, kNone}, 10, 100,
     610, 421, 30, {}},
    {"a grid of no columns or rows is one cell", Settings(0, -3, false, 0, 10, false), 50, Square(3, 50), 10, 60, 70,
     70, 70, {{0, 10, 60}}},
};

// Besides the listed values, each place must carry its own thumbnail's size, and the cut height
// may never exceed the full grid's height.
TEST(IndexSheetLayout, Geometry) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const IndexSheetLayout layout = LayOutIndexSheet(c.settings, c.edge, c.thumbs);
    EXPECT_EQ(layout.spacing, c.spacing);
    EXPECT_EQ(layout.pitch, c.pitch);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.surfaceHeight, c.surfaceHeight);
    EXPECT_EQ(layout.height, c.height);
    EXPECT_LE(layout.height, layout.surfaceHeight);
    ASSERT_EQ(layout.places.size(), c.places.size());
    for (size_t i = 0; i < c.places.size(); ++i) {
      const IndexPlace& place = layout.places[i];
      EXPECT_EQ(place.item, c.places[i].item) << i;
      EXPECT_EQ(place.x, c.places[i].x) << i;
      EXPECT_EQ(place.baseline, c.places[i].baseline) << i;
      EXPECT_EQ(place.width, c.thumbs[place.item].width) << i;
      EXPECT_EQ(place.height, c.thumbs[place.item].height) << i;
      // Each caption line is 15 rows apart and the last box reaches 16 rows down, so three lines
      // end 2 * 15 + 16 = 46 below the baseline, as in the title case: 195 + 46 = 241, within 246.
      const int captionsBottom = layout.captionLines ? (layout.captionLines - 1) * 15 + 16 : 0;
      EXPECT_LE(place.baseline + captionsBottom, layout.height) << i << ": the captions' boxes lie on the picture";
    }
  }
}

// Runs with no thumbnails at all, so only the title band and caption count are checked: 20 rows
// for a title, and one line for each caption switch.
TEST(IndexSheetLayout, TitleAndCaptionLines) {
  const IndexSheetLayout bare = LayOutIndexSheet(Settings(1, 1, false, 0, 0, false), 10, {});
  EXPECT_EQ(bare.titleBand, 0);
  EXPECT_EQ(bare.captionLines, 0);
  const IndexSheetLayout full = LayOutIndexSheet(Settings(1, 1, true, 3, 0, false), 10, {});
  EXPECT_EQ(full.titleBand, 20);
  EXPECT_EQ(full.captionLines, 3);
}

TEST(IndexImageMap, OneAreaAThumbnailLinkingItsFile) {
  const std::vector<IndexThumb> thumbs = {Thumb(90, 60), kNone, Thumb(45, 90)};
  const IndexSheetLayout layout = LayOutIndexSheet(Settings(6, 3, false, 0, 10, true), 90, thumbs);
  // Coordinates run from left and top to right - 1 and bottom - 1: the 90 x 60 beach thumbnail at
  // x 9 on baseline 99 gives 9,39,98,98; the unloaded item gets no area, and spaces, # and & in a
  // name are percent-encoded.
  EXPECT_EQ(IndexImageMap(layout.places, {"beach.jpg", "not loaded.jpg", "my pic #1 & co.jpg"}),
            "<map name=\"IMAGEMAP_NAME\">\r\n"
            "    <area shape=\"rect\" coords=\"9,39,98,98\" href=\"beach.jpg\">\r\n"
            "    <area shape=\"rect\" coords=\"108,9,152,98\" href=\"my%20pic%20%231%20%26%20co.jpg\">\r\n"
            "    <area shape=\"default\" nohref>\r\n"
            "</map>\r\n"
            "<img border=\"0\" src=\"IMAGEMAP_IMAGENAME\" usemap=\"#IMAGEMAP_NAME\">\r\n");
}

// Only the first 18 of the 20 items get places in a 6 x 3 grid, so p18.jpg and p19.jpg must not
// appear in the map.
TEST(IndexImageMap, TwentySelectedInASixByThreeGridMakeEighteenAreas) {
  const IndexSheetLayout layout = LayOutIndexSheet(Settings(6, 3, false, 0, 10, true), 90, Square(20, 90));
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("p" + std::to_string(i) + ".jpg");
  const std::string map = IndexImageMap(layout.places, names);
  size_t areas = 0;
  // Each search starts one character past the last hit, so every occurrence is counted once.
  for (size_t at = 0; (at = map.find("shape=\"rect\"", at)) != std::string::npos; ++at) ++areas;
  EXPECT_EQ(areas, 18u);
  EXPECT_NE(map.find("href=\"p17.jpg\""), std::string::npos);
  EXPECT_EQ(map.find("href=\"p18.jpg\""), std::string::npos);
}

}  // namespace
