/*
 * Blocks SIGINT and SIGTERM, then collects them with sigwait; blocking must come before other
 * threads start, as a thread inherits its creator's mask.
 */
#include "devserver/termination_signal.h"

#include <pthread.h>
#include <signal.h>

namespace devserver {
namespace {

sigset_t termination_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

} // namespace

void block_termination_signals() {
    const sigset_t signals = termination_signals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int wait_for_termination_signal() {
    const sigset_t signals = termination_signals();
    int received = 0;
    // A failed wait stores no signal, so it is repeated.
    while (sigwait(&signals, &received) != 0) {}
    return received;
}

} // namespace devserver
