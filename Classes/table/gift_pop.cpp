/*
 * Restarts the gift pop-up from its beginning: each part that is present is stopped, reset and
 * given its own action, and all of these run side by side. The sequence on the pop-up node alone
 * decides when the whole disappears.
 */
#include "table/gift_pop.h"

#include <string>

#include "engine/actions/action.h"
#include "engine/ui/bitmap_text.h"

namespace table {

void play_gift_pop(engine::Node* pop, engine::Node* light, engine::Node* gift, engine::BitmapText* count_label,
                   int count) {
    if (!pop || count < 1) return;
    pop->set_visible(true);
    pop->set_opacity(255);
    // A sequence left from an earlier gift would otherwise fade and hide the pop-up in the middle
    // of this one.
    pop->stop_all_actions();
    if (light) {
        light->stop_all_actions();
        light->set_rotation(0);
        light->run_action(engine::RotateBy::create(kGiftLightTurnSeconds, 360));
    }
    if (gift) {
        gift->stop_all_actions();
        gift->set_scale(0);
        gift->run_action(engine::ScaleTo::create(kGiftGrowSeconds, 1));
    }
    if (count_label) {
        count_label->stop_all_actions();
        count_label->set_text("+" + std::to_string(count));
        count_label->set_opacity(0);
        count_label->run_action(engine::FadeTo::create(kGiftCountFadeSeconds, 255));
    }
    engine::Node* target = pop;
    // Hidden after 3 + 1 = 4 s.
    pop->run_action(engine::Sequence::create({
        engine::DelayTime::create(kGiftStaySeconds),
        engine::FadeTo::create(kGiftFadeOutSeconds, 0),
        engine::CallFunc::create([target] { target->set_visible(false); }),
    }));
}

} // namespace table
