/*
 * Turns an emotion's JSON description into an EmotionStrip, or into nothing as soon as one check
 * fails.
 */
#include "Game207/emotion_strip.h"

#include "core/data/json_reader.h"

namespace Game207 {

std::optional<EmotionStrip> read_emotion_strip(std::string_view json) {
    rapidjson::Document doc;
    if (!parse_json(json, doc) || !doc.IsObject()) return std::nullopt;
    class_json_reader reader(doc);
    EmotionStrip strip;
    strip.width = reader.integer("width");
    strip.height = reader.integer("height");
    strip.count = reader.integer("count");
    strip.turn = reader.integer("turn");
    const auto time = doc.FindMember("time");
    if (!reader.ok() || time == doc.MemberEnd() || !time->value.IsNumber()) return std::nullopt;
    strip.time = static_cast<float>(time->value.GetDouble());
    // Positive counts keep frame_delay from dividing by zero, and the limits of 1000 hold count *
    // turn to 1,000,000, well inside an int. Writing !(time > 0) also turns away a NaN.
    if (strip.width <= 0 || strip.height <= 0 || strip.count <= 0 || strip.turn <= 0 || !(strip.time > 0) ||
        strip.count > 1000 || strip.turn > 1000) {
        return std::nullopt;
    }
    return strip;
}

} // namespace Game207
