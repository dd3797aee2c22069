#include "Game207/widgets/end_node.h"

#include "Game207/widgets/head_node.h"

namespace Game207 {

const ui::Handlers<EndNode> EndNode::kHandlers{};

std::string end_tile_picture(std::uint8_t) { return {}; }

engine::RefPtr<EndNode> EndNode::CreateSelf() {
    HeadNodeReader::reg();
    return create_node_from_file(kLayout);
}

HeadNode* EndNode::head() const { return widget<HeadNode>("HeadNode"); }
void EndNode::on_enter() { Panel::on_enter(); }
void EndNode::Clear() {}
void EndNode::ComboMahSet(enumDirection, const tagComboMahjong*, int) {}
void EndNode::MingMahSet(enumDirection, const unsigned char*, int) {}
void EndNode::HuaMahSet(enumDirection, const unsigned char*, int) {}
void EndNode::FanPaiMahSet(enumDirection, unsigned char) {}

} // namespace Game207
