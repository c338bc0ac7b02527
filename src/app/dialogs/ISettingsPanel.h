#pragma once
// The settings dialog as the command that opens it sees it: the dialog's view implements it.
#include "app/SetupSettingsData.h"

namespace cv {

class ISettingsPanel {
public:
    virtual ~ISettingsPanel() = default;
    virtual void Init(const SetupSettingsData& data) = 0;
};

}  // namespace cv
