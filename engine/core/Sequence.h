#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Days::DayTimer() {
//       co_await wait(2);        // two seconds of game time
//       ShowCaption();
//       co_await nextFrame();
//   }
//   startSequence(DayTimer());
//
// A started sequence runs at once up to its first wait. Waits count game time,
// so a time scale of 0 holds them; waitUnscaled counts real frame time.
// Sequences end when stopped, when their component is destroyed, or when its
// object becomes inactive.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <vector>

namespace orv {

class Component;
class SequenceScheduler;
using SequenceId = uint64_t;

class Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        SequenceId id = 0;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool unscaled;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// A wait of zero or fewer seconds lasts until the next frame.
inline WaitSeconds wait(double seconds) { return {seconds, false}; }
inline WaitSeconds waitUnscaled(double seconds) { return {seconds, true}; }
inline WaitFrame nextFrame() { return {}; }

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    SequenceId start(Component* owner, Sequence seq);
    void stop(SequenceId id);
    void stopAll(Component* owner);
    bool isRunning(SequenceId id) const { return records_.count(id) != 0; }
    size_t runningCount() const { return records_.size(); }

    // Resumes every sequence that waited for this frame or whose wait is over.
    void tick(double gameTime, double unscaledTime);
    // Sets the clock that new waits count from (a scene loaded late in a run).
    void setClock(double gameTime, double unscaledTime) {
        gameTime_ = gameTime;
        unscaledTime_ = unscaledTime;
    }

    // Used by the awaitables.
    void waitSeconds(SequenceId id, double seconds, bool unscaled);
    void waitFrame(SequenceId id);

private:
    struct Record {
        Sequence::Handle handle;
        Component* owner;
        bool stopRequested = false;
    };
    struct Timed {
        double wake;
        uint64_t order;
        SequenceId id;
        bool operator>(const Timed& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
    };
    void resume(SequenceId id);
    void finish(SequenceId id);
    void drainTimed(std::vector<Timed>& heap, double now);

    std::unordered_map<SequenceId, Record> records_;
    std::vector<Timed> scaled_, unscaled_;  // min-heaps by (wake, order)
    std::vector<SequenceId> frameWaiters_, resumingFrame_;
    double gameTime_ = 0, unscaledTime_ = 0;
    std::vector<SequenceId> running_;  // the sequences on the call stack, innermost last
    SequenceId nextId_ = 1;
    uint64_t order_ = 0;
};

}  // namespace orv
