#include "engine/render/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace engine {

namespace {

// Everything a libpng callback touches lives here, in memory that outlives
// the longjmp: locals of the function that calls setjmp must not be relied on
// after an error.
struct PngJob {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    std::vector<uint8_t>* sink = nullptr;
    std::string error;
    std::vector<png_bytep> rows;
};

void onError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    if (job && job->error.empty()) job->error = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (length > job->size - job->pos) {
        job->error = "the PNG data ends early";
        png_longjmp(png, 1);
    }
    std::memcpy(out, job->data + job->pos, length);
    job->pos += length;
}

void writeBytes(png_structp png, png_bytep in, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    job->sink->insert(job->sink->end(), in, in + length);
}

void flushNothing(png_structp) {}

// Only libpng calls and plain data after setjmp; returns false on any error.
bool readImage(png_structp png, png_infop info, PngJob* job, DecodedPng* out) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_read_fn(png, job, readBytes);
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (static_cast<std::size_t>(width) * height > kMaxPngPixels) {
        job->error = "the PNG image is too large";
        return false;
    }
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool tRNS = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    out->hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || tRNS;

    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (tRNS) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!out->hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) {
        job->error = "unsupported PNG pixel layout";
        return false;
    }
    out->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    job->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) job->rows[y] = out->pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, job->rows.data());
    png_read_end(png, nullptr);
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    return true;
}

bool writeImage(png_structp png, png_infop info, PngJob* job, const uint8_t* rgba, int width, int height,
                bool withAlpha, std::vector<uint8_t>* rgbRows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, job, writeBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    job->rows.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::size_t offset = static_cast<std::size_t>(y) * width;
        job->rows[y] = withAlpha ? const_cast<png_bytep>(rgba + offset * 4) : rgbRows->data() + offset * 3;
    }
    png_write_image(png, job->rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool isPngSignature(const uint8_t* data, std::size_t size) {
    return data && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool decodePng(const uint8_t* data, std::size_t size, DecodedPng& out, std::string& error) {
    out = DecodedPng();
    if (!isPngSignature(data, size)) {
        error = "not a PNG file";
        return false;
    }
    PngJob job;
    job.data = data;
    job.size = size;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
    if (!png) {
        error = "cannot start the PNG reader";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "cannot start the PNG reader";
        return false;
    }
    const bool ok = readImage(png, info, &job, &out);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        error = job.error.empty() ? "damaged PNG data" : job.error;
        out = DecodedPng();
    }
    return ok;
}

bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& out,
               std::string& error) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0 || width > kMaxPngSide || height > kMaxPngSide) {
        error = "no image to write";
        return false;
    }
    std::vector<uint8_t> rgb;
    if (!withAlpha) {
        const std::size_t n = static_cast<std::size_t>(width) * height;
        rgb.resize(n * 3);
        for (std::size_t i = 0; i < n; ++i) std::memcpy(&rgb[i * 3], rgba + i * 4, 3);
    }
    PngJob job;
    job.sink = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
    if (!png) {
        error = "cannot start the PNG writer";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "cannot start the PNG writer";
        return false;
    }
    const bool ok = writeImage(png, info, &job, rgba, width, height, withAlpha, &rgb);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        error = job.error.empty() ? "PNG writing failed" : job.error;
        out.clear();
    }
    return ok;
}

}  // namespace engine
