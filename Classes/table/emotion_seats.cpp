/*
 * Loads an emotion's strip and description, checks both, and plays the frames as a timeline of
 * actions on a sprite added to the table. Play validates everything before it touches the scene,
 * so a refused emotion leaves the seats unchanged. The sprite is then held both by the table node
 * and by its seat's list, and each way out (the timeline's end, the limit per seat, Clear) has to
 * release both. The seat number travels in the sprite's tag, which is how the finish step finds
 * the right list again.
 */
#include "table/emotion_seats.h"

#include <algorithm>
#include <vector>

#include "core/data/json_reader.h"
#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/picture.h"

namespace table {

namespace {

// Upper bounds for a description. Play creates two actions per frame and turn, so these two limits
// cap a timeline at 64 * 20 * 2 = 2560 frame steps.
constexpr int kMostFrames = 64;
constexpr int kMostTurns = 20;
constexpr float kLongestSeconds = 60;
constexpr float kSlideSeconds = 0.2f;

} // namespace

std::optional<EmotionStrip> read_emotion_strip(std::string_view json, const std::string& source) {
    rapidjson::Document doc;
    if (!parse_json(json, doc) || !doc.IsObject()) {
        engine::log("%s: the emotion's description is no JSON object", source.c_str());
        return std::nullopt;
    }
    class_json_reader reader(doc);
    EmotionStrip strip;
    strip.width = static_cast<float>(reader.number("width"));
    strip.height = static_cast<float>(reader.number("height"));
    strip.count = reader.integer("count");
    strip.turn = reader.integer("turn");
    strip.time = static_cast<float>(reader.number("time"));
    // Checked once after all the reads, before any value is used, so a member that could not be
    // read is reported as lacking and not as out of range.
    if (!reader.ok()) {
        engine::log("%s: the emotion's description lacks a number", source.c_str());
        return std::nullopt;
    }
    // Each bound keeps the animation finite and its frame time defined.
    if (strip.width <= 0 || strip.height <= 0 || strip.count < 1 || strip.count > kMostFrames || strip.turn < 1 ||
        strip.turn > kMostTurns || strip.time <= 0 || strip.time > kLongestSeconds) {
        engine::log("%s: the emotion's description is out of range (width %g, height %g, count %d, turn %d, time %g)",
                    source.c_str(),
                    static_cast<double>(strip.width),
                    static_cast<double>(strip.height),
                    strip.count,
                    strip.turn,
                    static_cast<double>(strip.time));
        return std::nullopt;
    }
    return strip;
}

engine::RefPtr<EmotionSprite> EmotionSprite::create(engine::SpriteFrame strip, const EmotionStrip& description,
                                                    std::string picture) {
    auto sprite = engine::RefPtr<EmotionSprite>::adopt(new EmotionSprite);
    sprite->strip_ = std::move(strip);
    sprite->picture_ = std::move(picture);
    sprite->description_ = description;
    sprite->set_content_size({description.width, description.height});
    sprite->set_anchor({0.5f, 0.5f});
    return sprite;
}

// The clamp needs a count of at least 1, which read_emotion_strip guarantees; with 0 the upper
// bound would fall below the lower one and std::clamp would be undefined.
void EmotionSprite::show_frame(int index) {
    frame_ = std::clamp(index, 0, description_.count - 1);
    mark_dirty();
}

// Cuts the current frame out of a copy of the strip, so strip_ keeps the origin of frame 0. With
// frames 100 wide, frame 3 starts 300 to the right of that origin.
void EmotionSprite::draw(engine::Renderer& r, const engine::Affine& t, float opacity) {
    engine::SpriteFrame part = strip_;
    part.rect.origin.x += description_.width * static_cast<float>(frame_);
    part.rect.size = {description_.width, description_.height};
    engine::draw_picture(r, t, part, {}, {{0, 0}, content_size()}, engine::tint_of(color(), opacity));
}

EmotionSprite* EmotionSeats::Play(engine::Node* table, int seat, engine::Vec2 head, int index, float slide, float scale,
                                  int z) {
    if (!table || seat < 0 || seat >= kEmotionSeats) return nullptr;
    auto& director = engine::Director::instance();
    const std::string picture = folder_ + std::to_string(index) + ".png";
    const std::string description_path = folder_ + std::to_string(index) + ".json";
    if (!director.files().exists(picture) || !director.files().exists(description_path)) {
        engine::log("emotion %d: its strip or description is missing", index);
        return nullptr;
    }
    const std::optional<std::string> text = director.files().read_text(description_path);
    if (!text) return nullptr;
    const std::optional<EmotionStrip> description = read_emotion_strip(*text, description_path);
    if (!description) return nullptr;
    engine::SpriteFrame strip = engine::load_picture(picture);
    if (!strip) return nullptr;
    // The frames lie side by side, so 8 frames of 100 need a strip at least 800 wide; a narrower
    // one would make draw read past the picture's part. Extra width or height is accepted.
    if (strip.rect.size.width < description->width * static_cast<float>(description->count) ||
        strip.rect.size.height < description->height) {
        engine::log("%s: the strip is smaller than its %d frames", picture.c_str(), description->count);
        return nullptr;
    }

    engine::RefPtr<EmotionSprite> sprite = EmotionSprite::create(std::move(strip), *description, picture);
    sprite->set_position(head);
    sprite->set_scale(scale);
    // Stays hidden until the first step of the timeline runs on_emotion_start.
    sprite->set_visible(false);
    sprite->set_tag(seat);
    table->add_child(sprite.get(), z);

    std::vector<engine::RefPtr<engine::Action>> steps;
    EmotionSprite* raw = sprite.get();
    steps.push_back(engine::CallFunc::create([this, raw] { on_emotion_start(raw); }));
    // The time covers all turns together: 1.6 seconds with 8 frames and 2 turns gives 1.6 / 16 =
    // 0.1 seconds per frame.
    const float frame_seconds = description->frame_seconds();
    for (int turn = 0; turn < description->turn; ++turn) {
        for (int frame = 0; frame < description->count; ++frame) {
            // The lambdas hold a plain pointer because the sprite itself runs these actions; a
            // counted reference here would make the sprite and its own actions keep each other
            // alive.
            steps.push_back(engine::CallFunc::create([raw, frame] { raw->show_frame(frame); }));
            steps.push_back(engine::DelayTime::create(frame_seconds));
        }
    }
    steps.push_back(engine::CallFunc::create([raw] { raw->show_frame(0); }));
    steps.push_back(engine::CallFunc::create([this, raw] { on_emotion_finish(raw); }));
    sprite->run_action(engine::Sequence::create(std::move(steps)));

    // The slide runs beside the timeline, not as a step of it. With slide -1 and a width of 100
    // every sprite of the seat moves by -100.
    const engine::Vec2 move{slide * description->width, 0};
    sprite->run_action(engine::MoveBy::create(kSlideSeconds, move));
    auto& list = seats_[static_cast<size_t>(seat)];
    // Runs before the new sprite joins the list, since that one already has its own move and would
    // otherwise slide twice as far.
    for (const auto& earlier : list) earlier->run_action(engine::MoveBy::create(kSlideSeconds, move));
    list.push_back(sprite);
    // Each call adds one sprite, so removing one is enough to restore the limit: a fourth emotion
    // drops the first. Its timeline is stopped, so on_emotion_finish will not clean up for it and
    // both the list and the table must let go here.
    if (list.size() > static_cast<size_t>(kEmotionsPerSeat)) {
        engine::RefPtr<EmotionSprite> oldest = list.front();
        list.pop_front();
        oldest->stop_all_actions();
        oldest->remove_from_parent();
    }
    return raw;
}

void EmotionSeats::on_emotion_start(EmotionSprite* sprite) { sprite->set_visible(true); }

void EmotionSeats::on_emotion_finish(EmotionSprite* sprite) {
    // The finished emotion itself leaves the list of the seat in its tag: a shorter emotion may end before an
    // older, longer one.
    const int seat = sprite->tag();
    if (seat < 0 || seat >= kEmotionSeats) return;
    auto& list = seats_[static_cast<size_t>(seat)];
    auto it = std::find_if(list.begin(), list.end(), [sprite](const auto& s) { return s.get() == sprite; });
    if (it == list.end()) return;
    // Holds the sprite while the list and then the parent drop their references; without it the
    // sprite could be destroyed in the middle of these lines.
    engine::RefPtr<EmotionSprite> keep = *it;
    list.erase(it);
    keep->set_visible(false);
    keep->remove_from_parent();
}

const std::deque<engine::RefPtr<EmotionSprite>>& EmotionSeats::playing(int seat) const {
    // The function returns a reference, so a seat out of range needs an empty list that outlives
    // the call.
    static const std::deque<engine::RefPtr<EmotionSprite>> none;
    return seat >= 0 && seat < kEmotionSeats ? seats_[static_cast<size_t>(seat)] : none;
}

void EmotionSeats::Clear() {
    for (auto& list : seats_) {
        for (const auto& sprite : list) {
            // Stopped before removal so that no finish step comes back to erase from a list that
            // this loop is walking.
            sprite->stop_all_actions();
            sprite->remove_from_parent();
        }
        list.clear();
    }
}

} // namespace table
