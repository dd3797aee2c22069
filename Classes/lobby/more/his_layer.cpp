/*
 * Builds the page view on entry, loads the page at each showing and hides the view when the panel
 * closes.
 */
#include "lobby/more/his_layer.h"

const ui::Handlers<HisLayer> HisLayer::kHandlers{
    {"OnClickReturn", &HisLayer::OnClickReturn},
};

void HisLayer::on_enter() {
    MorePage::on_enter();
    build_page_view();
}

void HisLayer::ShowLayer(bool show) {
    MorePage::ShowLayer(show);
    if (show) {
        show_page(kPage);
    } else if (web_) {
        web_->set_visible(false);
    }
}
