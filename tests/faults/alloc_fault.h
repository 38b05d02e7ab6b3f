#pragma once
// A test-only hook on the global allocation functions: once armed it fails
// the n-th allocation (once), the way running out of memory would, and
// counts the allocations made meanwhile. alloc_fault.cpp replaces every form
// of operator new and delete for the whole process (the host library and the
// module included) on top of malloc and free, so the sanitizers still see
// every block; that is why these tests are a program of their own.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace alloc_fault {

struct State {
    long failAt = 0;  // 0: not armed
    long count = 0;   // allocations since armed
    bool fired = false;
};

inline State& Get() {
    static State s;  // plain data: making it allocates nothing
    return s;
}

// Fails the n-th allocation from now (1: the next one); 0 disarms.
inline void FailNth(long n) { Get() = State{n, 0, false}; }
inline void Disarm() { Get().failAt = 0; }
inline bool Fired() { return Get().fired; }
inline long Counted() { return Get().count; }

// Arms for a scope: Armed a(n); ... disarmed when it ends.
class Armed {
public:
    explicit Armed(long n) { FailNth(n); }
    ~Armed() { Disarm(); }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
};

// Neither counts nor fails for a scope, then goes on where it was.
class Paused {
public:
    Paused() : m_saved(Get()) { Get().failAt = 0; }
    ~Paused() { Get() = m_saved; }
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;

private:
    State m_saved;
};

inline bool FailThisOne() {
    State& s = Get();
    if (s.failAt <= 0) return false;
    if (++s.count != s.failAt) return false;
    s.fired = true;
    return true;
}

inline void* Allocate(std::size_t n, std::size_t align) {
    if (FailThisOne()) return nullptr;
    if (n == 0) n = 1;
    if (align <= alignof(std::max_align_t)) return std::malloc(n);
    return std::aligned_alloc(align, (n + align - 1) / align * align);
}

inline void* AllocateOrThrow(std::size_t n, std::size_t align) {
    if (void* p = Allocate(n, align)) return p;
    throw std::bad_alloc();
}

}  // namespace alloc_fault
