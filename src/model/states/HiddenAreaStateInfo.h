#pragma once
#include "model/states/ElementStateInfo.h"
#include "service/records/SeatColor.h"

namespace cv {

// The state of a hidden area: the base state and the colour of the seat that owns the area.
// The colour marks the record changed on every write, equal or not.
class HiddenAreaStateInfo : public ElementStateInfo {
public:
    HiddenAreaStateInfo() = default;

    cv::SeatColor SeatColor() const { return _seatColor; }
    void SetSeatColor(cv::SeatColor value);

    void ToJson(JsonWriter& json) const override;

protected:
    bool ReadProperty(const std::string& lowerName, const JsonValue& value) override;

private:
    cv::SeatColor _seatColor = cv::SeatColor::Unknown;
};

}  // namespace cv
