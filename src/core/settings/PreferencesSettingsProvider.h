#pragma once
#include <memory>

#include "core/settings/ILocalSettingsProvider.h"
#include "service/web/IPreferenceStore.h"

namespace cv {

// The local settings provider of the application, over the device's preference store.
class PreferencesSettingsProvider final : public ILocalSettingsProvider {
public:
    explicit PreferencesSettingsProvider(std::shared_ptr<IPreferenceStore> store);

    std::string GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;

private:
    std::shared_ptr<IPreferenceStore> _store;
};

}  // namespace cv
