/*
 * Checks the binary table format and the packet format built on it, both by round trip and by
 * feeding the decoders damaged bytes. One sample table holding many value types and key kinds
 * serves the round-trip, truncation and fuzz tests, so a type added there is covered in those
 * three at once. The remaining tests build small tables or write bytes by hand to reach a
 * particular refusal. Refused input must surface as RoomEncodingError; where the reason matters, a
 * test also looks for part of its text.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/Errors.h"
#include "platform/realtime/RoomEncoding.h"
#include "platform/realtime/RoomProtocol.h"

using namespace cv;

namespace {

// The values are picked to expose width and sign mistakes: 200 does not fit a signed byte, -1234
// needs two bytes and a sign, and 1 << 40 does not fit 32 bits. The number 30 is a key three
// times, in three widths, and these must stay separate entries. 0.001f has no exact binary form,
// yet compares equal after a round trip because its bits are carried over unchanged.
RoomTable SampleTable() {
    RoomTable nested;
    nested.Set("id", int32_t{42});
    nested.Set("name", "Anna");
    RoomTable t;
    t.Set(uint8_t{1}, nullptr);
    t.Set(uint8_t{2}, true);
    t.Set(uint8_t{3}, uint8_t{200});
    t.Set(uint8_t{4}, int16_t{-1234});
    t.Set(uint8_t{5}, int32_t{-123456789});
    t.Set(uint8_t{6}, int64_t{-1234567890123456789});
    t.Set(uint8_t{7}, 1.5f);
    t.Set(uint8_t{8}, 2.25);
    t.Set(uint8_t{9}, "Grüße");
    t.Set(uint8_t{10}, std::vector<uint8_t>{0, 1, 255});
    t.Set(uint8_t{11}, std::vector<bool>{true, false, true});
    t.Set(uint8_t{12}, std::vector<int32_t>{1, -2, 3});
    t.Set(uint8_t{13}, std::vector<int64_t>{int64_t{1} << 40});
    t.Set(uint8_t{14}, std::vector<float>{0.001f, -3.5f, 7.0f});
    t.Set(uint8_t{15}, std::vector<std::string>{"a", "", "ö"});
    t.Set(uint8_t{16}, nested);
    t.Set(RoomKey::Of<int16_t>(30), "int16 key");
    t.Set(RoomKey::Of<int32_t>(30), "int32 key");
    t.Set(RoomKey::Of<int64_t>(30), "int64 key");
    t.Set("text key", int32_t{7});
    return t;
}

}  // namespace

TEST(RoomEncoding, EveryTypeAndKeyKindRoundTrips) {
    const RoomTable original = SampleTable();
    const RoomTable decoded = RoomEncoding::DecodeTable(RoomEncoding::EncodeTable(original));
    EXPECT_EQ(decoded, original);
    // Stops the test on a size mismatch, since the loop below indexes both entry lists with the
    // same i. Comparing by position also requires that decoding keeps the order of entries.
    ASSERT_EQ(decoded.Size(), original.Size());
    for (size_t i = 0; i < original.Size(); ++i) {
        EXPECT_EQ(decoded.Entries()[i].first, original.Entries()[i].first) << i;
        EXPECT_EQ(decoded.Entries()[i].second.Type(), original.Entries()[i].second.Type()) << i;
    }
    EXPECT_EQ(*decoded.GetTable(uint8_t{16})->Get<std::string>("name"), "Anna");
    // The writer's size forecast is exact, so its buffer is allocated once.
    EXPECT_EQ(RoomWriter::SizeOf(original), RoomEncoding::EncodeTable(original).size());
}

// Get answers with a pointer that is null when nothing fits, TryGet with an optional. In both, a
// wrong key width or value type looks the same as a missing entry.
TEST(RoomTable, ReadsAreCheckedByTypeAndKeyKind) {
    RoomTable t;
    t.Set(uint8_t{30}, std::vector<float>{1, 2, 3});
    t.Set(RoomKey::Of<int32_t>(10), int32_t{5});
    t.Set(uint8_t{20}, int64_t{9});

    // A plain number is taken as a byte key, so 30 finds the entry set with uint8_t{30}.
    EXPECT_NE(t.Get<std::vector<float>>(30), nullptr);
    // The 32-bit key 10 is not the byte key 10.
    EXPECT_EQ(t.Get<int32_t>(10), nullptr);
    EXPECT_EQ(t.TryGet<int32_t>(RoomKey::Of<int32_t>(10)), 5);
    // A value of another type counts as absent.
    EXPECT_FALSE(t.TryGet<int32_t>(20).has_value());
    EXPECT_EQ(t.Get<std::vector<int32_t>>(30), nullptr);
    EXPECT_EQ(t.GetTable(30), nullptr);
    // 300 is above 255, the largest byte key, and is refused rather than cut down to 44.
    EXPECT_THROW(RoomKey(300), ArgumentException);
}

TEST(RoomTable, MergeReplacesInPlaceAndNullRemoves) {
    RoomTable t{{"a", int32_t{1}}, {"b", int32_t{2}}};
    // Starting from a=1, b=2, the merge must leave a=3, c=true: b goes because its new value is
    // null, and a keeps its position at index 0.
    t.Merge(RoomTable{{"a", int32_t{3}}, {"b", nullptr}, {"c", true}});
    ASSERT_EQ(t.Size(), 2u);
    EXPECT_EQ(t.Entries()[0].first, RoomKey("a"));
    EXPECT_EQ(t.TryGet<int32_t>("a"), 3);
    EXPECT_FALSE(t.Contains("b"));
    EXPECT_EQ(t.TryGet<bool>("c"), true);
}

TEST(RoomEncoding, EveryTruncationOfAValidTableIsRefused) {
    const auto bytes = RoomEncoding::EncodeTable(SampleTable());
    // Runs from the empty prefix to one byte short of the whole; the full buffer is left out
    // because it is valid. The last entry ends in a four-byte number, so even the longest prefix
    // cuts into a value.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::span<const uint8_t> prefix(bytes.data(), n);
        EXPECT_THROW(RoomEncoding::DecodeTable(prefix), RoomEncodingError) << "prefix of " << n;
    }
}

TEST(RoomEncoding, MalformedInputsAreRefusedWithAReason) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Reason;
    };
    // Each entry is meant to break one rule, and Reason is a part of the message that tells this
    // refusal from the others. The huge counts and lengths matter most: the array claims
    // 0x7FFFFFFF elements with four bytes behind it, so the count has to be held against the
    // remaining input before it is believed. In the UTF-8 cases, 0xC3 needs a continuation byte
    // that 0x28 is not, and 0xC0 0xAF is a two-byte spelling of a character that fits in one.
    std::vector<Case> cases = {
        {"empty", {}, "Truncated"},
        {"not a table", {4, 1, 0, 0, 0}, "Expected a table"},
        {"unknown value type", {15, 1, 0, 0, 0, 2, 1, 99}, "Unknown value type"},
        {"bool out of range", {15, 1, 0, 0, 0, 2, 1, 1, 2}, "Bool value"},
        {"table key of a non-key type", {15, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0}, "cannot be a table key"},
        {"duplicate key", {15, 2, 0, 0, 0, 2, 1, 0, 2, 1, 0}, "appears twice"},
        {"huge table count", {15, 0xFF, 0xFF, 0xFF, 0xFF}, "beyond the end"},
        {"huge array count", {15, 1, 0, 0, 0, 2, 1, 11, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}, "beyond the end"},
        {"huge text length", {15, 1, 0, 0, 0, 2, 1, 8, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, "beyond the end"},
        {"text not UTF-8", {15, 1, 0, 0, 0, 2, 1, 8, 2, 0, 0, 0, 0xC3, 0x28}, "not UTF-8"},
        {"overlong UTF-8", {15, 1, 0, 0, 0, 2, 1, 8, 2, 0, 0, 0, 0xC0, 0xAF}, "not UTF-8"},
        {"trailing bytes", {15, 0, 0, 0, 0, 7}, "left over"},
    };
    // A large table with one key twice, far apart: checked once the table is read.
    std::vector<uint8_t> large = {15, 40, 0, 0, 0};
    // Writes keys 0 to 38, then 3 again as the fortieth entry, so the two equal keys stand 36
    // entries apart.
    for (uint8_t k = 0; k < 40; ++k) {
        const uint8_t key = k == 39 ? 3 : k;
        large.insert(large.end(), {2, key, 0});
    }
    cases.push_back({"duplicate key in a large table", large, "Key 3 appears twice"});
    for (const auto& c : cases) {
        try {
            RoomEncoding::DecodeTable(c.Bytes);
            // Reached only if decoding did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.Name << ": decoded";
        } catch (const RoomEncodingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << c.Name << ": " << e.what();
        }
    }
}

TEST(RoomEncoding, TableSizeIsLimited) {
    RoomTable full;
    // Fills keys 0 to MaxTableEntries - 1, exactly the allowed number, which must still pass. The
    // key -1 added afterwards is new, so it raises the count to one too many.
    for (int32_t i = 0; i < static_cast<int32_t>(RoomWriter::MaxTableEntries); ++i) full.Set(RoomKey::Of<int32_t>(i), i);
    EXPECT_EQ(RoomEncoding::DecodeTable(RoomEncoding::EncodeTable(full)).Size(), RoomWriter::MaxTableEntries);
    full.Set(RoomKey::Of<int32_t>(-1), true);
    EXPECT_THROW(RoomEncoding::EncodeTable(full), RoomEncodingError);
    // A hand-made table of many small entries is refused before it is read.
    std::vector<uint8_t> bytes = {15, 0x20, 0xA1, 0x07, 0};  // 500000 entries
    // The bytes behind the count are really there, six for each entry, so the count cannot be
    // refused as reaching beyond the end. The entries also share one key; expecting the limit
    // message shows that the limit is checked before duplicates.
    for (int i = 0; i < 500000; ++i) bytes.insert(bytes.end(), {4, 0, 0, 0, 0, 0});
    try {
        RoomEncoding::DecodeTable(bytes);
        ADD_FAILURE() << "decoded";
    } catch (const RoomEncodingError& e) {
        EXPECT_NE(std::string(e.what()).find("exceeds the limit"), std::string::npos) << e.what();
    }
}

TEST(RoomEncoding, NestingIsLimited) {
    RoomTable t;
    // Starts from an empty table, which is one level, and wraps it MaxDepth - 1 times, giving
    // exactly MaxDepth levels. The table named deeper adds the one level too many.
    for (int i = 0; i < RoomWriter::MaxDepth - 1; ++i) t = RoomTable{{uint8_t{1}, t}};
    EXPECT_NO_THROW(RoomEncoding::DecodeTable(RoomEncoding::EncodeTable(t)));
    RoomTable deeper{{uint8_t{1}, t}};
    EXPECT_THROW(RoomEncoding::EncodeTable(deeper), RoomEncodingError);
    // A hand-made stream of tables nested far deeper is refused, not followed down.
    std::vector<uint8_t> bytes;
    // Seven bytes open a table with one entry whose value is the next table, so 70,000 bytes would
    // lead a recursive decoder 10,000 levels down.
    for (int i = 0; i < 10000; ++i) bytes.insert(bytes.end(), {15, 1, 0, 0, 0, 2, 1});
    EXPECT_THROW(RoomEncoding::DecodeTable(bytes), RoomEncodingError);
}

TEST(RoomEncoding, FuzzedInputNeverCrashesOrOverReads) {
    // A fixed seed makes each run try the same inputs, so a failure can be repeated.
    std::mt19937 random(20240501);
    const auto valid = RoomEncoding::EncodeTable(SampleTable());
    room::Packet packet;
    packet.Kind = room::PacketKind::Event;
    packet.Code = 4;
    packet.Parameters = SampleTable();
    const auto validPacket = room::EncodePacket(packet);
    int decoded = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        // The remainders of i combine in a cycle of 12. Damaged packets come at i % 4 == 2 and
        // reach DecodePacket when i % 12 is 6; damaged tables come at i % 4 == 3 and reach
        // DecodeTable when it is 7 or 11. The other pairings hand a decoder the wrong format on
        // purpose.
        const auto& base = (i % 2) ? valid : validPacket;
        // Each buffer is its own allocation of exactly its size, so the sanitizer catches
        // any read past its end.
        std::vector<uint8_t> bytes;
        switch (i % 4) {
            case 0:  // random bytes of random length
                bytes.resize(random() % 64);
                for (auto& b : bytes) b = static_cast<uint8_t>(random());
                break;
            case 1:  // random bytes behind a table header
                bytes = {15, static_cast<uint8_t>(random() % 8), 0, 0, 0};
                for (int k = static_cast<int>(random() % 48); k > 0; --k) bytes.push_back(static_cast<uint8_t>(random()));
                break;
            default: {  // a valid buffer with a few bytes flipped, then cut
                bytes = base;
                for (int k = 1 + static_cast<int>(random() % 4); k > 0; --k)
                    bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
                // The + 1 lets the full length be drawn too, so some damaged buffers stay uncut.
                bytes.resize(random() % (bytes.size() + 1));
                break;
            }
        }
        try {
            if (i % 3 == 0)
                room::DecodePacket(bytes);
            else
                RoomEncoding::DecodeTable(bytes);
            ++decoded;
        } catch (const RoomEncodingError&) {
            ++refused;
        }
    }
    // Other exceptions would leave the loop, so reaching this sum means that each input was either
    // decoded or refused with RoomEncodingError.
    EXPECT_EQ(decoded + refused, 20000);
    EXPECT_GT(refused, 10000);
}

TEST(RoomProtocol, PacketsRoundTripAndRefuseForeignHeaders) {
    room::Packet p;
    p.Kind = room::PacketKind::Response;
    p.Code = room::OpCode::JoinOrCreate;
    p.ReturnCode = room::ReturnCode::InvalidParameters;
    p.Message = "Room name needed";
    p.Parameters.Set(uint8_t{1}, int32_t{2});
    const auto bytes = room::EncodePacket(p);
    const auto back = room::DecodePacket(bytes);
    EXPECT_EQ(back.Kind, p.Kind);
    EXPECT_EQ(back.Code, p.Code);
    EXPECT_EQ(back.ReturnCode, p.ReturnCode);
    EXPECT_EQ(back.Message, p.Message);
    EXPECT_EQ(back.Parameters, p.Parameters);

    // Each variant starts from the good bytes and changes a single header byte, so the refusal can
    // only come from that byte: index 0 belongs to the magic, 2 is the version, 3 the kind.
    auto wrongMagic = bytes;
    wrongMagic[0] = 'X';
    EXPECT_THROW(room::DecodePacket(wrongMagic), RoomEncodingError);
    auto wrongVersion = bytes;
    wrongVersion[2] = 9;
    EXPECT_THROW(room::DecodePacket(wrongVersion), RoomEncodingError);
    auto wrongKind = bytes;
    wrongKind[3] = 7;
    EXPECT_THROW(room::DecodePacket(wrongKind), RoomEncodingError);
}
