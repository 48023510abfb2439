#pragma once
// Memory bounds measured, not timed: a body run in a child process, with how far its peak
// resident size rose above what the child had on entering.

#include <cstdint>
#include <functional>

// Runs `body` in a child whose address space may grow by at most `cap` bytes, so that an
// unbounded load ends there instead of taking the machine's memory. Gives the rise of the
// child's peak resident size in bytes, or -1 when the body did not end (an allocation failed
// at the cap, or the child died of a signal); that and failed checks in the child are added to
// the test's failure.
std::int64_t PeakResidentGrowth(const std::function<void()>& body, std::uint64_t cap);
