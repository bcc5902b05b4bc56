#pragma once
// Time as the coded forms keep it: seconds since 2001-01-01 00:00:00 UTC, as a double.
// Time reaches logic through the injected Clock so tests control it.

#include <chrono>
#include <compare>

namespace RavuzUzov {

struct Timestamp {
    // Seconds from the Unix epoch to 2001-01-01 00:00:00 UTC.
    static constexpr double referenceOffset = 978307200.0;

    double secondsSinceReference = 0;

    static Timestamp fromUnixSeconds(double seconds) { return {seconds - referenceOffset}; }
    double unixSeconds() const { return secondsSinceReference + referenceOffset; }
    static Timestamp fromSystem(std::chrono::system_clock::time_point time);

    Timestamp advanced(double seconds) const { return {secondsSinceReference + seconds}; }

    friend bool operator==(const Timestamp&, const Timestamp&) = default;
    friend auto operator<=>(const Timestamp&, const Timestamp&) = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Timestamp now() const = 0;
};

class SystemClock final : public Clock {
public:
    Timestamp now() const override;
    static const SystemClock& shared();
};

// A clock that only moves when a test moves it.
class TestClock final : public Clock {
public:
    explicit TestClock(Timestamp start = {}) : now_(start) {}
    Timestamp now() const override { return now_; }
    void set(Timestamp time) { now_ = time; }
    void advance(double seconds) { now_ = now_.advanced(seconds); }

private:
    Timestamp now_;
};

}  // namespace RavuzUzov
