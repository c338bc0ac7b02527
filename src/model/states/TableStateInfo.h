#pragma once
#include "model/states/ElementStateInfo.h"

namespace cv {

// The state of the table element (`Table::TableStateInfo`): the base state with a scale of
// its own that starts at (1, 1, 1) and stands for the base scale wherever the record is used.
class TableStateInfo : public ElementStateInfo {
public:
    TableStateInfo();

    const Vector3& Scale() const override { return _ownScale; }
    void SetScale(const Vector3& value) override;
    Vector3& MutableScale() override { return _ownScale; }

private:
    Vector3 _ownScale;
};

}  // namespace cv
