#pragma once
// A lock-free ring for one producer thread and one consumer thread. The producer stages
// items and makes them visible together with `publish`, so items staged in one turn reach
// the consumer at the same moment. Storage is allocated once, at construction.

#include <atomic>
#include <cstddef>
#include <memory>

namespace RacerRendering {

template <class T>
class SpscRing {
public:
    // `capacity` is rounded up to a power of two.
    explicit SpscRing(std::size_t capacity) {
        std::size_t size = 1;
        while (size < capacity) size <<= 1;
        slots_ = std::make_unique<T[]>(size);
        mask_ = size - 1;
    }

    std::size_t capacity() const { return mask_ + 1; }

    // Producer: stages one item; false when the ring is full (the item is not taken).
    bool stage(const T& item) {
        if (staged_ - tail_.load(std::memory_order_acquire) > mask_) return false;
        slots_[staged_ & mask_] = item;
        ++staged_;
        return true;
    }
    // Producer: makes every staged item visible to the consumer.
    void publish() { head_.store(staged_, std::memory_order_release); }
    bool push(const T& item) {
        if (!stage(item)) return false;
        publish();
        return true;
    }
    // Producer: staged items not yet published.
    bool hasStaged() const { return staged_ != head_.load(std::memory_order_relaxed); }

    // Consumer: the oldest visible item, or nullptr; it stays in the ring until `popFront`.
    T* front() {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return nullptr;
        return &slots_[tail & mask_];
    }
    void popFront() { tail_.store(tail_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
    bool pop(T& out) {
        T* item = front();
        if (!item) return false;
        out = *item;
        popFront();
        return true;
    }
    // Either side: whether nothing visible is waiting.
    bool empty() const {
        return tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire);
    }

private:
    std::unique_ptr<T[]> slots_;
    std::size_t mask_ = 0;
    std::size_t staged_ = 0;  // producer only
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace RacerRendering
