// The baked movements of the eight table props. Each prop's animation file names one entry here; a movement's
// name is what the table's animation layer asks for, its bones are pictures of the prop tweened between poses.
#include <map>

#include "table/prop_armature.h"

namespace {

using F = PropKeyFrame;

std::string icon(int prop) { return "res/scene_room/prop/prop_" + std::to_string(prop) + ".png"; }
std::string effect(const std::string& prop, const std::string& file) {
    return "res/scene_room/friend/Prop/" + prop + "/" + file + ".png";
}

/// Grows in at the sender and settles: the wind-up before a throw.
PropBone wind_up(const std::string& bone, const std::string& picture, float wobble) {
    // The picture starts invisible at a fifth of its size, overshoots to 1.25 and leans one way,
    // then the other, before it stands straight. With a wobble of 12 the angles run 0, -12, 12, 0,
    // and the four poses add up to 0.44 s.
    return {bone,
            {F{picture, 0.15f, {0, 0}, 0.2f, 0, 0},
             F{picture, 0.12f, {0, 0}, 1.25f, -wobble, 255},
             F{picture, 0.12f, {0, 0}, 1.0f, wobble, 255},
             F{picture, 0.05f, {0, 0}, 1.0f, 0, 255}}};
}

/// Spins or sways through a flight of about 0.3 s, so that the flying picture is alive.
PropBone in_flight(const std::string& bone, const std::string& picture, float turn) {
    // Half of the turn is reached at the second pose and the whole of it at the third; the last
    // pose repeats that angle, so the spin has ended before the movement does. A turn of 0 leaves
    // just the rise by 10 and the swell to 1.1.
    return {bone,
            {F{picture, 0.1f, {0, 0}, 1.0f, 0, 255},
             F{picture, 0.1f, {0, 10}, 1.1f, turn / 2, 255},
             F{picture, 0.1f, {0, 0}, 1.0f, turn, 255},
             F{picture, 0.05f, {0, 0}, 1.0f, turn, 255}}};
}

/// Bursts at the target and fades; `delay` holds it back while the prop is still flying there.
PropBone burst(const std::string& bone, const std::string& picture, float peak, float seconds, float delay = 0) {
    PropBone b{bone, {}};
    // Two invisible poses are needed because a pose tweens towards the next one: the first stays
    // at opacity 0 for the whole delay, and the second confines the jump to full opacity to 0.01
    // s. With one pose the picture would fade in during the flight.
    if (delay > 0) b.frames = {F{picture, delay, {0, 0}, 0.3f, 0, 0}, F{picture, 0.01f, {0, 0}, 0.3f, 0, 0}};
    // The 0.3, 0.4 and 0.3 shares make up `seconds`, and the closing pose adds 0.01 s. For 0.8 s
    // and a peak of 1.0 the picture grows for 0.24 s, swells on to 1.1 for 0.32 s and fades for
    // 0.24 s.
    const PropBone rest{bone,
                        {F{picture, seconds * 0.3f, {0, 0}, 0.3f, 0, 255},
                         F{picture, seconds * 0.4f, {0, 0}, peak, 0, 255},
                         F{picture, seconds * 0.3f, {0, 0}, peak * 1.1f, 0, 230},
                         F{picture, 0.01f, {0, 0}, peak * 1.1f, 0, 0}}};
    b.frames.insert(b.frames.end(), rest.frames.begin(), rest.frames.end());
    return b;
}

/// The prop itself shrinks away at the target while its effect bursts; `delay` keeps it whole in flight.
PropBone vanish(const std::string& bone, const std::string& picture, float delay = 0) {
    return {bone, {F{picture, delay + 0.25f, {0, 0}, 1.0f, 0, 255}, F{picture, 0.01f, {0, 0}, 0.2f, 0, 0}}};
}

/// The flight that a last movement started at the sender spends reaching the target.
constexpr float kFlight = 0.3f;

std::map<std::string, PropAnimationData> make_props() {
    std::map<std::string, PropAnimationData> props;
    // The key is copied from data.name before the data is moved into the value, since a pair
    // builds its first member first. Should two entries share a name, emplace keeps the earlier
    // one.
    const auto add = [&props](PropAnimationData data) { props.emplace(data.name, std::move(data)); };

    add({"qiubite",
         {{"qiubite2", {wind_up("qiubite2", icon(0), 12)}},
          {"qiubite1", {in_flight("qiubite1", icon(0), 0)}},
          {"qiubite", {vanish("qiubite1", icon(0)), burst("heart", effect("qiubite", "heart_burst"), 1.0f, 0.8f)}}}});
    // There is no flight movement here, so the last movement covers the flight as well and its
    // burst is held back by kFlight. The coins bone runs 0.31 s hidden and 0.71 s bursting, 1.02 s
    // in all.
    add({"qian",
         {{"qian1", {wind_up("qian1", icon(1), 15)}},
          {"qian",
           {vanish("qian1", icon(1), kFlight), burst("coins", effect("qian", "coins"), 1.0f, 0.7f, kFlight)}}}});
    // A full turn of 360 ends looking the way it began, so the last movement can start at angle 0
    // without a visible jump.
    add({"hua",
         {{"hua1", {in_flight("hua1", icon(2), 360)}},
          {"hua", {vanish("hua1", icon(2)), burst("petals", effect("hua", "petals"), 1.1f, 0.8f)}}}});
    add({"dian",
         {{"dian2", {wind_up("dian2", icon(3), 20)}},
          {"dian1", {in_flight("dian1", icon(3), 0)}},
          {"dian", {vanish("dian1", icon(3)), burst("shock", effect("dian", "shock"), 1.0f, 0.6f)}}}});
    const std::string hole = effect("jiqiang", "bullet_hole");
    // The first movement jerks the picture 12 to the left and back twice. In the second, the three
    // holes start one after another, yet the poses before each closing one add up to 0.8 s (0.1 +
    // 0.7, 0.2 + 0.1 + 0.5, 0.35 + 0.1 + 0.35), so they disappear together. Keep these sums equal
    // when changing a time.
    add({"jiqiang",
         {{"jiqiang2",
           {{"jiqiang2",
             {F{icon(4), 0.15f, {0, 0}, 0.3f, 0, 0},
              F{icon(4), 0.1f, {0, 0}, 1.0f, 0, 255},
              F{icon(4), 0.08f, {-12, 0}, 1.0f, -8, 255},
              F{icon(4), 0.08f, {0, 0}, 1.0f, 0, 255},
              F{icon(4), 0.08f, {-12, 0}, 1.0f, -8, 255},
              F{icon(4), 0.1f, {0, 0}, 1.0f, 0, 255}}}}},
          {"jiqiang",
           {{"hole0",
             {F{hole, 0.1f, {-40, 30}, 0.6f, 0, 255},
              F{hole, 0.7f, {-40, 30}, 1.0f, 0, 255},
              F{hole, 0.01f, {-40, 30}, 1.0f, 0, 0}}},
            {"hole1",
             {F{hole, 0.2f, {30, 10}, 0.6f, 0, 0},
              F{hole, 0.1f, {30, 10}, 0.6f, 0, 255},
              F{hole, 0.5f, {30, 10}, 1.0f, 0, 255},
              F{hole, 0.01f, {30, 10}, 1.0f, 0, 0}}},
            {"hole2",
             {F{hole, 0.35f, {-5, -35}, 0.6f, 0, 0},
              F{hole, 0.1f, {-5, -35}, 0.6f, 0, 255},
              F{hole, 0.35f, {-5, -35}, 1.0f, 0, 255},
              F{hole, 0.01f, {-5, -35}, 1.0f, 0, 0}}}}}}});
    // The first two bucket poses are alike, which holds it upright for 0.3 s; it then tips to -90
    // degrees by 0.5 s. The splash reaches full opacity at 0.45 s, while the bucket is still
    // tipping, and its 1.01 s outlast the bucket's 0.61 s.
    add({"poshui",
         {{"poshui",
           {{"bucket",
             {F{icon(5), 0.3f, {0, 0}, 1.0f, 0, 255},
              F{icon(5), 0.2f, {0, 0}, 1.0f, 0, 255},
              F{icon(5), 0.1f, {0, 0}, 1.0f, -90, 255},
              F{icon(5), 0.01f, {0, 0}, 1.0f, -90, 0}}},
            {"splash",
             {F{effect("poshui", "splash"), 0.45f, {0, -10}, 0.3f, 0, 0},
              F{effect("poshui", "splash"), 0.25f, {0, -10}, 0.4f, 0, 255},
              F{effect("poshui", "splash"), 0.3f, {0, -30}, 1.1f, 0, 255},
              F{effect("poshui", "splash"), 0.01f, {0, -40}, 1.2f, 0, 0}}}}}}});
    add({"tuoxie",
         {{"tuoxie1", {wind_up("tuoxie1", icon(6), 25)}},
          {"tuoxie",
           {vanish("tuoxie1", icon(6), kFlight), burst("impact", effect("tuoxie", "impact"), 0.9f, 0.5f, kFlight)}}}});
    add({"ji",
         {{"ji1", {in_flight("ji1", icon(7), -20)}},
          {"ji", {vanish("ji1", icon(7)), burst("feathers", effect("ji", "feathers"), 1.0f, 0.7f)}}}});
    return props;
}

} // namespace

const PropAnimationData* prop_animation_file(const std::string& path) {
    // Built on the first call and not changed afterwards, so the pointers handed out stay valid
    // and callers share one copy.
    static const std::map<std::string, PropAnimationData> props = make_props();
    constexpr std::string_view kFolder = "res/scene_room/friend/Prop/";
    constexpr std::string_view kExtension = ".ExportJson";
    // "<folder><name>/<name>.ExportJson"
    if (!path.starts_with(kFolder) || !path.ends_with(kExtension)) return nullptr;
    // The folder ends in a slash and the extension holds none, so the two cannot overlap in a path
    // that passed the test above, and this length cannot wrap below zero.
    const std::string rest = path.substr(kFolder.size(), path.size() - kFolder.size() - kExtension.size());
    const size_t slash = rest.find('/');
    // Folder and file must bear the same name: "qian/qian" goes on to the lookup, while "qian/hua"
    // and a rest without a slash give null.
    if (slash == std::string::npos || rest.substr(0, slash) != rest.substr(slash + 1)) return nullptr;
    const auto found = props.find(rest.substr(0, slash));
    return found == props.end() ? nullptr : &found->second;
}
