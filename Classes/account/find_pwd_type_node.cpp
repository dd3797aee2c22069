#include "account/find_pwd_type_node.h"

#include "account/panel_support.h"
#include "core/tools/class_tools.h"
#include "ui/cached_layout.h"

const ui::Handlers<FindPwdTypeNode> FindPwdTypeNode::kHandlers{};

engine::RefPtr<FindPwdTypeNode> FindPwdTypeNode::CreateSelf() { return ui::panel_from_cache<FindPwdTypeNode>(kLayout); }

void FindPwdTypeNode::OnClickButtonMobile(Ref*) { ui::play_effect(ui::kSoundButton); }

void FindPwdTypeNode::OnClickButtonQQ(Ref*) {
    ui::play_effect(ui::kSoundButton);
    class_tools::open_url(g_the_global_data.get_feedback_address());
}

void FindPwdTypeNode::OnClickButtonClose(Ref*) { set_visible(false); }
