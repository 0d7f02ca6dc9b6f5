#pragma once
// Work under way on another thread whose outcome is posted to the main thread
// (an HTTP answer, an unpacked archive, a socket's connect result). On the
// manual clock game time moves by a fixed step a frame however long a frame
// takes, so a headless loop that ran its frames without waiting would leave
// such outcomes behind in game time (or end before they come). Instead the
// loop waits, between frames, for as long as work is open and nothing has been
// posted (Wait): in game time the outside world answers within a frame.
//
// One gate for the process, as there is one main-thread queue. Any thread.

#include <memory>

namespace engine {

class OutsideWork {
 public:
  // Open while it lives (from Open); movable. A default ticket is empty.
  class Ticket {
   public:
    Ticket() = default;
    Ticket(Ticket&& other) noexcept : open_(other.open_) { other.open_ = false; }
    Ticket& operator=(Ticket&& other) noexcept;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket() { Close(); }
    // Ends the work now.
    void Close();

   private:
    friend class OutsideWork;
    struct Opening {};
    explicit Ticket(Opening);
    bool open_ = false;
  };

  static Ticket Open() { return Ticket(Ticket::Opening{}); }
  static int openCount();

  // Main thread, between frames: returns at once when another thread has posted something
  // for the next frame or no work is open; otherwise waits until one of them holds or some
  // work ends, at most maxSeconds of real time. False when it gave up with work still open
  // and nothing posted. Work that made a wait give up (a request hanging without a
  // time-out) is not waited for again: later waits return at once until some work opens
  // or ends.
  static bool Wait(double maxSeconds);

  // Set by the engine's Post from another thread, cleared by its drain.
  static void MarkPosted(bool posted);
};

}  // namespace engine
