#pragma once
// The benchmarks' generated table: a table and party description of about `count` elements,
// served by the benchmarks' web factory and loaded into the model through the online table
// loader. What it is made of is a mix of element kinds (TableMix): the standard one is decks
// of 50 cards (half the elements), bags of 20 tokens, and counters and dice for the rest; a
// mix can also be read from element files, as the demo tables keep their kinds. The elements
// keep one density at any count: the table grows with them (about 97 x 53 at 2,000), so a
// larger table costs more only by what each element costs.
#include <cstdint>
#include <string>
#include <vector>

namespace cv::bench {

inline constexpr int64_t TableId = 42;

// One kind of element: its description, one JSON object of the manifest list as the service
// sends it, and its element id there.
struct ElementKind {
    int64_t ElementId = 0;
    int32_t ElementType = 0;
    std::string Manifest;
};

struct TableMix {
    // What the decks hold, in turn, and the deck.
    std::vector<ElementKind> Cards;
    ElementKind Deck;
    // The bag and what it holds.
    ElementKind Bag;
    ElementKind BagToken;
    // What lies alone, in turn.
    std::vector<ElementKind> Loose;

    static TableMix Standard();
    // The kinds of element files (`{"Manifest": [...]}`, as webd serves them), by their type:
    // cards go into decks, tokens into bags, the rest lies alone. A role without a kind of
    // its own keeps the standard one.
    static TableMix FromElementFiles(const std::vector<std::string>& paths);
};

// The side lengths of the table that `count` elements lie on.
struct TableArea {
    float Width;
    float Depth;
};
TableArea AreaFor(int64_t count);

std::string TableDescription(int64_t count, const TableMix& mix = TableMix::Standard());

void Prepare(int64_t count, const TableMix& mix = TableMix::Standard());
// One load of the served table: the request answered at once, the reply read, the model
// built, the announcements delivered.
void LoadTable();
// Empties the model of the loaded table, its game, seats and players, so the next benchmark
// starts from nothing.
void UnloadTable();

}  // namespace cv::bench
