// The bank client of the app, over the global data: the lobby's main layer pumps it and its bank panel drives it.
#include "core/clients/game_aux.h"
#include "core/data/global_data.h"

namespace {

class global_data_bank_host final : public class_game_aux_host {
public:
    const struct_global_user_data& self_user() override { return g_the_global_data.user_data; }
};

global_data_bank_host g_bank_host;

} // namespace

class_game_aux g_the_game_aux{g_bank_host};
