/*
 * Blocks the stopping signals on the calling thread for the life of each Held_Signals, keeping the
 * mask it found. Nested guards form a stack through one file-level pointer, so they must end in
 * the reverse order of their construction.
 */
#include "host/held_signals.h"

#include <pthread.h>

#include <initializer_list>

namespace lindram::host {
namespace {

// The innermost Held_Signals; the host's user and its files are handled on one thread.
Held_Signals* innermost = nullptr;

sigset_t stopping_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&set, number);
  return set;
}

}  // namespace

Held_Signals::Held_Signals() : m_outer(innermost) {
  const sigset_t stopping = stopping_signals();
  pthread_sigmask(SIG_BLOCK, &stopping, &m_before);
  innermost = this;
}

Held_Signals::~Held_Signals() {
  innermost = m_outer;
  pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
}

Signals_Let_Through::Signals_Let_Through() {
  if (innermost == nullptr) return;
  // A failed change leaves m_changed false, so the destructor then leaves the mask alone.
  m_changed = pthread_sigmask(SIG_SETMASK, &innermost->m_before, &m_held) == 0;
}

Signals_Let_Through::~Signals_Let_Through() {
  if (m_changed) pthread_sigmask(SIG_SETMASK, &m_held, nullptr);
}

}  // namespace lindram::host
