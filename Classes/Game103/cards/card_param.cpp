/*
 * Allocates the card record without throwing and hands its first reference to the RefPtr.
 */
#include "Game103/cards/card_param.h"

#include <new>

namespace Game103 {

engine::RefPtr<CardParam> CardParam::create() { return engine::RefPtr<CardParam>::adopt(new (std::nothrow) CardParam); }

} // namespace Game103
