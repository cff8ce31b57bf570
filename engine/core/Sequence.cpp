#include "engine/core/Sequence.h"

#include <algorithm>
#include <functional>

#include "engine/core/Component.h"

namespace orv {

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    if (seconds <= 0) p.scheduler->waitFrame(p.id);
    else p.scheduler->waitSeconds(p.id, seconds, unscaled);
}

void WaitFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.scheduler->waitFrame(p.id);
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& [id, r] : records_) r.handle.destroy();
}

SequenceId SequenceScheduler::start(Component* owner, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return 0;
    SequenceId id = nextId_++;
    h.promise().scheduler = this;
    h.promise().id = id;
    records_.emplace(id, Record{h, owner});
    if (owner) owner->sequences_.push_back(id);
    resume(id);  // runs up to its first wait
    return isRunning(id) ? id : 0;
}

void SequenceScheduler::resume(SequenceId id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    running_.push_back(id);
    it->second.handle.resume();
    running_.pop_back();
    // The sequence may have ended or asked to be stopped while it ran.
    it = records_.find(id);
    if (it != records_.end() && (it->second.handle.done() || it->second.stopRequested)) finish(id);
}

void SequenceScheduler::finish(SequenceId id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    Record r = it->second;
    records_.erase(it);
    if (r.owner) std::erase(r.owner->sequences_, id);
    r.handle.destroy();
}

void SequenceScheduler::stop(SequenceId id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    // A sequence that is running (perhaps with another one started inside it)
    // cannot be destroyed under its own feet: it ends when control returns here.
    if (std::find(running_.begin(), running_.end(), id) != running_.end()) {
        it->second.stopRequested = true;
        return;
    }
    finish(id);
}

void SequenceScheduler::stopAll(Component* owner) {
    if (!owner) return;
    std::vector<SequenceId> ids = owner->sequences_;
    for (SequenceId id : ids) stop(id);
}

void SequenceScheduler::waitSeconds(SequenceId id, double seconds, bool unscaled) {
    auto& heap = unscaled ? unscaled_ : scaled_;
    double now = unscaled ? unscaledTime_ : gameTime_;
    heap.push_back({now + seconds, order_++, id});
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
}

void SequenceScheduler::waitFrame(SequenceId id) { frameWaiters_.push_back(id); }

void SequenceScheduler::drainTimed(std::vector<Timed>& heap, double now) {
    // A small tolerance absorbs the rounding of summed frame times, so that a
    // wait of 7 s at 60 frames per second ends on frame 420, not 421.
    constexpr double tolerance = 1e-7;
    while (!heap.empty() && heap.front().wake <= now + tolerance) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        SequenceId id = heap.back().id;
        heap.pop_back();
        resume(id);
    }
}

void SequenceScheduler::tick(double gameTime, double unscaledTime) {
    gameTime_ = gameTime;
    unscaledTime_ = unscaledTime;
    resumingFrame_.swap(frameWaiters_);
    for (SequenceId id : resumingFrame_) resume(id);
    resumingFrame_.clear();
    drainTimed(scaled_, gameTime);
    drainTimed(unscaled_, unscaledTime);
}

}  // namespace orv
