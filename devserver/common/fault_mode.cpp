/*
 * Converts fault modes to and from their names, with the switch as the only place that spells
 * them.
 */
#include "devserver/common/fault_mode.h"

namespace devserver {

std::optional<FaultMode> parse_fault_mode(std::string_view name) {
    // A new mode must be added to this list too, or its name will not parse.
    for (FaultMode mode : {FaultMode::none, FaultMode::refuse, FaultMode::garbage, FaultMode::close}) {
        if (name == fault_mode_name(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

const char* fault_mode_name(FaultMode mode) {
    switch (mode) {
        case FaultMode::none:
            return "none";
        case FaultMode::refuse:
            return "refuse";
        case FaultMode::garbage:
            return "garbage";
        case FaultMode::close:
            return "close";
    }
    // Reached only by a value that no case covers.
    return "?";
}

} // namespace devserver
