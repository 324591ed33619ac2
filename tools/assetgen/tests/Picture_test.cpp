// Picture: what it saves is what was drawn, its blur keeps to its cells when asked, and a
// picture that cannot be written ends the generator.
#include "Picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

// The alpha of the pixel at (x, y) of an image surface.
int Alpha(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const uint8_t* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return row[x * 4 + 3];
}

std::filesystem::path ScratchFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("assetgen_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

Picture SquareInCorner() {
  Picture picture(40, 30);
  cairo_rectangle(picture.Context(), 0, 0, 10, 10);
  cairo_set_source_rgb(picture.Context(), 1, 0, 0);
  cairo_fill(picture.Context());
  return picture;  // moved out: the caller owns the surface and the context now
}

TEST(PictureTest, SavesWhatWasDrawnAtItsSizeIntoNewFolders) {
  const std::filesystem::path folder = ScratchFolder();
  const Picture picture = SquareInCorner();
  picture.Save(folder, "Textures/deep/square.png");

  using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
  Surface read(cairo_image_surface_create_from_png((folder / "Textures/deep/square.png").c_str()),
               cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(read.get()), 40);
  EXPECT_EQ(cairo_image_surface_get_height(read.get()), 30);
  EXPECT_EQ(Alpha(read.get(), 5, 5), 255);
  EXPECT_EQ(Alpha(read.get(), 20, 20), 0);
  std::filesystem::remove_all(folder);
}

TEST(PictureTest, BlurSpreadsInkButKeepsItInsideItsCellWhenGivenOne) {
  for (const int cellWidth : {0, 20}) {
    SCOPED_TRACE(cellWidth);
    Picture picture(40, 20);
    cairo_rectangle(picture.Context(), 14, 6, 6, 8);  // against the right edge of the first cell
    cairo_set_source_rgb(picture.Context(), 1, 1, 1);
    cairo_fill(picture.Context());
    picture.Blur(2, cellWidth);
    EXPECT_GT(Alpha(picture.Surface(), 12, 10), 0) << "spread within the cell";
    EXPECT_GT(Alpha(picture.Surface(), 17, 4), 0) << "spread upwards";
    if (cellWidth > 0)
      EXPECT_EQ(Alpha(picture.Surface(), 21, 10), 0) << "bled into the next cell";
    else
      EXPECT_GT(Alpha(picture.Surface(), 21, 10), 0);
  }
}

TEST(PictureDeathTest, APictureThatCannotBeWrittenEndsTheGeneratorWithItsPath) {
  const Picture picture(4, 4);
  EXPECT_EXIT(picture.Save("/nonexistent-folder/sub/picture.png"), testing::ExitedWithCode(1),
              "cannot write /nonexistent-folder/sub/picture.png");
}

}  // namespace
