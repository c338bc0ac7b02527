// Fuzz target of the image decoder: the input is a PNG or JPEG entry of a bundle or a
// downloaded picture, decoded with three channels a pixel and with four. An image decoded
// keeps within the size limits and holds exactly its pixels, and cost at most a bounded work
// per byte of its data (its pixels once a scan): a picture made to be slow (corpus/Image/
// hostile-*) is a fault; an image refused says why and leaves the texture it was loaded into
// as it was.
#include "FuzzCheck.h"
#include "engine/content/ImageDecoder.h"
#include "engine/content/Texture2D.h"

using namespace cv;

namespace {

void CheckDecode(std::span<const uint8_t> bytes, int32_t channels) {
    std::string error;
    const auto image = ImageDecoder::Decode(bytes, channels, &error);
    if (image) {
        CV_FUZZ_CHECK(image->Width > 0 && image->Width <= ImageDecoder::MaxSide && image->Height > 0 &&
                          image->Height <= ImageDecoder::MaxSide,
                      "a decoded image keeps within the size limit");
        CV_FUZZ_CHECK(image->Channels == channels, "a decoded image has the channels asked for");
        CV_FUZZ_CHECK(image->Pixels.size() == static_cast<size_t>(image->Width) * static_cast<size_t>(image->Height) *
                                                  static_cast<size_t>(channels),
                      "a decoded image holds exactly its pixels");
        CV_FUZZ_CHECK(int64_t{image->Width} * image->Height <= ImageDecoder::MaxPixels, "a decoded image keeps within the pixel limit");
        // A deflated PNG row gives at most some thousand pixels a byte, a JPEG at most 512
        // pixels a byte once a scan, for at most MaxScans scans.
        CV_FUZZ_CHECK(image->Work >= int64_t{image->Width} * image->Height &&
                          image->Work <= 16384 * static_cast<int64_t>(bytes.size()) + 4096,
                      "a decoded image cost a bounded work per byte");
        return;
    }
    CV_FUZZ_CHECK(!error.empty(), "a refused image says why");
    Texture2D texture(2, 1, channels == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32, false);
    const auto pixels = texture.Pixels();
    CV_FUZZ_CHECK(!texture.LoadImage(bytes), "a refused image is refused as a texture too");
    CV_FUZZ_CHECK(texture.Width() == 2 && texture.Height() == 1 && texture.Pixels() == pixels,
                  "a refused image leaves the texture as it was");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int32_t channels : {3, 4}) CheckDecode({data, size}, channels);
    return 0;
}
