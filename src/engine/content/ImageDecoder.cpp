#include "engine/content/ImageDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

// stb_image is compiled here only, for the two formats content uses and without file access.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
namespace {

// The largest single block stb_image may take while it decodes the current image; 0: no
// limit. A PNG's compressed data may inflate to far more than its pixels need (a few
// kilobytes to gigabytes), and stb_image keeps doubling its buffer for it until it runs out
// of memory; with the cap, such an image fails as soon as it outgrows what its size allows.
thread_local size_t g_allocationCap = 0;

// Zeroed memory: a JPEG may use a Huffman table it never defines, which stb_image then reads
// from its working memory as it was left; zeroed, such an image decodes the same on every run
// instead of by what an earlier image left there.
void* CappedMalloc(size_t size) {
    if (g_allocationCap && size > g_allocationCap) return nullptr;
    return std::calloc(1, size);
}

void* CappedRealloc(void* pointer, size_t size) {
    if (g_allocationCap && size > g_allocationCap) return nullptr;
    return std::realloc(pointer, size);
}

}  // namespace

#define STBI_MALLOC(size) CappedMalloc(size)
#define STBI_REALLOC(pointer, size) CappedRealloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace cv {
namespace {

// stb_image 2.27 (the packaged one) builds a Huffman table of a JPEG without checking that
// the table's code counts add up to at most 256, and writes past the table when they do not.
// So every table stb_image would read is checked first, walking the markers as it does: from
// the start marker to the end marker, skipping each segment by its length and the coded data
// between segments byte by byte. A table whose counts overflow refuses the whole image. The
// same walk counts the scans (start-of-scan segments) that stb_image decodes.
struct JpegWalk {
    bool IsJpeg = false;
    bool TablesFit = true;
    int32_t Scans = 0;
};

JpegWalk WalkJpeg(std::span<const uint8_t> bytes) {
    JpegWalk walk;
    const size_t size = bytes.size();
    // stb_image reads zeros past the end.
    auto at = [&](size_t i) -> uint32_t { return i < size ? bytes[i] : 0; };
    size_t i = 0;
    while (at(i) == 0xFF && i < size) ++i;
    if (i == 0 || at(i) != 0xD8) return walk;  // no JPEG: another decoder's bytes
    walk.IsJpeg = true;
    ++i;
    while (i < size) {
        if (bytes[i] != 0xFF) {
            ++i;
            continue;
        }
        size_t m = i + 1;
        while (m < size && bytes[m] == 0xFF) ++m;  // fill bytes
        if (m >= size) break;
        const uint32_t marker = bytes[m];
        if (marker == 0xD9) break;  // the end of the image: nothing after it is read
        // A stuffed zero of coded data, a restart, a start or a temporary marker: no length.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i = m + 1;
            continue;
        }
        const uint32_t length = at(m + 1) << 8 | at(m + 2);
        if (length < 2) break;  // stb_image stops reading here
        if (marker == 0xDA) ++walk.Scans;
        if (marker == 0xC4) {
            size_t table = m + 3;
            for (int32_t left = static_cast<int32_t>(length) - 2; left > 0 && table < size;) {
                uint32_t codes = 0;
                for (size_t k = 1; k <= 16; ++k) codes += at(table + k);
                if (codes > 256) {
                    walk.TablesFit = false;
                    return walk;
                }
                table += 17 + codes;
                left -= static_cast<int32_t>(17 + codes);
            }
        }
        i = m + 1 + length;
    }
    return walk;
}

// What stb_image would read of a PNG, checked first. Chunks are read up to the end chunk; one
// that claims more bytes than follow fails the image (stb_image would first take memory for
// the length it claims, up to gigabytes). stb_image also copies the first data chunk into a
// buffer it has not yet taken when that chunk is empty (a null pointer to memcpy); empty data
// chunks carry nothing, so a PNG with any is decoded from a copy without them.
struct PngCheck {
    bool Fits = true;
    std::optional<std::vector<uint8_t>> Cleaned;
};

PngCheck CheckPngChunks(std::span<const uint8_t> bytes) {
    static constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngCheck check;
    if (bytes.size() < sizeof signature || !std::equal(std::begin(signature), std::end(signature), bytes.begin()))
        return check;
    auto be32 = [&](size_t i) {
        return uint32_t{bytes[i]} << 24 | uint32_t{bytes[i + 1]} << 16 | uint32_t{bytes[i + 2]} << 8 | bytes[i + 3];
    };
    auto typeIs = [&](size_t chunk, const char* type) { return std::equal(type, type + 4, bytes.begin() + chunk + 4); };
    size_t copied = 0;
    // A chunk: its length, its type, its data and a checksum, which stb_image never reads
    // (and of the end chunk not even skips, so it may be missing).
    for (size_t at = sizeof signature; at + 8 <= bytes.size();) {
        const uint32_t length = be32(at);
        if (length > bytes.size() - at - 8) {
            check.Fits = false;
            return check;
        }
        if (typeIs(at, "IEND")) break;
        const size_t next = std::min(bytes.size(), at + 12 + size_t{length});
        if (length == 0 && typeIs(at, "IDAT")) {
            if (!check.Cleaned) check.Cleaned.emplace();
            check.Cleaned->insert(check.Cleaned->end(), bytes.begin() + copied, bytes.begin() + at);
            copied = next;
        }
        at = next;
    }
    if (check.Cleaned) check.Cleaned->insert(check.Cleaned->end(), bytes.begin() + copied, bytes.end());
    return check;
}

}  // namespace

namespace {

std::string SizeText(int64_t width, int64_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// The header checked against the limits; `encoded` becomes the bytes stb_image is to read.
std::optional<ImageInfo> CheckedInfo(std::span<const uint8_t>& encoded, std::optional<std::vector<uint8_t>>& cleaned,
                                     const ImageLimits& limits, std::string* error) {
    auto fail = [&](std::string text) -> std::optional<ImageInfo> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (encoded.empty()) return fail("no image data");
    if (encoded.size() > static_cast<size_t>(INT_MAX)) return fail("image data too large");
    auto png = CheckPngChunks(encoded);
    if (!png.Fits) return fail("PNG image with a chunk longer than its data refused");
    if (png.Cleaned) {
        cleaned = std::move(png.Cleaned);
        encoded = *cleaned;
    }
    const auto jpeg = WalkJpeg(encoded);
    if (!jpeg.TablesFit) return fail("JPEG image with a damaged Huffman table refused");
    int width = 0, height = 0, stored = 0;
    if (!stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &stored))
        return fail("not a PNG or JPEG image");
    if (width <= 0 || height <= 0 || width > ImageDecoder::MaxSide || height > ImageDecoder::MaxSide)
        return fail("image of " + SizeText(width, height) + " pixels refused");
    if (width > limits.MaxWidth || height > limits.MaxHeight)
        return fail("image of " + SizeText(width, height) + " pixels is larger than the " +
                    SizeText(limits.MaxWidth, limits.MaxHeight) + " asked for");
    ImageInfo info{width, height, 1};
    if (info.Pixels() > ImageDecoder::MaxPixels)
        return fail("image of " + SizeText(width, height) + " pixels is more than " +
                    std::to_string(ImageDecoder::MaxPixels) + " pixels");
    if (jpeg.IsJpeg) {
        info.Scans = std::max(jpeg.Scans, 1);
        if (info.Scans > ImageDecoder::MaxScans)
            return fail("JPEG image of " + std::to_string(info.Scans) + " scans refused, more than " +
                        std::to_string(ImageDecoder::MaxScans));
        const int64_t blocks = (int64_t{width} + 7) / 8 * ((int64_t{height} + 7) / 8);
        if (static_cast<int64_t>(encoded.size()) * 8 < blocks)
            return fail("JPEG image of " + SizeText(width, height) + " pixels in " + std::to_string(encoded.size()) +
                        " bytes refused: too few for its blocks");
    }
    return info;
}

}  // namespace

std::optional<ImageInfo> ImageDecoder::ReadInfo(std::span<const uint8_t> encoded, const ImageLimits& limits,
                                                std::string* error) {
    std::optional<std::vector<uint8_t>> cleaned;
    return CheckedInfo(encoded, cleaned, limits, error);
}

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const uint8_t> encoded, int32_t channels, std::string* error,
                                                 const ImageLimits& limits) {
    auto fail = [&](std::string text) -> std::optional<DecodedImage> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (channels != 3 && channels != 4) return fail("unsupported channel count");
    std::optional<std::vector<uint8_t>> cleaned;
    const auto info = CheckedInfo(encoded, cleaned, limits, error);
    if (!info) return std::nullopt;
    int width = info->Width, height = info->Height, stored = 0;
    auto length = static_cast<int>(encoded.size());
    // Every block of a sound decode fits in 16 bytes a pixel (16-bit samples of four channels,
    // and the inflate buffer's one doubling), with the padding of JPEG blocks.
    g_allocationCap = 16 * (static_cast<size_t>(width) + 16) * (static_cast<size_t>(height) + 16) + (size_t{1} << 20);
    unsigned char* pixels = stbi_load_from_memory(encoded.data(), length, &width, &height, &stored, channels);
    g_allocationCap = 0;
    if (!pixels) return fail(std::string("image decoding failed: ") + stbi_failure_reason());
    DecodedImage image;
    image.Width = width;
    image.Height = height;
    image.Channels = channels;
    image.Work = info->Pixels() * info->Scans;
    image.Pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels));
    stbi_image_free(pixels);
    return image;
}

}  // namespace cv
