#include "engine/render/PngCodec.h"

#include <png.h>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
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

// --- the files the game ships and writes -------------------------------------------
// 8-bit RGB or RGBA, not interlaced, of IHDR, IDAT and IEND chunks only, with
// a zlib stream of the 32K window: it inflates in one go into the pixel
// buffer and each row is unfiltered where it ends up, instead of libpng's row
// by row through a row buffer. Anything else, or anything odd (a bad CRC, a
// short or long stream, a bad filter byte, data after IEND), is left to libpng,
// which decodes it or says why not, so both give the same pixels and errors.

uint32_t bigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

#if defined(__SSE2__)
// The filters that lean on the pixel to the left, for 4-byte pixels: one
// pixel a step in 16-bit lanes (the byte sums wrap as the scalar ones do).
__m128i loadPixel(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}
__m128i storePixel(uint8_t* p, __m128i sum) {
    const __m128i bytes = _mm_packus_epi16(_mm_and_si128(sum, _mm_set1_epi16(0xff)), _mm_setzero_si128());
    const int32_t v = _mm_cvtsi128_si32(bytes);
    std::memcpy(p, &v, 4);
    return _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
}
__m128i absolute(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }
__m128i choose(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

bool unfilterRgbaRow(int filter, uint8_t* dst, const uint8_t* src, const uint8_t* prior, std::size_t length) {
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    switch (filter) {
        case 1:
            for (std::size_t i = 0; i < length; i += 4) a = storePixel(dst + i, _mm_add_epi16(loadPixel(src + i), a));
            return true;
        case 3:
            for (std::size_t i = 0; i < length; i += 4) {
                const __m128i average = _mm_srli_epi16(_mm_add_epi16(a, loadPixel(prior + i)), 1);
                a = storePixel(dst + i, _mm_add_epi16(loadPixel(src + i), average));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < length; i += 4) {
                const __m128i b = loadPixel(prior + i);
                const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
                const __m128i pa = absolute(bc), pb = absolute(ac), pc = absolute(_mm_add_epi16(bc, ac));
                const __m128i least = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
                // a on a tie with either, then b before c, as the scalar order.
                const __m128i nearest =
                    choose(_mm_cmpeq_epi16(pa, least), a, choose(_mm_cmpeq_epi16(pb, least), b, c));
                a = storePixel(dst + i, _mm_add_epi16(loadPixel(src + i), nearest));
                c = b;
            }
            return true;
        default: return false;
    }
}
#endif

// Row `src` (its filter byte already read) unfiltered into `dst`, which may start
// before `src` in the same buffer: each byte is read before any write reaches
// it. `prior` is the row above, unfiltered (zeros for the first row).
template <int Bpp>
bool unfilterRow(int filter, uint8_t* dst, const uint8_t* src, const uint8_t* prior, std::size_t length) {
#if defined(__SSE2__)
    if (Bpp == 4 && (filter == 1 || filter == 3 || filter == 4)) return unfilterRgbaRow(filter, dst, src, prior, length);
#endif
    switch (filter) {
        case 0: std::memmove(dst, src, length); return true;
        case 1:
            for (std::size_t i = 0; i < Bpp; ++i) dst[i] = src[i];
            for (std::size_t i = Bpp; i < length; ++i) dst[i] = static_cast<uint8_t>(src[i] + dst[i - Bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) dst[i] = static_cast<uint8_t>(src[i] + prior[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < Bpp; ++i) dst[i] = static_cast<uint8_t>(src[i] + (prior[i] >> 1));
            for (std::size_t i = Bpp; i < length; ++i)
                dst[i] = static_cast<uint8_t>(src[i] + ((dst[i - Bpp] + prior[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < Bpp; ++i) dst[i] = static_cast<uint8_t>(src[i] + prior[i]);
            for (std::size_t i = Bpp; i < length; ++i) {
                const int a = dst[i - Bpp], b = prior[i], c = prior[i - Bpp];
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                const int predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                dst[i] = static_cast<uint8_t>(src[i] + predicted);
            }
            return true;
        default: return false;
    }
}

// Every row of `filtered` (height rows of a filter byte and `length` bytes)
// unfiltered into `out` rows of `length` bytes; `out` may be `filtered`.
template <int Bpp>
bool unfilterRows(uint8_t* out, const uint8_t* filtered, std::size_t length, std::size_t height) {
    const std::vector<uint8_t> zeros(length, 0);
    const uint8_t* prior = zeros.data();
    for (std::size_t y = 0; y < height; ++y) {
        const uint8_t* src = filtered + y * (length + 1);
        uint8_t* dst = out + y * length;
        if (!unfilterRow<Bpp>(src[0], dst, src + 1, prior, length)) return false;
        prior = dst;
    }
    return true;
}

// zlib's Adler-32 of `size` bytes; with SSE2 sixteen bytes a step, as zlib's
// own reads one at a time. The sums are brought down before they can overflow.
uint32_t adler32Of(const uint8_t* p, std::size_t size) {
    constexpr uint32_t kBase = 65521;
    constexpr std::size_t kRun = 5552;  // zlib's NMAX: bytes summed safely in 32 bits
    uint64_t a = 1, b = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    auto lanes = [](__m128i v) {
        alignas(16) uint32_t part[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(part), v);
        return static_cast<uint64_t>(part[0]) + part[1] + part[2] + part[3];
    };
    while (size >= 16) {
        const std::size_t steps = std::min(size, kRun) / 16;
        __m128i sum = zero, sumsBefore = zero, weighted = zero;
        for (std::size_t i = 0; i < steps; ++i, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            sumsBefore = _mm_add_epi32(sumsBefore, sum);
            sum = _mm_add_epi32(sum, _mm_sad_epu8(v, zero));
            weighted = _mm_add_epi32(weighted, _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(v, zero), firstWeights),
                                                             _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), lastWeights)));
        }
        size -= steps * 16;
        b = (b + 16 * steps * a + 16 * lanes(sumsBefore) + lanes(weighted)) % kBase;
        a = (a + lanes(sum)) % kBase;
    }
#endif
    while (size > 0) {
        const std::size_t run = std::min(size, kRun);
        for (std::size_t i = 0; i < run; ++i) {
            a += p[i];
            b += a;
        }
        p += run;
        size -= run;
        a %= kBase;
        b %= kBase;
    }
    return static_cast<uint32_t>(b << 16 | a);
}

// The zlib stream of the IDAT pieces (its header checked by the caller)
// inflated into `out`; true when it fills `out` exactly, its checksum after
// it ends the last piece, and the checksum holds. zlib inflates, as libpng's,
// so both take and refuse the same streams; the checksum is summed here,
// faster than zlib would.
bool inflateWhole(const std::vector<std::pair<const uint8_t*, std::size_t>>& pieces, uint8_t* out,
                  std::size_t size) {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_out = out;
    z.avail_out = static_cast<uInt>(size);
    int status = Z_OK;
    std::size_t header = 2;
    uint8_t check[4];
    std::size_t checkBytes = 0;
    for (auto [piece, length] : pieces) {
        const std::size_t skipped = std::min(header, length);
        piece += skipped;
        length -= skipped;
        header -= skipped;
        if (status == Z_OK) {
            z.next_in = const_cast<Bytef*>(piece);
            z.avail_in = static_cast<uInt>(length);
            while (z.avail_in > 0 && status == Z_OK) status = inflate(&z, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) break;
            piece += length - z.avail_in;
            length = z.avail_in;
        }
        if (status == Z_STREAM_END) {
            if (length > sizeof check - checkBytes) {
                status = Z_DATA_ERROR;
                break;
            }
            std::memcpy(check + checkBytes, piece, length);
            checkBytes += length;
        }
    }
    inflateEnd(&z);
    return status == Z_STREAM_END && z.avail_out == 0 && checkBytes == sizeof check &&
           bigEndian32(check) == adler32Of(out, size);
}

bool decodePlain(const uint8_t* data, std::size_t size, DecodedPng& out) {
    std::size_t pos = 8;
    uint32_t width = 0, height = 0;
    int colorType = 0;
    std::vector<std::pair<const uint8_t*, std::size_t>> idat;
    bool ended = false;
    while (!ended) {
        if (size - pos < 12) return false;
        const uint32_t length = bigEndian32(data + pos);
        if (length > 0x7fffffffu || length > size - pos - 12) return false;
        const uint8_t* type = data + pos + 4;
        const uint8_t* body = type + 4;
        if (crc32(0, type, length + 4) != bigEndian32(body + length)) return false;
        if (pos == 8) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
            width = bigEndian32(body);
            height = bigEndian32(body + 4);
            colorType = body[9];
            if (body[8] != 8 || (colorType != 2 && colorType != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return false;
            if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide ||
                static_cast<std::size_t>(width) * height > kMaxPngPixels)
                return false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            idat.emplace_back(body, length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (idat.empty() || length != 0) return false;
            ended = true;
        } else {
            return false;
        }
        pos += 12 + length;
    }
    if (pos != size) return false;
    // The zlib header as zlib checks it, of the 32K window only: this read
    // takes it, libpng the header's, and with a smaller one this read would
    // reach back further than libpng's may.
    const auto first = std::find_if(idat.begin(), idat.end(), [](const auto& piece) { return piece.second > 0; });
    if (first == idat.end() || first->second < 2 || first->first[0] != 0x78 || (first->first[1] & 0x20) != 0 ||
        (0x7800u | first->first[1]) % 31 != 0)
        return false;

    const int bpp = colorType == 6 ? 4 : 3;
    const std::size_t length = static_cast<std::size_t>(width) * bpp;
    const std::size_t filteredSize = (length + 1) * height;
    const std::size_t pixelsSize = static_cast<std::size_t>(width) * height * 4;
    if (colorType == 6) {
        // Inflated into the pixels themselves; the rows close up as they are unfiltered.
        out.pixels.resize(filteredSize);
        if (!inflateWhole(idat, out.pixels.data(), filteredSize) ||
            !unfilterRows<4>(out.pixels.data(), out.pixels.data(), length, height))
            return false;
        out.pixels.resize(pixelsSize);
        out.hasAlpha = true;
    } else {
        std::vector<uint8_t> rgb(filteredSize);
        if (!inflateWhole(idat, rgb.data(), filteredSize) ||
            !unfilterRows<3>(rgb.data(), rgb.data(), length, height))
            return false;
        out.pixels.resize(pixelsSize);
        const std::size_t count = static_cast<std::size_t>(width) * height;
        for (std::size_t i = 0; i < count; ++i) {
            std::memcpy(&out.pixels[i * 4], &rgb[i * 3], 3);
            out.pixels[i * 4 + 3] = 0xFF;
        }
        out.hasAlpha = false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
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
    if (decodePlain(data, size, out)) return true;
    out = DecodedPng();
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
