#include "Game207/widgets/game_set_layer.h"

namespace Game207 {

const ui::Handlers<GameSetLayer> GameSetLayer::kHandlers{
    {"OnClickSpace", &GameSetLayer::OnClickSpace},
    {"OnEventMusic", &GameSetLayer::OnEventMusic},
    {"OnEventEffect", &GameSetLayer::OnEventEffect},
};

engine::RefPtr<GameSetLayer> GameSetLayer::CreateSelf() { return create_from_file(kLayout); }

void GameSetLayer::on_enter() { Panel::on_enter(); }
void GameSetLayer::Update() {}
void GameSetLayer::OnClickSpace(Ref*) {}
void GameSetLayer::OnEventMusic(Ref*, int) {}
void GameSetLayer::OnEventEffect(Ref*, int) {}

} // namespace Game207
