/*
 * Writes small PNGs to the test temp folder and reads them back through read_png_rows, whose sink
 * gets the size from begin and then the pixel rows in bands. The bands are joined again and
 * compared with what load_png gives for the same file, so both readers must agree. Cut, foreign
 * and missing files must return false with their path in the error text, while a begin that
 * returns false ends the read early without making it a failure.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/gfx/image.h"
#include "engine/gfx/png_rows.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;

// Reads a file band by band and puts the bands back together, checking each band's place.
struct Collected {
  int w = -1, h = -1, bands = 0;
  bool in_order = true;
  std::vector<uint8_t> rgba;
};

bool collect(const std::string& path, int band_rows, Collected* c, std::string* err) {
  PngRowSink sink;
  sink.begin = [c](int w, int h) {
    // The band callback multiplies by this width, so it must be stored before the first band
    // arrives.
    c->w = w;
    c->h = h;
    return true;
  };
  sink.band = [c](int y, int rows, const uint8_t* px) {
    // Must run before the insert: rgba then holds just the rows above y. With w 7 and bands of 3
    // rows, the second band has y 3 and must find 7 * 3 * 4 = 84 bytes. Once false, the flag stays
    // false.
    c->in_order = c->in_order && y * c->w * 4 == static_cast<int>(c->rgba.size());
    c->rgba.insert(c->rgba.end(), px, px + static_cast<size_t>(rows) * static_cast<size_t>(c->w) * 4);
    ++c->bands;
  };
  return read_png_rows(path, band_rows, sink, err);
}

fs::path temp(const std::string& name) { return fs::path(testing::TempDir()) / name; }

// Every pixel different, so a band in the wrong place or a dropped channel shows.
std::vector<uint8_t> pattern(int w, int h, int channels) {
  std::vector<uint8_t> px(static_cast<size_t>(w * h * channels));
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + i / 5);
  return px;
}

TEST(PngRows, BandsRebuildTheImageWhateverItsChannels) {
  struct Case {
    int channels, band_rows;
  } cases[] = {{4, 3}, {4, 64}, {4, 1}, {3, 4}, {1, 5}, {2, 2}};
  const int w = 7, h = 10;
  for (const Case& c : cases) {
    const std::string path = temp("rows_" + std::to_string(c.channels) + ".png").string();
    const std::vector<uint8_t> src = pattern(w, h, c.channels);
    ASSERT_TRUE(stbi_write_png(path.c_str(), w, h, c.channels, src.data(), w * c.channels));
    Image want;
    ASSERT_TRUE(load_png(path, &want, nullptr));
    Collected got;
    std::string err;
    ASSERT_TRUE(collect(path, c.band_rows, &got, &err)) << err;
    EXPECT_EQ(got.w, w);
    EXPECT_EQ(got.h, h);
    EXPECT_TRUE(got.in_order);
    // Rounded up, since the last band may be short: 10 rows in bands of 3 make 12 / 3 = 4 bands,
    // and bands of 64 make 73 / 64 = 1.
    EXPECT_EQ(got.bands, (h + c.band_rows - 1) / c.band_rows) << c.channels << " channels";
    EXPECT_EQ(got.rgba, want.rgba) << c.channels << " channels, bands of " << c.band_rows;
  }
}

TEST(PngRows, BadFilesFailWithTheirName) {
  const int w = 16, h = 16;
  const std::string good = temp("rows_good.png").string();
  const std::vector<uint8_t> src = pattern(w, h, 4);
  ASSERT_TRUE(stbi_write_png(good.c_str(), w, h, 4, src.data(), w * 4));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string cut = temp("rows_cut.png").string(), junk = temp("rows_junk.png").string();
  // The first half still begins with a valid PNG signature, so this one fails later in the read
  // than the junk file does.
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(junk, std::ios::binary) << "not a png at all";
  for (const std::string& path : {cut, junk, temp("rows_missing.png").string()}) {
    Collected got;
    std::string err;
    EXPECT_FALSE(collect(path, 4, &got, &err)) << path;
    EXPECT_NE(err.find(path), std::string::npos) << err;
  }
}

TEST(PngRows, ABeginThatDeclinesReadsNoRows) {
  const std::string path = temp("rows_declined.png").string();
  const std::vector<uint8_t> src = pattern(4, 4, 4);
  ASSERT_TRUE(stbi_write_png(path.c_str(), 4, 4, 4, src.data(), 16));
  int bands = 0;
  PngRowSink sink;
  sink.begin = [](int, int) { return false; };
  sink.band = [&](int, int, const uint8_t*) { ++bands; };
  // Declining counts as success, and the caller may pass no error string.
  EXPECT_TRUE(read_png_rows(path, 2, sink, nullptr));
  EXPECT_EQ(bands, 0);
}

}  // namespace
