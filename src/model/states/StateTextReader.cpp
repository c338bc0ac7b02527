#include "model/states/StateTextReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/CaseFolding.h"
#include "model/Config.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/CounterStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "model/states/HiddenAreaStateInfo.h"
#include "model/states/TableStateInfo.h"
#include "service/json/JsonRecord.h"

namespace cv {

namespace {

// Every key a state text may carry; each kind reads the ones its record has.
enum class Key : uint8_t {
    BottomFace,
    Locked,
    Position,
    Rotation,
    Scale,
    DeckId,
    Seat,
    IsVisible,
    SimulatePhysics,
    SimulationDeltaTime,
    CounterValue,
    SeatColor,
    Elements,
    Count,
};

constexpr int KeyCount = static_cast<int>(Key::Count);
constexpr std::string_view KeyNames[KeyCount] = {
    "BottomFace", "Locked", "Position", "Rotation", "Scale", "DeckId", "Seat",
    "IsVisible", "SimulatePhysics", "SimulationDeltaTime", "CounterValue", "SeatColor", "Elements",
};

int KeyOf(std::string_view name) {
    for (int key = 0; key < KeyCount; ++key)
        if (EqualsIgnoreCase(name, KeyNames[key])) return key;
    return -1;
}

// The values of one text, all read before any is set, so a declined text touches no record.
struct Values {
    uint32_t Given = 0;   // the keys present, null or not
    uint32_t Valued = 0;  // the keys present with a value
    uint8_t BottomFace = 0;
    bool Locked = false;
    Vector3 Position;
    Vector3 Rotation;
    Vector3 Scale;
    int32_t DeckId = 0;
    int32_t Seat = 0;
    bool IsVisible = false;
    bool SimulatePhysics = false;
    float SimulationDeltaTime = 0;
    int32_t CounterValue = 0;
    int32_t SeatColor = 0;
    std::vector<int32_t> Elements;

    bool Has(Key key) const { return (Valued >> static_cast<int>(key)) & 1u; }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text. Every reading step says whether it found what it looked for; the
// first that does not ends the reading and the text is declined.
class Cursor {
public:
    explicit Cursor(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    bool Take(char c) {
        SkipSpace();
        if (_at == _end || *_at != c) return false;
        ++_at;
        return true;
    }

    bool AtEnd() {
        SkipSpace();
        return _at == _end;
    }

    // A key and its colon. Key names are letters only, so any other byte (an escape, a
    // character beyond ASCII) makes a key that no record reads.
    bool Key(std::string_view& name) {
        if (!Take('"')) return false;
        const char* start = _at;
        while (_at != _end && ((*_at >= 'a' && *_at <= 'z') || (*_at >= 'A' && *_at <= 'Z'))) ++_at;
        if (_at == _end || *_at != '"') return false;
        name = std::string_view(start, static_cast<size_t>(_at - start));
        ++_at;
        return Take(':');
    }

    // A literal word; what follows it is checked by the next step.
    bool Word(std::string_view word) {
        SkipSpace();
        if (static_cast<size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) return false;
        _at += word.size();
        return true;
    }

    bool Bool(bool& value) {
        if (Word("true")) value = true;
        else if (Word("false")) value = false;
        else return false;
        return true;
    }

    // A number without fraction or exponent, within T's range. The tree reads such a token as
    // a 64-bit integer and checks the range, as here.
    template <class T>
    bool Integer(T& value) {
        std::string_view token;
        bool integral = false;
        if (!Number(token, integral) || !integral) return false;
        int64_t wide = 0;
        if (!ParseWhole(token, wide)) return false;
        if (wide < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            wide > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return false;
        value = static_cast<T>(wide);
        return true;
    }

    // A number as a float: an integral token through a 64-bit integer and a fractional one
    // through the correctly rounded double, as the tree reads them; the double must be finite
    // and within the float's range, as the record reading requires.
    bool Float(float& value) {
        std::string_view token;
        bool integral = false;
        if (!Number(token, integral)) return false;
        double wide = 0;
        if (integral) {
            int64_t whole = 0;
            if (!ParseWhole(token, whole)) return false;
            wide = static_cast<double>(whole);
        } else if (!ExactDecimal(token, wide) && !ParseWhole(token, wide)) {
            return false;
        }
        if (!json::RoundsToFinite<float>(wide)) return false;
        value = static_cast<float>(wide);
        return true;
    }

private:
    void SkipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\t' || *_at == '\n' || *_at == '\r')) ++_at;
    }

    // A number token in JSON's grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number(std::string_view& token, bool& integral) {
        SkipSpace();
        const char* start = _at;
        const char* c = _at;
        if (c != _end && *c == '-') ++c;
        if (c == _end) return false;
        if (*c == '0') ++c;
        else if (*c >= '1' && *c <= '9')
            while (c != _end && IsDigit(*c)) ++c;
        else return false;
        integral = true;
        if (c != _end && *c == '.') {
            ++c;
            if (c == _end || !IsDigit(*c)) return false;
            while (c != _end && IsDigit(*c)) ++c;
            integral = false;
        }
        if (c != _end && (*c == 'e' || *c == 'E')) {
            ++c;
            if (c != _end && (*c == '+' || *c == '-')) ++c;
            if (c == _end || !IsDigit(*c)) return false;
            while (c != _end && IsDigit(*c)) ++c;
            integral = false;
        }
        token = std::string_view(start, static_cast<size_t>(c - start));
        _at = c;
        return true;
    }

    // A decimal fraction of at most 15 digits and no exponent, the usual form of a position:
    // its digits and the power of ten that divides them are exact doubles, so their quotient is
    // the correctly rounded value, as the general conversion would give it, at a fraction of
    // the cost. False for any other token.
    static bool ExactDecimal(std::string_view token, double& value) {
        static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const bool negative = token.front() == '-';
        int64_t digits = 0;
        int count = 0;
        int fraction = -1;
        for (char c : token.substr(negative ? 1 : 0)) {
            if (c == '.') {
                fraction = 0;
                continue;
            }
            if (!IsDigit(c) || ++count > 15) return false;
            digits = digits * 10 + (c - '0');
            if (fraction >= 0) ++fraction;
        }
        if (fraction < 0) return false;
        value = static_cast<double>(digits) / PowersOfTen[fraction];
        if (negative) value = -value;
        return true;
    }

    // The whole token as a number: false when it does not fit (an overflow or underflow).
    template <class T>
    static bool ParseWhole(std::string_view token, T& value) {
        const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
        return result.ec == std::errc() && result.ptr == token.data() + token.size();
    }

    const char* _at;
    const char* _end;
};

// An object of X, Y and Z, each at most once: missing ones are 0, as in a fresh vector.
bool ReadVector(Cursor& cursor, Vector3& vector) {
    if (!cursor.Take('{')) return false;
    vector = Vector3();
    if (cursor.Take('}')) return true;
    unsigned seen = 0;
    do {
        std::string_view name;
        if (!cursor.Key(name) || name.size() != 1) return false;
        const int axis = ToLowerAscii(name[0]) - 'x';
        if (axis < 0 || axis > 2 || (seen >> axis) & 1u) return false;
        seen |= 1u << axis;
        float& component = axis == 0 ? vector.X : axis == 1 ? vector.Y : vector.Z;
        if (!cursor.Float(component)) return false;
    } while (cursor.Take(','));
    return cursor.Take('}');
}

bool ReadIds(Cursor& cursor, std::vector<int32_t>& ids) {
    if (!cursor.Take('[')) return false;
    if (cursor.Take(']')) return true;
    do {
        int32_t id = 0;
        if (!cursor.Integer(id)) return false;
        ids.push_back(id);
    } while (cursor.Take(','));
    return cursor.Take(']');
}

bool ReadValue(Cursor& cursor, Key key, Values& v) {
    switch (key) {
        case Key::BottomFace: return cursor.Integer(v.BottomFace);
        case Key::Locked: return cursor.Bool(v.Locked);
        case Key::Position: return ReadVector(cursor, v.Position);
        case Key::Rotation: return ReadVector(cursor, v.Rotation);
        case Key::Scale: return ReadVector(cursor, v.Scale);
        case Key::DeckId: return cursor.Integer(v.DeckId);
        case Key::Seat: return cursor.Integer(v.Seat);
        case Key::IsVisible: return cursor.Bool(v.IsVisible);
        case Key::SimulatePhysics: return cursor.Bool(v.SimulatePhysics);
        case Key::SimulationDeltaTime: return cursor.Float(v.SimulationDeltaTime);
        case Key::CounterValue: return cursor.Integer(v.CounterValue);
        case Key::SeatColor: return cursor.Integer(v.SeatColor);
        case Key::Elements: return ReadIds(cursor, v.Elements);
        case Key::Count: break;
    }
    return false;
}

// The values of a text of the writers' form; false for any other form. A null value keeps
// the record's own, as in the tree reading, and still counts as the key given.
bool Scan(std::string_view text, Values& v) {
    Cursor cursor(text);
    if (!cursor.Take('{')) return false;
    if (cursor.Take('}')) return cursor.AtEnd();
    do {
        std::string_view name;
        if (!cursor.Key(name)) return false;
        const int key = KeyOf(name);
        if (key < 0) return false;
        // A key given twice (in any letter case) is read by the tree in an order of its own.
        const uint32_t bit = 1u << key;
        if (v.Given & bit) return false;
        v.Given |= bit;
        if (cursor.Word("null")) continue;
        if (!ReadValue(cursor, static_cast<Key>(key), v)) return false;
        v.Valued |= bit;
    } while (cursor.Take(','));
    return cursor.Take('}') && cursor.AtEnd();
}

// The same setters the tree reading calls, with the same values: the order does not matter,
// since each sets its own property and the change mark only ever gets set.
template <class State>
void Apply(Values& v, State& state) {
    if (v.Has(Key::Scale)) state.SetScale(v.Scale);
    if (v.Has(Key::Position)) state.SetPosition(v.Position);
    if (v.Has(Key::Rotation)) state.SetRotation(v.Rotation);
    if (v.Has(Key::BottomFace)) state.SetBottomFace(v.BottomFace);
    if (v.Has(Key::DeckId)) state.SetDeckId(v.DeckId);
    if (v.Has(Key::Seat)) state.SetSeat(v.Seat);
    if (v.Has(Key::Locked)) state.SetLocked(v.Locked);
    if (v.Has(Key::IsVisible)) state.SetIsVisible(v.IsVisible);
    if (v.Has(Key::SimulatePhysics)) state.SetSimulatePhysics(v.SimulatePhysics);
    if (v.Has(Key::SimulationDeltaTime)) state.SimulationDeltaTime = v.SimulationDeltaTime;
    if constexpr (std::is_same_v<State, CounterStateInfo>) {
        if (v.Has(Key::CounterValue)) state.SetCounterValue(v.CounterValue);
    }
    if constexpr (std::is_same_v<State, HiddenAreaStateInfo>) {
        if (v.Has(Key::SeatColor)) state.SetSeatColor(static_cast<cv::SeatColor>(v.SeatColor));
    }
    if constexpr (std::is_same_v<State, ContainerStateInfo>) {
        if (v.Has(Key::Elements)) state.SetElements(std::move(v.Elements));
    }
}

}  // namespace

template <class State>
std::shared_ptr<State> StateTextReader::TryRead(std::string_view text) {
    Values values;
    if (!Scan(text, values)) return nullptr;
    auto state = std::make_shared<State>();
    Apply(values, *state);
    return state;
}

template <class State>
std::shared_ptr<State> StateTextReader::Read(std::string_view text) {
    const auto converter = Config::Instance().JsonConverter();
    if (converter->ReadsByRecordRules())
        if (auto state = TryRead<State>(text)) return state;
    return converter->To<State>(text);
}

#define CV_STATE_TEXT_READER(State)                                                        \
    template std::shared_ptr<State> StateTextReader::TryRead<State>(std::string_view text); \
    template std::shared_ptr<State> StateTextReader::Read<State>(std::string_view text);
CV_STATE_TEXT_READER(ElementStateInfo)
CV_STATE_TEXT_READER(CounterStateInfo)
CV_STATE_TEXT_READER(HiddenAreaStateInfo)
CV_STATE_TEXT_READER(TableStateInfo)
CV_STATE_TEXT_READER(ContainerStateInfo)
#undef CV_STATE_TEXT_READER

}  // namespace cv
