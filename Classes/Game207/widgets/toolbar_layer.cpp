#include "Game207/widgets/toolbar_layer.h"

#include "Game207/widgets/widget_host.h"

namespace Game207 {

const ui::Handlers<ToolbarLayer> ToolbarLayer::kHandlers{
    {"OnClickSpace", &ToolbarLayer::OnClickSpace},
    {"OnClickToolbar", &ToolbarLayer::OnClickToolbar},
    {"OnClickLeft", &ToolbarLayer::OnClickLeft},
    {"OnClickTuoGuan", &ToolbarLayer::OnClickTuoGuan},
    {"OnClickSet", &ToolbarLayer::OnClickSet},
};

engine::RefPtr<ToolbarLayer> ToolbarLayer::CreateSelf() { return create_from_file(kLayout); }

void ToolbarLayer::on_enter() { Panel::on_enter(); }
void ToolbarLayer::ShowToolbar(bool) {}
void ToolbarLayer::OnClickSpace(Ref*) {}
void ToolbarLayer::OnClickToolbar(Ref*) {}
void ToolbarLayer::OnClickLeft(Ref*) {}
void ToolbarLayer::OnClickTuoGuan(Ref*) {}
void ToolbarLayer::OnClickSet(Ref*) {}

} // namespace Game207
