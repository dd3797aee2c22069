#pragma once
// The chooser of the recovery way (by phone, or the customer-service chat), built as the node "FindTypeNode"
// of the account switch layout. Its buttons belong to that panel, which answers them: this node binds none of
// the layout's names.
#include "account/find_pwd_type_node_names.h"
#include "ui/panel.h"

class FindPwdTypeNode final : public ui::Panel<FindPwdTypeNode> {
public:
    static constexpr const char* kClassName = "FindPwdTypeNode";
    static constexpr const ui::PanelNames& kNames = account::kFindPwdTypeNodeNames;
    static constexpr const char* kLayout = "RoomScene/FindPwdTypeNode.csb";
    static const ui::Handlers<FindPwdTypeNode> kHandlers;

    static void RegSelf() { ui::Reader<FindPwdTypeNode>::reg(); }
    /// Builds the chooser on its own from the layout byte cache (nothing does: the switch panel embeds it).
    static engine::RefPtr<FindPwdTypeNode> CreateSelf();

    void OnClickButtonMobile(Ref*);
    void OnClickButtonQQ(Ref*);
    void OnClickButtonClose(Ref*);

private:
    friend class ui::Panel<FindPwdTypeNode>;
    FindPwdTypeNode() = default;
};
using FindPwdTypeNodeReader = ui::Reader<FindPwdTypeNode>;
