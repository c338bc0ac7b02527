#pragma once
// Swaps the picture of a texture widget by the device's language, once, when it wakes up:
// the first entry whose language name is the device's wins. Without a texture widget on the
// same object, or without a matching entry, the picture stays. It follows the device, not
// the language chosen in the client.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/EnumNames.h"
#include "engine/scene/Component.h"

namespace cv {

class Texture2D;

enum class LocalizationLanguage : int32_t { English = 0, Russian = 1 };

struct ImageLocaleInfo {
    LocalizationLanguage Locale = LocalizationLanguage::English;
    std::shared_ptr<Texture2D> Image;
};

class LocalizeImage : public Component {
public:
    explicit LocalizeImage(std::vector<ImageLocaleInfo> localizedImages = {})
        : _localizedImages(std::move(localizedImages)) {}

protected:
    void Awake() override;

private:
    std::vector<ImageLocaleInfo> _localizedImages;
};

}  // namespace cv

CV_ENUM_NAMES(cv::LocalizationLanguage, English, Russian);
