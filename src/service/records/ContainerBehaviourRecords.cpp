/*
 * Turns a caller's list of counts into the stored form of a container's deal, draw and take
 * permissions, and answers from that form whether an operation is open. The setters normalise
 * their input through Allow and write the result into the record; the tests read the same lists
 * back through IsDenied, so {0} is the one form that closes an operation. Deal and draw each have
 * a plain and an up-to list, and opening one closes the other.
 */
#include "service/records/ContainerBehaviourRecords.h"

#include <algorithm>

#include "service/records/ContainerBehaviourInfoExtenstion.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD_KEEPING(ContainerBehaviourInfo, Deal, DealUpTo, Draw, DrawUpTo, Take)
CV_JSON_RECORD_DERIVED_KEEPING(DeckBehaviourInfo, ContainerBehaviourInfo, AllowShuffle)
CV_JSON_RECORD_DERIVED_KEEPING(BagBehaviourInfo, ContainerBehaviourInfo, VisibleToOthersOnTake)

const std::vector<int32_t>& ContainerBehaviourInfoExtenstion::Deny() {
    static const std::vector<int32_t> deny{0};
    return deny;
}

bool ContainerBehaviourInfoExtenstion::IsDenied(const CountList& digits) {
    // A null list fails the first test and so counts as not denied. The size test comes before the
    // element access, which keeps an empty list from being indexed.
    return digits && digits->size() == 1 && (*digits)[0] == 0;
}

std::vector<int32_t> ContainerBehaviourInfoExtenstion::Allow(const CountList& digits) {
    if (!digits || digits->empty() || (digits->size() == 1 && (*digits)[0] < 0)) return {-1};
    std::vector<int32_t> result;
    // Zeros and negative values are dropped here: {3, -1, 1, 3} leaves {3, 1, 3}, which the steps
    // below turn into {1, 3}.
    for (int32_t value : *digits)
        if (value > 0) result.push_back(value);
    std::sort(result.begin(), result.end());
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

void ContainerBehaviourInfoExtenstion::AllowDeal(ContainerBehaviourInfo* info, const CountList& digits) {
    if (!info) return;
    info->Deal = Allow(digits);
    // Closing the other form keeps the two deal modes exclusive, whatever the record held before.
    info->DealUpTo = Deny();
}

void ContainerBehaviourInfoExtenstion::AllowDealUpTo(ContainerBehaviourInfo* info, const CountList& digits) {
    if (!info) return;
    info->Deal = Deny();
    info->DealUpTo = Allow(digits);
}

void ContainerBehaviourInfoExtenstion::AllowDraw(ContainerBehaviourInfo* info, const CountList& digits) {
    if (!info) return;
    info->Draw = Allow(digits);
    info->DrawUpTo = Deny();
}

void ContainerBehaviourInfoExtenstion::AllowDrawUpTo(ContainerBehaviourInfo* info, const CountList& digits) {
    if (!info) return;
    info->Draw = Deny();
    info->DrawUpTo = Allow(digits);
}

void ContainerBehaviourInfoExtenstion::AllowTake(ContainerBehaviourInfo* info, const CountList& digits) {
    if (!info) return;
    info->Take = Allow(digits);
}

void ContainerBehaviourInfoExtenstion::DenyTake(ContainerBehaviourInfo* info, const CountList&) {
    if (!info) return;
    info->Take = Deny();
}

bool ContainerBehaviourInfoExtenstion::IsDealAllowed(const ContainerBehaviourInfo* info) {
    return info && !IsDenied(info->Deal);
}

bool ContainerBehaviourInfoExtenstion::IsDealUpToAllowed(const ContainerBehaviourInfo* info) {
    return info && !IsDenied(info->DealUpTo);
}

bool ContainerBehaviourInfoExtenstion::IsDrawAllowed(const ContainerBehaviourInfo* info) {
    return info && !IsDenied(info->Draw);
}

bool ContainerBehaviourInfoExtenstion::IsDrawUpToAllowed(const ContainerBehaviourInfo* info) {
    return info && !IsDenied(info->DrawUpTo);
}

bool ContainerBehaviourInfoExtenstion::IsTakeAllowed(const ContainerBehaviourInfo* info) {
    return info && !IsDenied(info->Take);
}

}  // namespace cv
