#pragma once
// Assets of content bundles and downloads: named data that the client shows or plays.
// An asset is held by shared pointer; destroying it releases its data at once, and every
// holder then sees an empty, destroyed asset. Nothing in an asset is ever run as code.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cv {

class Asset {
public:
    explicit Asset(std::string name) : _name(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    static constexpr std::string_view StaticTypeName() { return "Asset"; }
    const std::string& Name() const { return _name; }
    // The kind's name, for log lines ("TextAsset", "Texture2D", ...).
    virtual std::string_view TypeName() const = 0;
    bool IsDestroyed() const { return _destroyed; }
    void Destroy() {
        _destroyed = true;
        Release();
    }

protected:
    virtual void Release() = 0;

private:
    std::string _name;
    bool _destroyed = false;
};

// A text (locale texts, the manifest, JSON records).
class TextAsset final : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), _text(std::move(text)) {}
    static constexpr std::string_view StaticTypeName() { return "TextAsset"; }
    std::string_view TypeName() const override { return StaticTypeName(); }
    const std::string& Text() const { return _text; }

protected:
    void Release() override { std::string().swap(_text); }

private:
    std::string _text;
};

// An audio clip as its encoded bytes; the audio back end decodes it when it plays.
class AudioClip final : public Asset {
public:
    AudioClip(std::string name, std::vector<uint8_t> data, bool threeD = false)
        : Asset(std::move(name)), _data(std::move(data)), _threeD(threeD) {}
    static constexpr std::string_view StaticTypeName() { return "AudioClip"; }
    std::string_view TypeName() const override { return StaticTypeName(); }
    const std::vector<uint8_t>& Data() const { return _data; }
    bool Is3D() const { return _threeD; }
    // Unloading frees the sound data; the clip stays as an empty asset.
    void UnloadAudioData() { std::vector<uint8_t>().swap(_data); }

protected:
    void Release() override { UnloadAudioData(); }

private:
    std::vector<uint8_t> _data;
    bool _threeD;
};

}  // namespace cv
