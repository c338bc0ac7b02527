/*
 * Turns one script line into a Command. Parse takes the first word, finds its verb and hands the
 * rest of the line to Read, which fills the fields that verb uses and refuses leftover words.
 * Readers report bad input by throwing std::invalid_argument; Parse turns that type alone into the
 * error answer, so a new reader must throw it too.
 */
#include "client/ClientScript.h"

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "base/EnumNames.h"
#include "base/ParseUnsigned.h"

namespace cv {
namespace {

using Verb = ClientScript::Verb;

// Has no "wait", whose verb Parse picks by the second word.
const std::map<std::string, Verb, std::less<>>& Verbs() {
    static const std::map<std::string, Verb, std::less<>> verbs = {
        {"press", Verb::Press},     {"moveto", Verb::MoveTo},   {"release", Verb::Release},
        {"tap", Verb::Tap},         {"secondary", Verb::Secondary}, {"drag", Verb::Drag},
        {"click", Verb::Click},     {"key", Verb::Key},         {"keydown", Verb::KeyDown},
        {"keyup", Verb::KeyUp},     {"type", Verb::Type},       {"state", Verb::State},     {"hand", Verb::Hand},
        {"party", Verb::Party},     {"turn", Verb::Turn},       {"players", Verb::Players},
        {"windows", Verb::Windows}, {"dump", Verb::Dump},       {"quit", Verb::Quit},
        {"scroll", Verb::Scroll},
    };
    return verbs;
}

// The words of a line, read one by one; each reader throws its reason.
class Words {
public:
    explicit Words(std::string_view line) : _in{std::string(line)} {}

    std::optional<std::string> Next() {
        std::string word;
        if (_in >> word) return word;
        return std::nullopt;
    }
    // `what` completes the reason: a bare "tap" is answered with "error tap needs three numbers".
    std::string Word(const char* what) {
        auto word = Next();
        if (!word) throw std::invalid_argument(std::string("needs ") + what);
        return *word;
    }
    float Number(const char* what = "three numbers") {
        const std::string word = Word(what);
        size_t used = 0;
        float value = 0;
        try {
            value = std::stof(word, &used);
        } catch (const std::exception&) {
            // A word is never empty, so 0 fails the length check below.
            used = 0;
        }
        // stof stops at the first character it cannot use: "1.5x" uses 3 of 4 and is refused. The
        // finite check refuses "inf" and "nan", which stof accepts.
        if (used != word.size() || !std::isfinite(value)) throw std::invalid_argument("'" + word + "' is no number");
        return value;
    }
    Vec3 Point() {
        const float x = Number();
        const float y = Number();
        return {x, y, Number()};
    }
    int32_t Count(const char* what, unsigned long max) {
        const std::string word = Word(what);
        unsigned long value = 0;
        // Zero is refused as well. The limits callers pass fit in int32_t, so the cast below keeps
        // the value.
        if (!ParseUnsigned(word.c_str(), max, value) || value == 0)
            throw std::invalid_argument("'" + word + "' is no count from 1 to " + std::to_string(max));
        return static_cast<int32_t>(value);
    }
    // What is left of the line, blanks around it cut.
    std::string Rest() {
        std::string rest;
        std::getline(_in, rest);
        const auto first = rest.find_first_not_of(" \t");
        if (first == std::string::npos) return {};
        // Blanks inside the text stay, so paths and typed texts may hold them; the '\r' of a CRLF
        // line end after the text is cut.
        return rest.substr(first, rest.find_last_not_of(" \t\r") - first + 1);
    }
    void End() {
        if (auto extra = Next()) throw std::invalid_argument("does not take '" + *extra + "'");
    }

private:
    std::istringstream _in;
};

KeyCode KeyOf(const std::string& name) {
    auto key = EnumParse<KeyCode>(name);
    // None marks a command without a key, so its name is refused like an unknown one.
    if (!key || *key == KeyCode::None) throw std::invalid_argument("no key '" + name + "'");
    return *key;
}

// A table point, or else the path of an overlay object (a word that cannot start a number
// starts it).
void ReadPointOrPath(ClientScript::Command& command, Words& words) {
    const std::string rest = words.Rest();
    const char first = rest.empty() ? '\0' : rest[0];
    // "-1.5 0 2" is read as a point and "/Canvas/Button" as a path. An empty rest goes on to the
    // point reader, which then asks for three numbers.
    if (first && !std::isdigit(static_cast<unsigned char>(first)) && first != '-' && first != '+' && first != '.') {
        command.Text = rest;
        return;
    }
    Words point(rest);
    command.To = point.Point();
    point.End();
}

void Read(ClientScript::Command& command, Words& words) {
    switch (command.Kind) {
    case Verb::Press:
    case Verb::MoveTo:
        ReadPointOrPath(command, words);
        return;
    case Verb::Tap:
    case Verb::Secondary:
        command.To = words.Point();
        break;
    case Verb::Drag:
        command.From = words.Point();
        command.To = words.Point();
        command.Frames = ClientScript::DefaultDragFrames;
        // The frame count is optional. A rest of "5 6" is read as 5, and End then refuses the "6".
        if (auto frames = words.Rest(); !frames.empty()) {
            Words count(frames);
            command.Frames = count.Count("frames", ClientScript::MaxFrames);
            count.End();
        }
        return;
    case Verb::Click:
        command.Text = words.Rest();
        if (command.Text.empty()) throw std::invalid_argument("needs an object path");
        return;
    case Verb::Type:
        command.Text = words.Rest();
        if (command.Text.empty()) throw std::invalid_argument("needs a text");
        return;
    case Verb::Key:
    case Verb::KeyDown:
    case Verb::KeyUp:
        command.Key = KeyOf(words.Word("a key name"));
        break;
    case Verb::Scroll:
        command.Wheel = words.Number("a wheel step");
        if (command.Wheel == 0) throw std::invalid_argument("'0' turns no wheel");
        break;
    case Verb::State:
        command.Id = words.Count("an element id", 0x7fffffffUL);
        // The limit is the largest int32_t.
        break;
    case Verb::WaitEvent:
    case Verb::WaitWindow:
        command.Text = words.Word("a name");
        command.Milliseconds = ClientScript::DefaultWaitMilliseconds;
        // Without a time the default set above stands.
        if (auto ms = words.Next()) {
            Words count(*ms);
            command.Milliseconds = count.Count("milliseconds", ClientScript::MaxWaitMilliseconds);
        }
        break;
    case Verb::WaitFrames:
        command.Frames = words.Count("a frame count", ClientScript::MaxFrames);
        break;
    // Verbs without arguments fall through to End, so "hand 3" is refused.
    default:
        break;
    }
    words.End();
}

}  // namespace

std::optional<ClientScript::Command> ClientScript::Parse(std::string_view line, std::string& error) {
    error.clear();
    Words words(line);
    auto name = words.Next();
    // The error is still empty here, which tells a line without a command from a bad one.
    if (!name || (*name)[0] == '#') return std::nullopt;
    Command command;
    command.Name = *name;
    try {
        if (*name == "wait") {
            const std::string kind = words.Word("event, window or frames");
            if (kind == "event") command.Kind = Verb::WaitEvent;
            else if (kind == "window") command.Kind = Verb::WaitWindow;
            else if (kind == "frames") command.Kind = Verb::WaitFrames;
            else throw std::invalid_argument("cannot wait for '" + kind + "'");
        } else {
            auto verb = Verbs().find(*name);
            if (verb == Verbs().end()) throw std::invalid_argument("unknown command");
            command.Kind = verb->second;
        }
        Read(command, words);
    } catch (const std::invalid_argument& e) {
        // "wait door" gives "error wait cannot wait for 'door'".
        error = "error " + *name + " " + e.what();
        return std::nullopt;
    }
    return command;
}

}  // namespace cv
