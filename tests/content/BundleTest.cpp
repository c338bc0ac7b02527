/*
 * Takes content bundles through their life: BundleWriter packs entries into bytes in memory,
 * ContentBundle opens them, and LoadAsset turns an entry into a text, texture, sound or template.
 * The same calls then get damaged or oversized input, where a null or empty result with an error
 * text or log line is expected instead of an exception. The image tests call ImageDecoder
 * directly, partly on files built or edited byte by byte. The last tests reach bundles through
 * ContentDownload, ResourceLoader and BundleCache. The logger is process-wide, so a test that
 * installs a capturing one removes it at its end.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

#include "base/Log.h"
#include "content/ContentTestSupport.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/ResourcesManifest.h"
#include "engine/content/BundleCache.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/ContentDownload.h"
#include "engine/content/ImageDecoder.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Texture2D.h"
#include "engine/scene/Templates.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

using test::AsText;

// One entry for each kind the tests load, and a picture whose bytes are no image. The tests rely
// on the exact contents: "RIFF....WAVE", for one, is the 12 bytes expected of the sound.
BundleWriter::Entries SampleEntries() {
    return {
        {"texts/Hello.txt", BundleWriter::Bytes("hello")},
        {"Red.png", test::ReadBinaryFixture("content/red-3x2.png")},
        {"Click.wav", BundleWriter::Bytes("RIFF....WAVE")},
        {"Board.template", BundleWriter::Bytes(R"({"Name": "Board", "Children": [{"Name": "Top", "Scale": [2, 2, 2]}]})")},
        {"Broken.png", BundleWriter::Bytes("not an image")},
    };
}

TEST(ContentBundleTest, AssetsByNameAndKind) {
    auto bundle = ContentBundle::OpenFromBytes(BundleWriter::ToBytes(SampleEntries()));
    ASSERT_NE(nullptr, bundle);
    EXPECT_EQ("hello", bundle->LoadAsset<TextAsset>("Hello")->Text());
    EXPECT_EQ(bundle->LoadAsset("Hello"), bundle->LoadAsset("texts/Hello.txt"));  // one asset under every form of its name
    auto red = bundle->LoadAsset<Texture2D>("Red");
    ASSERT_NE(nullptr, red);
    EXPECT_EQ(3, red->Width());
    EXPECT_EQ(2, red->Height());
    // The first pixel in RGBA order: full red at alpha 128, so the alpha of the file must survive
    // loading.
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 128}), std::vector<uint8_t>(red->Pixels().begin(), red->Pixels().begin() + 4));
    EXPECT_EQ(12u, bundle->LoadAsset<AudioClip>("Click")->Data().size());
    auto board = bundle->LoadAsset<TemplateAsset>("Board");
    ASSERT_NE(nullptr, board);
    EXPECT_EQ("Top", board->Root().Children.at(0).Name);
    EXPECT_EQ(nullptr, bundle->LoadAsset("Missing"));
    EXPECT_EQ(nullptr, bundle->LoadAsset<TextAsset>("Red"));  // another kind
}

TEST(ContentBundleTest, BadInputIsRefusedWithAnError) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    std::string error;
    // The bytes begin like a zip entry, but the central directory a zip reader needs is not there.
    EXPECT_EQ(nullptr, ContentBundle::OpenFromBytes(BundleWriter::Bytes("PK\x03\x04 truncated"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(nullptr, ContentBundle::OpenFromBytes({}, &error));
    EXPECT_EQ(nullptr, ContentBundle::OpenFromFile("/nonexistent/bundle.unity3d", &error));
    auto bytes = BundleWriter::ToBytes(SampleEntries());
    // A zip keeps its central directory at the end, so the first half alone has lost it even
    // though its leading entries may be whole.
    bytes.resize(bytes.size() / 2);
    EXPECT_EQ(nullptr, ContentBundle::OpenFromBytes(bytes, &error));

    auto bundle = ContentBundle::OpenFromBytes(BundleWriter::ToBytes(SampleEntries()));
    // An undecodable picture does not stop the bundle from opening. The failure comes when that
    // asset is loaded, and the log has to name it.
    EXPECT_EQ(nullptr, bundle->LoadAsset("Broken"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Broken"));
    // Takes the capturing logger out again, so that later tests do not write into it.
    Log::Install(nullptr);
}

TEST(ContentBundleTest, TheEntriesTogetherAreBounded) {
    // The first entry has the full size allowed to one entry and the second takes what is left of
    // the total, so together they make exactly the total. The refused case adds a third entry of a
    // single byte.
    const uint64_t entry = ContentBundle::MaxEntryBytes, total = ContentBundle::MaxTotalBytes;
    struct Case {
        const char* name;
        std::vector<uint64_t> sizes;
        bool opens;
    } cases[] = {
        {"at the bound", {entry, total - entry}, true},
        {"a byte past it", {entry, total - entry, 1}, false},
    };
    for (const auto& c : cases) {
        const auto bytes = test::BundleOfZeros(c.sizes);
        // Zeros pack so well that the file stays under 1 MiB (1,048,576 bytes). The refusal below
        // therefore depends on the unpacked sizes and not on the length of the input.
        EXPECT_LT(bytes.size(), 1u << 20) << c.name;
        std::string error;
        auto bundle = ContentBundle::OpenFromBytes(bytes, &error);
        EXPECT_EQ(c.opens, bundle != nullptr) << c.name;
        if (!c.opens) {
            EXPECT_EQ("the bundle's entries hold more than " + std::to_string(total) + " bytes together", error);
        }
    }
}

TEST(ContentBundleTest, TemplatesNameOnlyRegisteredKinds) {
    // Parse takes no list of kinds, so the kind has to be registered before the first case is
    // parsed. The handler can be empty because nothing is instantiated here.
    Templates::RegisterKind("KnownKind", [](GameObject&, const ComponentTemplate&) {});
    // The number cases sit around the largest float, about 3.4e38: 3.0e38 fits, while 1e39 and
    // 1e300 do not. 1e-50 is too small for a float but is accepted, since rounding to zero leaves
    // the pose finite.
    struct Case {
        const char* json;
        bool accepted;
    } cases[] = {
        {R"({"Name": "A", "Components": [{"Kind": "KnownKind", "Properties": {"x": "1"}}]})", true},
        {R"({"Name": "A", "Children": [{"Components": [{"Kind": "Shell"}]}]})", false},
        {R"({"Name": "A", "Components": [{"Properties": {}}]})", false},
        {R"({"Name": 3})", false},
        {R"({"Position": [1, 2]})", false},
        {R"({"Position": [1e300, 0, 0]})", false},  // beyond the float range: no infinite pose
        {R"({"Scale": [1, -1e39, 1]})", false},
        {R"({"Scale": [3.0e38, -3.0e38, 1e-50]})", true},
        {R"([1, 2])", false},
        {R"({"Name": "A")", false},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(c.accepted, TemplateAsset::Parse(c.json, &error).has_value()) << c.json;
        // The error text is set exactly when parsing fails. It is a new string for each case, so
        // no earlier message can pass for this one's.
        EXPECT_EQ(c.accepted, error.empty()) << c.json;
    }
    std::string deep;
    // Counting from 0 to MaxDepth + 1 inclusive opens MaxDepth + 2 levels, and the innermost {}
    // adds one more, which is past the limit however the root is counted. The second loop closes
    // as many levels, so the JSON is well formed and depth is the one reason to refuse it.
    for (int i = 0; i <= TemplateAsset::MaxDepth + 1; ++i) deep += R"({"Children": [)";
    deep += "{}";
    for (int i = 0; i <= TemplateAsset::MaxDepth + 1; ++i) deep += "]}";
    EXPECT_FALSE(TemplateAsset::Parse(deep).has_value());
}

TEST(ContentBundleTest, UnloadKeepsOrDestroysLoadedAssets) {
    auto bytes = BundleWriter::ToBytes(SampleEntries());
    auto kept = ContentBundle::OpenFromBytes(bytes);
    auto text = kept->LoadAsset<TextAsset>("Hello");
    // Unload(false) closes the bundle but leaves loaded assets to their holders: the text stays
    // readable, while a new load, even of the same name, gives null.
    kept->Unload(false);
    EXPECT_TRUE(kept->IsUnloaded());
    EXPECT_FALSE(text->IsDestroyed());
    EXPECT_EQ("hello", text->Text());
    EXPECT_EQ(nullptr, kept->LoadAsset("Hello"));

    auto destroyed = ContentBundle::OpenFromBytes(bytes);
    auto texture = destroyed->LoadAsset<Texture2D>("Red");
    // Unload(true) also destroys what was loaded. The shared pointer held here remains valid, but
    // the texture behind it is marked destroyed and its pixels are gone.
    destroyed->Unload(true);
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_TRUE(texture->Pixels().empty());
}

TEST(ImageDecoderTest, RefusesWhatIsNoImageBeforeDecoding) {
    std::string error;
    EXPECT_TRUE(ImageDecoder::Decode(test::ReadBinaryFixture("content/red-3x2.png"), 3, &error).has_value());
    EXPECT_FALSE(ImageDecoder::Decode(test::ReadBinaryFixture("content/wide-header.png"), 4, &error).has_value());
    EXPECT_NE(std::string::npos, error.find("refused"));
    EXPECT_FALSE(ImageDecoder::Decode({}, 4, &error).has_value());
    // A failed LoadImage must leave the texture as it was, so the width is still 4. A successful
    // one replaces the size: 3 x 2 pixels at 3 bytes each are 18 bytes, although the picture
    // itself carries alpha.
    auto texture = Texture2D(4, 4, TextureFormat::DXT1, false);
    EXPECT_FALSE(texture.LoadImage(BundleWriter::Bytes("<html>")));
    EXPECT_EQ(4, texture.Width());  // unchanged
    EXPECT_TRUE(texture.LoadImage(test::ReadBinaryFixture("content/red-3x2.png")));
    EXPECT_EQ(3 * 2 * 3u, texture.Pixels().size());  // no alpha kept
}

// Images the packaged stb_image would mishandle (writing past a Huffman table, a null copy,
// gigabytes taken for a chunk that claims them) are refused first, or cleaned of what carries
// nothing; the checks refuse no sound image.
// A PNG of the given size whose one data chunk inflates to `inflated` bytes of zeros.
std::vector<uint8_t> InflatingPng(uint32_t width, uint32_t height, size_t inflated) {
    // The fixed eight-byte signature with which a PNG starts.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Appends one PNG chunk: big-endian length, four-letter type, data, checksum. The length
    // counts the data alone, so the 13 bytes of IHDR give 0, 0, 0, 13, while the checksum covers
    // type and data together. A wrong checksum could get the picture refused for another reason
    // than the one under test.
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        const auto n = static_cast<uint32_t>(data.size());
        png.insert(png.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        std::vector<uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), data.begin(), data.end());
        const auto crc = static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
        png.insert(png.end(), typed.begin(), typed.end());
        png.insert(png.end(), {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
    };
    auto be = [](uint32_t v) { return std::vector<uint8_t>{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; };
    std::vector<uint8_t> header = be(width);
    auto h = be(height);
    header.insert(header.end(), h.begin(), h.end());
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
    chunk("IHDR", header);
    const std::vector<uint8_t> zeros(inflated, 0);
    // compressBound gives the worst-case size, so compress2 cannot run out of room. The call then
    // overwrites size with the length really used, and the buffer is cut to it so that no padding
    // ends up in the chunk.
    uLongf size = compressBound(static_cast<uLong>(zeros.size()));
    std::vector<uint8_t> compressed(size);
    EXPECT_EQ(Z_OK, compress2(compressed.data(), &size, zeros.data(), static_cast<uLong>(zeros.size()), 9));
    compressed.resize(size);
    chunk("IDAT", compressed);
    chunk("IEND", {});
    return png;
}

TEST(ImageDecoderTest, ChecksWhatTheImageLibraryMishandles) {
    const auto red = test::ReadBinaryFixture("content/red-3x2.png");
    // The offset at which that length field starts: 8 bytes of signature, then the IHDR chunk of 4
    // + 4 + 13 + 4 = 25 bytes.
    const size_t dataChunk = 33;  // the length of red-3x2.png's one data chunk
    // Edits a copy, so that every case starts from the unchanged picture.
    auto edited = [&](const std::function<void(std::vector<uint8_t>&)>& edit) {
        auto bytes = red;
        edit(bytes);
        return bytes;
    };
    // The edits, in order: an IDAT chunk of length 0 with its own checksum goes in before the real
    // one; the top byte of the data length becomes 0x7F, which claims at least 2,130,706,432
    // bytes; the last 4 bytes, the checksum of IEND, are cut; and the start of another chunk is
    // added behind the end. The damage that loses no pixel data must still decode.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* refusal;  // none: decodes as red-3x2.png
    } cases[] = {
        {"Huffman table of 512 codes", test::ReadBinaryFixture("content/huffman-overflow.jpg"), "damaged Huffman table"},
        {"empty first data chunk",
         edited([&](auto& b) { b.insert(b.begin() + dataChunk, {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E}); }),
         nullptr},
        {"data chunk beyond the end", edited([&](auto& b) { b[dataChunk] = 0x7F; }), "chunk longer than its data"},
        {"end chunk without checksum", edited([](auto& b) { b.resize(b.size() - 4); }), nullptr},
        {"bytes after the end chunk", edited([](auto& b) { b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 'I', 'D', 'A', 'T'}); }),
         nullptr},
        {"data inflating to 64 MB for 6 pixels", InflatingPng(3, 2, 64u << 20), "Out of memory"},
    };
    const auto expected = ImageDecoder::Decode(red, 4);
    ASSERT_TRUE(expected.has_value());
    for (const auto& c : cases) {
        std::string error;
        const auto image = ImageDecoder::Decode(c.bytes, 4, &error);
        if (c.refusal) {
            EXPECT_FALSE(image.has_value()) << c.what;
            // Finding the reason in the error shows that the intended check refused the picture,
            // and not some other failure on the way.
            EXPECT_NE(std::string::npos, error.find(c.refusal)) << c.what << ": " << error;
        } else {
            ASSERT_TRUE(image.has_value()) << c.what << ": " << error;
            EXPECT_EQ(expected->Pixels, image->Pixels) << c.what;
        }
    }
    // The same image with data of the size its pixels need: a filter byte and 12 bytes a row.
    const auto sound = ImageDecoder::Decode(InflatingPng(3, 2, 26), 4);
    ASSERT_TRUE(sound.has_value());
    // 3 x 2 pixels of 4 bytes make 24; the two filter bytes of the 26 inflated ones are not part
    // of the pixels.
    EXPECT_EQ(std::vector<uint8_t>(24, 0), sound->Pixels);
}

TEST(BuiltInBundlesTest, TheRepositorysBundlesOpenFromTheStreamingAssetsFolder) {
    test::TemporaryFolders folders;
    ResourcesManifest manifest;
    auto download = ContentDownload::Start(ContentFolders::StreamingAssetsUrl() + "/bundles/manifest.unity3d");
    // A streaming-assets URL is finished when Start returns, so no frame or network pump is needed
    // before the bundle is taken.
    ASSERT_TRUE(download->IsDone());
    auto bundle = download->AssetBundle();
    ASSERT_NE(nullptr, bundle);
    manifest.Init(bundle->LoadAsset<TextAsset>("metadata.json")->Text());

    // Loading from the built-in folder works without any of the loader's four collaborators.
    CDN::ResourceLoader loader(nullptr, nullptr, nullptr, nullptr);
    HandlerList<> unload;
    for (const auto& entry : manifest.LoadOnStart()) {
        auto map = loader.LoadBundleFromFile(entry, &unload, nullptr);
        // One asset is expected for every name the manifest lists; on failure the message gives
        // the bundle's path.
        EXPECT_EQ(entry->Content().size(), map.Size()) << entry->BundlePath();
    }
    // The loads left handlers in the list passed to them. Raising it once must empty it, so that a
    // second unload would find nothing to run again.
    EXPECT_FALSE(unload.Empty());
    unload.Raise();
    EXPECT_TRUE(unload.Empty());

    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    EXPECT_EQ("sounds", CDN::ResourceLoader::BuiltInBundleName("bundles/locale/sounds"));
    // Neither an unknown bundle nor a null manifest throws: both give an empty map and an error in
    // the log. The unload list may be null.
    EXPECT_TRUE(loader.LoadBundleFromFile(std::make_shared<BundleManifest>("bundles/other", BundleData{{"x.txt"}}), nullptr, nullptr)
                    .Empty());
    EXPECT_TRUE(loader.LoadBundleFromFile(nullptr, nullptr, nullptr).Empty());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "LoadBundle error: BundleManifest is null"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "bundles/other"));
    Log::Install(nullptr);
}

TEST(ContentDownloadTest, FileUrlsOutsideTheApplicationAreRefused) {
    test::TemporaryFolders folders;
    // A refused URL still gives a download object, already done and failed, with no bytes and no
    // clip. A caller that waits for IsDone therefore does not hang.
    auto outside = ContentDownload::Start("file:///etc/hostname");
    EXPECT_TRUE(outside->IsDone());
    EXPECT_TRUE(outside->Failed());
    EXPECT_TRUE(outside->Bytes().empty());
    EXPECT_EQ(nullptr, outside->GetAudioClip(false));
    auto notWeb = ContentDownload::Start("ftp://host/x");
    EXPECT_TRUE(notWeb->IsDone());
    EXPECT_TRUE(notWeb->Failed());
}

TEST(ContentDownloadTest, TheCacheKeepsOnlyBundles) {
    test::TemporaryFolders folders;
    BundleCache::Store("https://cdn.test/a.unity3d", 1, BundleWriter::ToBytes(SampleEntries()));
    // The stored bundle answers at once, with no request to pump. The entry belongs to URL and
    // version together: version 2 of the same URL, or version 1 of another, finds nothing.
    auto cached = ContentDownload::StartCached("https://cdn.test/a.unity3d", 1);
    ASSERT_TRUE(cached->IsDone());
    ASSERT_NE(nullptr, cached->AssetBundle());
    EXPECT_FALSE(BundleCache::Lookup("https://cdn.test/a.unity3d", 2).has_value());
    EXPECT_FALSE(BundleCache::Lookup("https://cdn.test/b.unity3d", 1).has_value());
}

}  // namespace
}  // namespace cv
