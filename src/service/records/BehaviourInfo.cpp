/*
 * Converts behaviour records to and from JSON and keeps the rotation step between 0 and 180
 * degrees. The two small records use the general record macros, while BehaviourInfo goes through a
 * hand-built field table, because its members follow different rules: flags are written against
 * the values of a fresh record, sub-records accept null, and the private rotation passes through
 * its accessors. ToJson and FromJson share that one table, so a member missing from it is neither
 * written nor read.
 */
#include "service/records/BehaviourInfo.h"

#include <cstdlib>

#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD_KEEPING(DiceBehaviourInfo, AllowRoll)
CV_JSON_RECORD(ElementBehaviourInfo, PublicElementId, Behaviour)

void BehaviourInfo::SetRotation(int32_t value) {
    // Widened to 64 bits first, because the absolute value of the lowest int32_t does not fit in
    // 32 bits. The cap then makes the narrowing back lossless: -45 is stored as 45, and -270
    // becomes 270 and is stored as 180.
    int64_t magnitude = std::llabs(static_cast<int64_t>(value));
    _rotation = static_cast<int32_t>(magnitude > 180 ? 180 : magnitude);
}

namespace {

using json::Field;
using json::ReadMember;
using json::WriteMember;

// A flag that a fresh record holds true is written also when false, so it reads back false.
#define CV_BEHAVIOUR_FLAG(name)                                                                   \
    Field<BehaviourInfo>{#name,                                                                   \
                         [](const BehaviourInfo& o, JsonWriter& j) {                              \
                             WriteMember(j, #name, o.name, json::Fresh<BehaviourInfo>().name);    \
                         },                                                                       \
                         [](BehaviourInfo& o, const JsonValue& v) { ReadMember(v, o.name, #name); }}

// A sub-record: written always; a JSON null gives a fresh default record.
#define CV_BEHAVIOUR_RECORD(name)                                                                 \
    Field<BehaviourInfo>{#name, [](const BehaviourInfo& o, JsonWriter& j) { WriteMember(j, #name, o.name); }, \
                         [](BehaviourInfo& o, const JsonValue& v) {                               \
                             if (v.is_null()) {                                                   \
                                 o.name = decltype(o.name){};                                     \
                                 return;                                                          \
                             }                                                                    \
                             ReadMember(v, o.name, #name);                                        \
                         }}

// Each entry pairs a JSON name with a writer and a reader. The lambdas capture nothing and get the
// record as an argument, so one constant table, built on first use, serves all records.
const json::FieldTable<BehaviourInfo>& BehaviourFields() {
    static const json::FieldTable<BehaviourInfo> table{
        CV_BEHAVIOUR_FLAG(AllowFlip),
        CV_BEHAVIOUR_FLAG(AllowMove),
        CV_BEHAVIOUR_FLAG(AllowSelect),
        CV_BEHAVIOUR_FLAG(AllowChangeLock),
        CV_BEHAVIOUR_FLAG(AllowMagnetism),
        Field<BehaviourInfo>{"Rotation",
                             [](const BehaviourInfo& o, JsonWriter& j) { WriteMember(j, "Rotation", o.Rotation()); },
                             [](BehaviourInfo& o, const JsonValue& v) {
                                 // Starts from the current value, so the rotation is kept if
                                 // ReadMember leaves the local untouched.
                                 int32_t rotation = o.Rotation();
                                 ReadMember(v, rotation, "Rotation");
                                 // Going through the setter holds loaded text to the same range as
                                 // code: a "Rotation" of 270 is kept as 180.
                                 o.SetRotation(rotation);
                             }},
        CV_BEHAVIOUR_FLAG(AllowRotate),
        CV_BEHAVIOUR_FLAG(AllowRandomize),
        CV_BEHAVIOUR_FLAG(AllowPutToHand),
        CV_BEHAVIOUR_FLAG(AllowPutToBag),
        CV_BEHAVIOUR_FLAG(AllowPutToDeck),
        CV_BEHAVIOUR_FLAG(RandomizeRotation),
        CV_BEHAVIOUR_FLAG(RandomizeSlide),
        CV_BEHAVIOUR_RECORD(DeckBehaviour),
        CV_BEHAVIOUR_RECORD(BagBehaviour),
        CV_BEHAVIOUR_RECORD(DiceBehaviour),
    };
    return table;
}

#undef CV_BEHAVIOUR_FLAG
#undef CV_BEHAVIOUR_RECORD

}  // namespace

void BehaviourInfo::ToJson(JsonWriter& json) const { BehaviourFields().WriteAll(*this, json); }
void BehaviourInfo::FromJson(const JsonValue& json) { BehaviourFields().ReadAll(*this, json); }

}  // namespace cv
