/*
 * Log appends each message as a line to one string, trims the oldest text past the limit and moves
 * the scroll position to the end.
 */
#include "core/logging/ScreenConsole.h"

#include "base/Format.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Config.h"

namespace cv {

std::shared_ptr<ScreenConsole> ScreenConsole::Create() {
    auto object = GameObject::Create("ScreenConsole" + ShortestText(static_cast<float>(Runtime::Instance().Time())));
    return Create(object.get());
}

std::shared_ptr<ScreenConsole> ScreenConsole::Create(GameObject* parent) {
    if (!parent) return nullptr;
    return parent->AddComponent<ScreenConsole>();
}

ScreenConsole::ScreenConsole() : _isVisible(Config::Instance().IsEditor()) {}

void ScreenConsole::Log(std::string_view message) {
    _consoleText.append(message);
    _consoleText.push_back('\n');
    TrimLog(Limit);
    // Far past the end keeps the view at the newest line.
    _scrollPosition.y += 1'000'000.0f;
}

void ScreenConsole::TrimLog(size_t limit) {
    if (_consoleText.size() <= limit) return;
    // The size check above keeps this from wrapping. With limit 6, "aa\nbbb\ncc\n" has 10 bytes: 4
    // are cut, leaving "bb\ncc\n", and the broken line goes next, leaving "cc\n".
    size_t cut = _consoleText.size() - limit;
    // Not inside a UTF-8 sequence.
    while (cut < _consoleText.size() && (static_cast<unsigned char>(_consoleText[cut]) & 0xC0) == 0x80) ++cut;
    _consoleText.erase(0, cut);
    size_t lineBreak = _consoleText.find('\n');
    // Text without a line break is kept as cut.
    if (lineBreak != std::string::npos) _consoleText.erase(0, lineBreak + 1);
}

void ScreenConsole::Dispose() {
    // Destroys the whole object, including other components on a parent passed to Create.
    if (auto* object = GetGameObject()) Scene::Current().Destroy(object);
}

}  // namespace cv
