#pragma once
// The side panels of the lobby's more menu (the menu itself and the help, game list, rules and history pages),
// written once: a dark cover over the lobby, a body parked off the right edge that slides in, three check boxes
// of which exactly one stays selected, a page map, and for the pages that show a local page, the page view with
// its loading overlay. A member says only what is particular to it.
#include <map>
#include <string>

#include "engine/scene/director.h"
#include "engine/ui/check_box.h"
#include "engine/ui/page_view.h"
#include "lobby/more/more_page_names.h"
#include "ui/cached_layout.h"
#include "ui/loading_layer.h"
#include "ui/panel.h"

namespace lobby {

inline constexpr int kCheckEventSelected = 0;
inline constexpr int kCheckEventUnselected = 1;
/// A local page that neither finishes nor fails within this time ends the overlay with its time-out message.
inline constexpr int kPageLoadSeconds = 10;

template <typename T>
class MorePage : public ui::Panel<T> {
public:
    using Ref = engine::Ref;

    static engine::RefPtr<T> CreateSelf() { return ui::panel_from_cache<T>(T::kLayout); }

    /// Slides the body in (the widget and the cover become visible) or out (the cover hides, the widget stays).
    virtual void ShowLayer(bool show) { this->slide(body_, cover_, show); }

    /// Stores `page` under `key`, sized to the body below the check boxes and added to the body.
    void AddPage(int key, engine::Node* page) {
        if (!page || !body_) return;
        const float tabs = boxes_[0] ? boxes_[0]->content_size().height : 0;
        page->set_content_size({body_->content_size().width - 8, body_->content_size().height - tabs});
        page->set_anchor({0, 0});
        page->set_position(8, 0);
        if (auto* widget = dynamic_cast<engine::Widget*>(page)) widget->do_layout();
        pages_[key] = engine::RefPtr<engine::Node>(page);
        body_->add_child(page);
    }
    /// Hides every stored page and shows the one under `key`.
    void SwitchPage(int key) {
        for (auto& [k, page] : pages_)
            if (page) page->set_visible(k == key);
    }

    void on_enter() override {
        ui::Panel<T>::on_enter();
        const engine::Size visible = engine::Director::instance().visible_size();
        cover_ = this->template widget<engine::Node>("ImageBack");
        if (cover_) cover_->set_content_size(visible);
        body_ = this->template widget<engine::Node>("ImageMoreBack");
        ui::park_side_body(body_);
        boxes_[0] = this->template widget<engine::CheckBox>("CheckBoxInfo");
        boxes_[1] = this->template widget<engine::CheckBox>("CheckBoxGift");
        boxes_[2] = this->template widget<engine::CheckBox>("CheckBoxGold");
    }

    /// A tap on the cover.
    void OnClickSpace(Ref*) {
        engine::log("OnClickSpace");
        if (StepBack()) return;
        ShowLayer(false);
    }
    void OnClickReturn(Ref* sender) {
        ui::play_effect(ui::kSoundClick);
        OnClickSpace(sender);
    }
    /// Hides the whole panel at once; the body stays in its open place for the next showing.
    void OnClickClose(Ref*) {
        this->set_visible(false);
        ui::play_effect(ui::kSoundButton);
    }
    void OnEventInfo(Ref*, int event) { check(0, event); }
    void OnEventGift(Ref*, int event) { check(1, event); }
    void OnEventGold(Ref*, int event) { check(2, event); }

    // The page view's loading callbacks (pages that show a local page).
    bool onWebViewShouldStartLoading(engine::PageView*, const std::string&) {
        engine::log("rule start loading");
        if (web_) web_->set_visible(false);
        if (loading_) loading_->ShowLoading(true, "", kPageLoadSeconds);
        return true;
    }
    void onWebViewDidFinishLoading(engine::PageView*, const std::string&) {
        engine::log("rule finish loading");
        end_loading();
    }
    void onWebViewDidFailLoading(engine::PageView*, const std::string&) {
        engine::log("rule fail loading");
        end_loading();
    }

    engine::Node* body() const { return body_; }
    engine::Node* cover() const { return cover_; }
    engine::PageView* web_view() const { return web_; }
    LoadingLayer* loading() const { return loading_; }

    engine::Widget::ClickCallback on_locate_click_callback(const std::string& name) override {
        if (auto m = family().template find<typename Family::Click>(name))
            return [this, m](Ref* sender) { (static_cast<T*>(this)->*m)(sender); };
        return ui::Panel<T>::on_locate_click_callback(name);
    }
    engine::Widget::EventCallback on_locate_event_callback(const std::string& name) override {
        if (auto m = family().template find<typename Family::Event>(name))
            return [this, m](Ref* sender, int event) { (static_cast<T*>(this)->*m)(sender, event); };
        return ui::Panel<T>::on_locate_event_callback(name);
    }

protected:
    MorePage() = default;

    /// The back action's first step, before the page slides out; true when it was taken.
    virtual bool StepBack() { return false; }

    /// The page view over "ImageContentBack", hidden, with the tiny loading overlay above it.
    void build_page_view() {
        if (web_ || !body_) return;
        engine::Node* content = this->template widget<engine::Node>("ImageContentBack");
        if (!content) return;
        const engine::Size size = content->content_size();
        const engine::Vec2 place = content->position();
        auto web = engine::PageView::create();
        if (!web) return;
        web->set_anchor({1, 0});
        web->set_position(place.x, place.y);
        web->set_content_size(size);
        web->set_visible(false);
        web->set_load_callback([this](engine::PageView* view, engine::PageView::LoadEvent event) {
            switch (event) {
                case engine::PageView::LoadEvent::Started:
                    onWebViewShouldStartLoading(view, view->path());
                    break;
                case engine::PageView::LoadEvent::Finished:
                    onWebViewDidFinishLoading(view, view->path());
                    break;
                case engine::PageView::LoadEvent::Failed:
                    onWebViewDidFailLoading(view, view->path());
                    break;
            }
        });
        body_->add_child(web.get());
        web_ = web.get();
        engine::log("rule web view width=%f,height=%f", size.width, size.height);
        engine::log("rule web view x=%f,y=%f", place.x, place.y);
        if (auto loading = LoadingLayer::CreateAsTinyMode()) {
            loading->set_anchor({0.5f, 0.5f});
            // The middle of the content area, whose anchor is its bottom right corner.
            loading->set_position(place.x - size.width * 0.5f, place.y + size.height * 0.5f);
            loading->set_visible(false);
            body_->add_child(loading.get(), 1);
            loading_ = loading.get();
        }
    }
    /// Loads a page below the asset root into the page view and shows it.
    void show_page(const std::string& path) {
        if (!web_) return;
        web_->load_file(path);
        if (web_) web_->set_visible(true);
    }

    engine::Node* cover_ = nullptr;
    engine::Node* body_ = nullptr;
    engine::CheckBox* boxes_[3] = {nullptr, nullptr, nullptr};
    std::map<int, engine::RefPtr<engine::Node>> pages_;
    engine::PageView* web_ = nullptr;
    LoadingLayer* loading_ = nullptr;

private:
    /// The names every page binds through this class, from the shared table.
    struct SharedNames {
        static constexpr const ui::PanelNames& kNames = kMorePageNames;
    };
    using Family = ui::Handlers<T, SharedNames>;
    static const Family& family() {
        static const Family handlers{
            {"OnClickSpace", &MorePage::OnClickSpace},
            {"OnClickClose", &MorePage::OnClickClose},
            {"OnEventInfo", &MorePage::OnEventInfo},
            {"OnEventGift", &MorePage::OnEventGift},
            {"OnEventGold", &MorePage::OnEventGold},
        };
        return handlers;
    }
    void check(int index, int event) {
        engine::CheckBox* box = boxes_[index];
        if (event == kCheckEventUnselected) {
            if (box) box->set_selected(true);
            return;
        }
        if (event != kCheckEventSelected) return;
        for (int i = 0; i < 3; ++i)
            if (i != index && boxes_[i]) boxes_[i]->set_selected(false);
        ui::play_effect(ui::kSoundClick);
    }
    void end_loading() {
        if (loading_) loading_->ShowLoading(false, "", 0);
        if (web_) web_->set_visible(true);
    }
};

} // namespace lobby
