// The signals that end a run (TERM, INT, HUP, QUIT) held back while the host changes files, so
// that a stop comes between two steps and never half-way through one: a file is then replaced
// or left as it was, and no temporary file stays behind. They are let through where the host
// waits for its user, and those that came meanwhile act there.
#pragma once

#include <csignal>

namespace lindram::host {

// Blocks the signals from construction to destruction, which restores the mask found.
class Held_Signals {
 public:
  Held_Signals();
  Held_Signals(const Held_Signals&) = delete;
  Held_Signals& operator=(const Held_Signals&) = delete;
  ~Held_Signals();

 private:
  friend class Signals_Let_Through;
  sigset_t m_before{};
  Held_Signals* m_outer = nullptr;
};

// While it lives, the signals act as they did before the innermost Held_Signals (a pending one
// at once); without a Held_Signals alive it changes nothing.
class Signals_Let_Through {
 public:
  Signals_Let_Through();
  Signals_Let_Through(const Signals_Let_Through&) = delete;
  Signals_Let_Through& operator=(const Signals_Let_Through&) = delete;
  ~Signals_Let_Through();

 private:
  bool m_changed = false;
  sigset_t m_held{};
};

}  // namespace lindram::host
