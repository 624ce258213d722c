/*
 * Decodes a PNG into 8-bit RGBA rows and hands them to the caller's sink in bands. read_png_rows
 * loads the whole compressed file, checks its signature and owns the libpng structs; decode sets
 * up the conversions, calls begin, then refills one buffer for each band call. libpng errors jump
 * back to the setjmp in decode, with their text left in Source.
 */
#include "engine/gfx/png_rows.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

#include "engine/io/file_read.h"

namespace eng {

namespace {

struct Source {
  const uint8_t* data;
  size_t size, at;
  char message[200];
};

// Comparing n with the bytes left avoids a sum that could wrap around. png_error does not return,
// so the copy runs only when it fits.
void read_bytes(png_structp png, png_bytep out, png_size_t n) {
  auto* s = static_cast<Source*>(png_get_io_ptr(png));
  if (n > s->size - s->at) png_error(png, "truncated file");
  std::memcpy(out, s->data + s->at, n);
  s->at += n;
}

void on_error(png_structp png, png_const_charp msg) {
  auto* s = static_cast<Source*>(png_get_error_ptr(png));
  // libpng requires this handler not to return. The text, cut to 199 characters, stays in Source
  // for read_png_rows to report after the jump.
  std::snprintf(s->message, sizeof s->message, "%s", msg);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// Everything that must survive a longjmp lives outside this function's frame.
struct Decode {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<uint8_t> band;
  std::vector<png_bytep> rows;
  int w = 0, h = 0;
};

bool decode(Decode& d, Source& src, int band_rows, const PngRowSink& sink) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_set_read_fn(d.png, &src, read_bytes);
  png_set_user_limits(d.png, 16384, 16384);
  png_read_info(d.png, d.info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, type = 0, interlace = 0;
  png_get_IHDR(d.png, d.info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
  // Whatever the file holds becomes 8-bit RGBA.
  if (depth == 16) png_set_strip_16(d.png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(d.png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(d.png);
  if (png_get_valid(d.png, d.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(d.png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(d.png);
  // Images with neither an alpha channel nor a tRNS chunk get an opaque fourth byte.
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(d.png, d.info, PNG_INFO_tRNS))
    png_set_filler(d.png, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  // The band is sized at w * 4 bytes a row, so a longer row would be written past its end; a width
  // of 100 must give 400.
  if (png_get_rowbytes(d.png, d.info) != static_cast<size_t>(w) * 4) png_error(d.png, "unexpected row layout");
  d.w = static_cast<int>(w);
  d.h = static_cast<int>(h);
  if (!sink.begin(d.w, d.h)) return true;
  // An interlaced file needs every row at once; ours are not interlaced and go a band at a time.
  const int step = passes > 1 ? d.h : std::max(1, band_rows);
  // With 100 rows and band_rows of 64, the buffer holds 64 rows and the sink gets 64, then 36.
  d.band.resize(static_cast<size_t>(d.w) * 4 * static_cast<size_t>(std::min(step, d.h)));
  d.rows.resize(static_cast<size_t>(std::min(step, d.h)));
  for (size_t i = 0; i < d.rows.size(); ++i) d.rows[i] = d.band.data() + i * static_cast<size_t>(d.w) * 4;
  if (passes > 1) {
    png_read_image(d.png, d.rows.data());
    sink.band(0, d.h, d.band.data());
  } else {
    for (int y = 0; y < d.h; y += step) {
      const int n = std::min(step, d.h - y);
      png_read_rows(d.png, d.rows.data(), nullptr, static_cast<png_uint_32>(n));
      sink.band(y, n, d.band.data());
    }
  }
  // Reads on to the end chunk, so a file cut short after its last row still returns false, though
  // the sink has had every row.
  png_read_end(d.png, nullptr);
  return true;
}

}  // namespace

bool read_png_rows(const std::string& path, int band_rows, const PngRowSink& sink, std::string* error) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (read_file(path, &bytes, &why) != ReadStatus::Ok) {
    if (error) *error = why.empty() ? path + ": no such image" : why;
    return false;
  }
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    if (error) *error = path + ": not a PNG file";
    return false;
  }
  Source src{bytes.data(), bytes.size(), 0, {0}};
  Decode d;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, on_error, on_warning);
  d.info = d.png ? png_create_info_struct(d.png) : nullptr;
  if (!d.png || !d.info) {
    if (d.png) png_destroy_read_struct(&d.png, nullptr, nullptr);
    if (error) *error = path + ": out of memory";
    return false;
  }
  const bool ok = decode(d, src, band_rows, sink);
  png_destroy_read_struct(&d.png, &d.info, nullptr);
  if (!ok && error) *error = path + ": " + src.message;
  return ok;
}

}  // namespace eng
