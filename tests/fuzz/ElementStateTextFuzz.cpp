// Fuzz target of the element-state texts, the `Properties` text of every saved element: the
// first byte picks the kind (plain element, counter, hidden area, table, container, deck),
// the rest is the text. Reading either gives a state or raises JsonParseError; a state read
// is written by its kind's writer, and what was written reads back into a state that writes
// the very same text again (the rounding to three decimals is done once, on the first write).
#include <functional>

#include "FuzzCheck.h"
#include "JsonService.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ContainerStateText.h"
#include "model/states/CounterStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "model/states/ElementStateText.h"
#include "model/states/HiddenAreaStateInfo.h"
#include "model/states/TableStateInfo.h"

using namespace cv;

namespace {

template <class State>
void RoundTrip(std::string_view text, std::shared_ptr<State> (*read)(std::string_view),
               std::string (*write)(const State&)) {
    fuzz::CheckTextRoundTrip(text, read, write);
}

const std::function<void(std::string_view)> Kinds[] = {
    [](std::string_view t) { RoundTrip<ElementStateInfo>(t, ElementStateText::Read, ElementStateText::Write); },
    [](std::string_view t) { RoundTrip<CounterStateInfo>(t, ElementStateText::ReadCounter, ElementStateText::WriteCounter); },
    [](std::string_view t) {
        RoundTrip<HiddenAreaStateInfo>(t, ElementStateText::ReadHiddenArea, ElementStateText::WriteHiddenArea);
    },
    [](std::string_view t) { RoundTrip<TableStateInfo>(t, ElementStateText::ReadTable, ElementStateText::WriteTable); },
    [](std::string_view t) { RoundTrip<ContainerStateInfo>(t, ContainerStateText::Read, ContainerStateText::WriteContainer); },
    [](std::string_view t) { RoundTrip<ContainerStateInfo>(t, ContainerStateText::Read, ContainerStateText::WriteDeck); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallJsonService();
    if (size == 0) return 0;
    Kinds[data[0] % std::size(Kinds)](fuzz::Text({data + 1, size - 1}));
    return 0;
}
