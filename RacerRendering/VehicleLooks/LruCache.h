#pragma once
// A small thread-safe cache that forgets the least recently used entries once it holds
// more than a count or a number of bytes. This platform sends no memory-pressure notice,
// so the byte limit is what keeps the look renderer's pictures and cubes in bounds.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace RacerRendering {

template <class Value>
class LruCache {
public:
    LruCache(std::size_t countLimit, std::size_t byteLimit) : countLimit_(countLimit), byteLimit_(byteLimit) {}

    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The entry under the key (now the most recently used), or null.
    std::shared_ptr<const Value> find(const std::string& key) {
        std::lock_guard lock(mutex_);
        const auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, found->second);
        return found->second->value;
    }

    // Stores the value under the key, replacing an earlier one, then evicts from the least
    // recently used end until both limits hold. A value larger than the byte limit alone is
    // not kept.
    void insert(const std::string& key, std::shared_ptr<const Value> value, std::size_t bytes) {
        std::lock_guard lock(mutex_);
        if (const auto found = index_.find(key); found != index_.end()) eraseLocked(found->second);
        if (bytes > byteLimit_ || countLimit_ == 0) return;
        order_.push_front({key, std::move(value), bytes});
        index_.emplace(key, order_.begin());
        bytes_ += bytes;
        while (order_.size() > countLimit_ || bytes_ > byteLimit_) eraseLocked(std::prev(order_.end()));
    }

    void clear() {
        std::lock_guard lock(mutex_);
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }

    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return order_.size();
    }

    std::size_t bytes() const {
        std::lock_guard lock(mutex_);
        return bytes_;
    }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const Value> value;
        std::size_t bytes;
    };

    void eraseLocked(typename std::list<Entry>::iterator entry) {
        bytes_ -= entry->bytes;
        index_.erase(entry->key);
        order_.erase(entry);
    }

    mutable std::mutex mutex_;
    const std::size_t countLimit_;
    const std::size_t byteLimit_;
    std::size_t bytes_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace RacerRendering
