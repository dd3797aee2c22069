/*
 * Tracks how many Ref objects exist and deletes an object when `release` drops its count to zero.
 */
#include "engine/base/ref.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<long> g_live{0};
} // namespace

Ref::Ref() { ++g_live; }

Ref::~Ref() { --g_live; }

void Ref::release() {
    if (--count_ == 0) delete this;
}

long Ref::live_objects() { return g_live.load(); }

} // namespace engine
