/*
 * Lets another program drive the client through text commands. A reader thread takes lines from
 * standard input and posts each to the engine thread, where it gets a number and goes to handle.
 * Input commands are queued in the Director and answered through a later post; queries are
 * answered on the spot. Both kinds of answer pass through g_answers, which puts them back in
 * command order before write_line prints them. Apart from reading the lines and locking the
 * output, the state here belongs to the engine thread.
 */
#include "drive.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/ui/widget.h"

namespace desktop {
namespace {

// Keeps a line, its newline and the flush together.
std::mutex g_out;

void write_line(const std::string& s) {
    std::lock_guard lock(g_out);
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The writer escapes quotes and control characters, so a message may repeat text from the command,
// as "unknown command" does.
std::string error_json(const std::string& message) {
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    w.StartObject();
    w.Key("error");
    w.String(message.c_str());
    w.EndObject();
    return b.GetString();
}

// Climbs from the node to the scene or the overlay, neither of which is part of the path. An
// unnamed node shows as "_": a button "ok" in an unnamed node under "menu" is "menu/_/ok".
std::string path_of(engine::Node* n, engine::Node* root) {
    std::string path;
    engine::Node* overlay = engine::Director::instance().overlay();
    for (engine::Node* p = n; p && p != root && p != overlay; p = p->parent()) {
        std::string part = p->name().empty() ? "_" : p->name();
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

/// Answers leave in the order of their commands: a tap answers only after its input has been delivered, while a
/// `tree` read behind it answers at once, and a driver that gave up waiting for one answer must still read each
/// later one as its own. Engine thread only.
class AnswersInOrder {
public:
    // A number taken here must get its answer exactly once: while it has none, the answers to all
    // later commands are held back.
    std::uint64_t next_command() { return commands_++; }
    void answer(std::uint64_t command, std::string line) {
        held_.emplace(command, std::move(line));
        // The map is sorted, so its first entry is the oldest one held. If a tap is 0 and a tree
        // is 1, answer 1 waits because written_ is 0; answer 0 then releases both lines and
        // written_ becomes 2.
        for (auto it = held_.begin(); it != held_.end() && it->first == written_; it = held_.begin()) {
            write_line(it->second);
            held_.erase(it);
            ++written_;
        }
    }

private:
    std::uint64_t commands_ = 0, written_ = 0;
    std::map<std::uint64_t, std::string> held_;
};

AnswersInOrder g_answers;

/// Runs `fn` on the engine thread after the input queued now has been delivered.
void after_delivery(std::function<void()> fn) { engine::Director::instance().post_host(std::move(fn)); }

} // namespace

// Lists visible nodes in drawing order, the scene's first and the overlay's after them, so a later
// entry is drawn over an earlier one. Without a scene or a view the list is empty.
std::string scene_tree_json() {
    auto& d = engine::Director::instance();
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    w.StartObject();
    engine::Node* scene = d.running_scene();
    w.Key("scene");
    w.String(scene ? scene->name().c_str() : "");
    w.Key("nodes");
    w.StartArray();
    engine::View* view = d.view();
    if (scene && view) {
        engine::Size frame = view->frame_size();
        auto visit = [&](engine::Node* n) {
            // The two roots are left out: their path would be empty.
            if (n == scene || n == d.overlay() || !n->visible_in_tree()) return;
            engine::Affine t = n->node_to_world();
            engine::Size s = n->content_size();
            // All four corners are mapped because a rotated or mirrored node can have its smallest
            // x or y at a different one; the box is the upright rectangle around them.
            engine::Vec2 c[4] = {view->to_window(t.apply({0, 0})),
                                 view->to_window(t.apply({s.width, 0})),
                                 view->to_window(t.apply({0, s.height})),
                                 view->to_window(t.apply({s.width, s.height}))};
            float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
            for (auto& p : c) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            // Drops boxes wholly outside the window; one that crosses or touches its edge stays.
            if (x1 < 0 || y1 < 0 || x0 > frame.width || y0 > frame.height) return;
            w.StartObject();
            if (!n->name().empty()) {
                w.Key("name");
                w.String(n->name().c_str());
            }
            w.Key("path");
            w.String(path_of(n, scene).c_str());
            w.Key("box");
            w.StartArray();
            w.Int(static_cast<int>(std::lround(x0)));
            w.Int(static_cast<int>(std::lround(y0)));
            w.Int(static_cast<int>(std::lround(x1 - x0)));
            w.Int(static_cast<int>(std::lround(y1 - y0)));
            w.EndArray();
            if (auto* wd = dynamic_cast<engine::Widget*>(n)) {
                if (auto text = wd->display_text(); !text.empty()) {
                    w.Key("text");
                    w.String(text.c_str());
                }
                if (auto pic = wd->display_picture(); !pic.empty()) {
                    w.Key("picture");
                    w.String(pic.c_str());
                }
                if (!wd->handler_name().empty()) {
                    w.Key("handler");
                    w.String(wd->handler_name().c_str());
                }
                // A widget that takes no touches has no "enabled" key at all, which differs from
                // one that is switched off and reports false.
                if (wd->touch_enabled()) {
                    w.Key("enabled");
                    w.Bool(wd->enabled());
                }
            }
            w.EndObject();
        };
        engine::for_each_in_drawing_order(scene, visit);
        if (d.overlay()) engine::for_each_in_drawing_order(d.overlay(), visit);
    }
    w.EndArray();
    w.EndObject();
    return b.GetString();
}

std::string stats_json() {
    auto& d = engine::Director::instance();
    engine::FrameStats s = d.take_stats();
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    w.StartObject();
    w.Key("live_nodes");
    w.Int64(engine::Ref::live_objects());
    w.Key("missing_assets");
    w.StartArray();
    for (auto& m : d.missing_assets()) w.String(m.c_str());
    w.EndArray();
    w.Key("first_frame_ms");
    w.Double(d.first_frame_ms());
    w.Key("uptime_ms"); // since main() began, as first_frame_ms
    w.Double(d.clock().now_ms() - d.process_start_ms);
    w.Key("scene_build_ms");
    w.Double(d.scene_build_ms());
    w.Key("step_ms");
    // The average for one step; the test avoids dividing by zero. A total of 30 ms over 4 steps
    // gives 7.5.
    w.Double(s.steps ? s.step_ms_total / static_cast<double>(s.steps) : 0);
    w.Key("draw_ms");
    w.Double(s.frames ? s.draw_ms_total / static_cast<double>(s.frames) : 0);
    w.Key("frames");
    w.Int64(s.frames);
    w.Key("presents");
    w.Int64(s.presents);
    w.EndObject();
    return b.GetString();
}

// getline blocks, so reading has its own thread. It is detached and its posted work uses `this`,
// so the Drive must live as long as lines can arrive and be handled.
void Drive::start() {
    std::thread([this] {
        std::string line;
        while (std::getline(std::cin, line)) {
            // getline removes the line feed but leaves the carriage return of a CR LF ending.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            engine::Director::instance().post_host([this, line] {
                // The number is taken before the command runs, so even an answer given at once has
                // its place. The line was captured by copy, since the reader goes on to overwrite
                // its own.
                const std::uint64_t command = g_answers.next_command();
                handle(line, [command](const std::string& answer) { g_answers.answer(command, answer); });
            });
        }
        // Standard input closed: the driver is gone.
        engine::Director::instance().post_host([] { engine::Director::instance().end(); });
    }).detach();
}

// Every branch must end in one call of `answer`, directly or through `ok`; a new command that
// returns without it would block the answers behind it.
void Drive::handle(const std::string& line, std::function<void(const std::string&)> answer) {
    using K = engine::InputEvent::Kind;
    auto& d = engine::Director::instance();
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    // Holds its own copy of `answer`, because the posted work runs after handle has returned.
    auto ok = [answer] { after_delivery([answer] { answer("{}"); }); };
    if (cmd.empty()) return answer(error_json("empty command"));
    if (cmd == "tree") return answer(scene_tree_json());
    if (cmd == "stats") return answer(stats_json());
    if (cmd == "tap") {
        float x, y;
        if (!(in >> x >> y)) return answer(error_json("usage: tap X Y"));
        d.queue_input({K::TouchBegan, {x, y}, {}});
        d.queue_input({K::TouchEnded, {x, y}, {}});
        return ok();
    }
    if (cmd == "drag") {
        float x1, y1, x2, y2;
        if (!(in >> x1 >> y1 >> x2 >> y2)) return answer(error_json("usage: drag X1 Y1 X2 Y2"));
        d.queue_input({K::TouchBegan, {x1, y1}, {}});
        constexpr int kMoves = 10;
        // Ten even steps: a drag from x 0 to 100 moves to 10, 20 and so on to 100, so the finger
        // is at its goal before it lifts.
        for (int i = 1; i <= kMoves; ++i) {
            float k = static_cast<float>(i) / kMoves;
            d.queue_input({K::TouchMoved, {x1 + (x2 - x1) * k, y1 + (y2 - y1) * k}, {}});
        }
        d.queue_input({K::TouchEnded, {x2, y2}, {}});
        return ok();
    }
    if (cmd == "type") {
        // Cut from the raw line behind the five characters of "type ", since >> would stop at the
        // first blank: "type a b" enters "a b".
        std::string text = line.size() > 5 ? line.substr(5) : std::string{};
        if (text.empty()) return answer(error_json("usage: type TEXT"));
        d.queue_input({K::TextInput, {}, text});
        return ok();
    }
    if (cmd == "erase") {
        int n = 0;
        // Each unit becomes an event of its own, so the upper bound limits what one command can
        // put in the queue.
        if (!(in >> n) || n < 1 || n > 10000) return answer(error_json("usage: erase N"));
        for (int i = 0; i < n; ++i) d.queue_input({K::Erase, {}, {}});
        return ok();
    }
    if (cmd == "back") {
        d.queue_input({K::BackKey, {}, {}});
        return ok();
    }
    if (cmd == "background") {
        trips_.leave(BackgroundTrips::Cause::Driver);
        return ok();
    }
    if (cmd == "foreground") {
        // Ends the driver's own cause alone: with the window still minimised or a phone service
        // open, the app stays in the background, yet the command is answered with "{}".
        trips_.come_back(BackgroundTrips::Cause::Driver);
        return ok();
    }
    if (cmd == "clock") {
        char json[64];
        std::snprintf(json, sizeof json, "{\"clock_ms\": %.1f}", d.clock().now_ms());
        return answer(json);
    }
    if (cmd == "quit") {
        // Answered before the end and not through `ok`, so the line does not depend on posted work
        // still being run.
        answer("{}");
        d.end();
        return;
    }
    if (cmd == "shot") {
        std::string file;
        if (!(in >> file)) return answer(error_json("usage: shot FILE"));
        if (!d.renderer()) return answer(error_json("no renderer"));
        // Draws first, so that the frame read back shows what earlier commands have changed.
        d.draw(true);
        if (!engine::write_png(file, d.renderer()->read_frame())) return answer(error_json("cannot write " + file));
        return answer("{}");
    }
    answer(error_json("unknown command: " + cmd));
}

} // namespace desktop
