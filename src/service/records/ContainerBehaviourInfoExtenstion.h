#pragma once
#include <cstdint>
#include <vector>

#include "service/records/ContainerBehaviourRecords.h"

namespace cv {

// Reading and writing the count lists of a container behaviour. Setters given a null record
// do nothing; tests given a null record answer false.
class ContainerBehaviourInfoExtenstion {
public:
    // The denied list {0}.
    static const std::vector<int32_t>& Deny();

    // True exactly for the list {0}.
    static bool IsDenied(const CountList& digits);
    // The normalised allowed list: {-1} for null, empty or a single negative value; otherwise
    // the distinct positive values in ascending order (possibly none).
    static std::vector<int32_t> Allow(const CountList& digits);

    static void AllowDeal(ContainerBehaviourInfo* info, const CountList& digits);
    static void AllowDealUpTo(ContainerBehaviourInfo* info, const CountList& digits);
    static void AllowDraw(ContainerBehaviourInfo* info, const CountList& digits);
    static void AllowDrawUpTo(ContainerBehaviourInfo* info, const CountList& digits);
    static void AllowTake(ContainerBehaviourInfo* info, const CountList& digits);
    // `digits` is not used.
    static void DenyTake(ContainerBehaviourInfo* info, const CountList& digits = std::nullopt);

    static bool IsDealAllowed(const ContainerBehaviourInfo* info);
    static bool IsDealUpToAllowed(const ContainerBehaviourInfo* info);
    static bool IsDrawAllowed(const ContainerBehaviourInfo* info);
    static bool IsDrawUpToAllowed(const ContainerBehaviourInfo* info);
    static bool IsTakeAllowed(const ContainerBehaviourInfo* info);
};

}  // namespace cv
