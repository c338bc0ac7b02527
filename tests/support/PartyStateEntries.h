#pragma once
// Reads the body of a party-state update request ({"State": [...]}) as the entries a test
// compares: (element id, property number, value text; "<none>" for an entry without value).
//
//   EXPECT_EQ(expected, PartyStateEntries(server.RequestsTo(path)[0].Body));
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace cv::test {

using PartyStateEntry = std::tuple<int32_t, int32_t, std::string>;

inline std::vector<PartyStateEntry> PartyStateEntries(const std::string& body) {
    std::vector<PartyStateEntry> entries;
    const auto tree = nlohmann::json::parse(body);
    for (const auto& state : tree.at("State"))
        entries.emplace_back(state.at("GameSetupElementId").get<int32_t>(), state.at("Property").get<int32_t>(),
                             state.value("Value", std::string("<none>")));
    return entries;
}

}  // namespace cv::test
