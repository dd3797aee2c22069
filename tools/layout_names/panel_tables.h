#pragma once
// Every panel class's names table, for the manifest. A layout whose class is missing here fails the bake, so a
// new panel class is added here with its table.
#include <span>

#include "ui/layout_names.h"

namespace layout_names {

std::span<const ui::PanelNames* const> panel_tables();

} // namespace layout_names
