#pragma once

namespace devserver {

/// Blocks SIGINT and SIGTERM in the calling thread and in every thread it starts afterwards, so that
/// `wait_for_termination_signal` receives them.
void block_termination_signals();

/// Waits for SIGINT or SIGTERM and returns its number.
int wait_for_termination_signal();

} // namespace devserver
