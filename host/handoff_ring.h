// One producer, one consumer: pieces of work made ahead on a worker thread, into a ring of a few
// slots whose memory is used again and again, and taken in order by the thread that owns the ring.
//
// The contract:
//   - The worker makes slot after slot while `more` answers true, each into the next of the
//     slot_count slots in turn. When every slot is made and not yet let go of, it waits, and then
//     until half of them are free again: it is woken once every few slots, not every slot.
//   - take() lets go of the slot the last take gave and gives the next slot made, which stays as
//     it is until the next take; null once every slot is made and taken.
//   - Exceptions: whatever `more` or `make` throws on the worker (std::bad_alloc when the memory
//     runs out, first of all) is caught there, ends the making, and is thrown on the taker's thread
//     at the next take, and at every take after it. Nothing escapes the worker's thread, which
//     would end the process; the failure reaches the thread that can report it.
//   - Without a thread (own_thread unset, or no thread to be had: starting one threw
//     std::system_error or std::bad_alloc) each take makes its slot itself, into the first slot,
//     and what the making throws reaches the taker at once. The thread only moves the making, so
//     the slots are the same either way.
//   - The destructor stops the worker, which finishes the slot it is making, and waits for it.
//     The owner declares its ring last, after everything `more` and `make` use, so that the
//     worker starts once that is made and stops before it goes.
//
// Shared state: m_mutex guards m_made, m_taken, m_finished, m_stop, m_error, m_worker_waits and
// m_taker_waits, and nothing else. The slots are not guarded: slot i % slot_count belongs to the
// worker from when it may make slot i (i < m_taken + slot_count) until m_made counts it, then to
// the taker until the take after the one that gave it; each hand-over passes through the mutex,
// which orders the slot's memory. m_holding is the taker's alone, `more` and `make` the maker's.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace lindram::host {

template <typename Slot>
class Handoff_Ring {
 public:
  static constexpr std::size_t slot_count = 4;
  // Whether another slot is to be made.
  using More = std::function<bool()>;
  // Makes the next slot into `slot`, which holds whatever the slot held before.
  using Make = std::function<void(Slot& slot)>;

  Handoff_Ring(More more, Make make, bool own_thread)
      : m_more(std::move(more)), m_make(std::move(make)) {
    if (!own_thread) return;
    try {
      m_thread = std::thread(&Handoff_Ring::work, this);
    } catch (const std::system_error&) {
      // No thread to be had: the taker makes the slots.
    } catch (const std::bad_alloc&) {
      // As above.
    }
  }

  ~Handoff_Ring() {
    if (!m_thread.joinable()) return;
    {
      const std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_slot_free.notify_one();
    m_thread.join();
  }

  Handoff_Ring(const Handoff_Ring&) = delete;
  Handoff_Ring& operator=(const Handoff_Ring&) = delete;

  // Whether a worker thread makes the slots.
  [[nodiscard]] bool threaded() const { return m_thread.joinable(); }

  Slot* take() {
    if (!m_thread.joinable()) {
      if (!m_more()) return nullptr;
      m_make(m_slots[0]);
      return &m_slots[0];
    }
    std::unique_lock lock(m_mutex);
    if (m_holding) {
      m_holding = false;
      ++m_taken;
      // A waiting worker waits on slot m_made.
      if (m_worker_waits && m_made + slot_count / 2 <= m_taken + slot_count) {
        m_slot_free.notify_one();
      }
    }
    if (!m_error && m_made == m_taken && !m_finished) {
      m_taker_waits = true;
      m_slot_made.wait(lock, [this] { return m_error || m_made > m_taken || m_finished; });
      m_taker_waits = false;
    }
    if (m_error) std::rethrow_exception(m_error);
    if (m_made == m_taken) return nullptr;
    m_holding = true;
    return &m_slots[m_taken % slot_count];
  }

 private:
  void work() noexcept {
    try {
      std::size_t index = 0;
      for (bool more = m_more(); more; ++index) {
        {
          std::unique_lock lock(m_mutex);
          if (!m_stop && index >= m_taken + slot_count) {
            m_worker_waits = true;
            m_slot_free.wait(
                lock, [&] { return m_stop || index + slot_count / 2 <= m_taken + slot_count; });
            m_worker_waits = false;
          }
          if (m_stop) return;
        }
        m_make(m_slots[index % slot_count]);
        more = m_more();
        const std::lock_guard lock(m_mutex);
        m_made = index + 1;
        m_finished = !more;
        if (m_taker_waits) m_slot_made.notify_one();
      }
      if (index == 0) {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        if (m_taker_waits) m_slot_made.notify_one();
      }
    } catch (...) {
      const std::lock_guard lock(m_mutex);
      m_error = std::current_exception();
      if (m_taker_waits) m_slot_made.notify_one();
    }
  }

  More m_more;
  Make m_make;
  std::array<Slot, slot_count> m_slots;
  bool m_holding = false;

  std::mutex m_mutex;
  std::condition_variable m_slot_made;  // the taker waits on it
  std::condition_variable m_slot_free;  // the worker waits on it
  std::size_t m_made = 0;               // slots made
  std::size_t m_taken = 0;              // slots let go of by the taker
  bool m_finished = false;              // every slot is made
  bool m_stop = false;
  bool m_worker_waits = false;
  bool m_taker_waits = false;
  std::exception_ptr m_error;  // what the worker threw

  std::thread m_thread;  // started once everything above is made
};

}  // namespace lindram::host
