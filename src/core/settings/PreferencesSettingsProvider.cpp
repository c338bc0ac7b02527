/*
 * Reads and writes setting texts through a shared preference store. Without a store, reads give
 * the empty text and writes do nothing, so callers need no check of their own.
 */
#include "core/settings/PreferencesSettingsProvider.h"

#include <exception>

#include "base/Log.h"

namespace cv {

PreferencesSettingsProvider::PreferencesSettingsProvider(std::shared_ptr<IPreferenceStore> store)
    : _store(std::move(store)) {}

std::string PreferencesSettingsProvider::GetString(const std::string& key) const {
    // The key is looked up first, so an absent key does not depend on what the store answers.
    if (!_store || !_store->HasKey(key)) return {};
    return _store->GetString(key);
}

void PreferencesSettingsProvider::SetString(const std::string& key, const std::string& value) {
    if (!_store) return;
    try {
        _store->SetString(key, value);
    } catch (const std::exception& error) {
        // A full or broken store loses the setting; the caller goes on.
        Log::Warn("The preference '" + key + "' could not be stored", error);
    }
}

}  // namespace cv
