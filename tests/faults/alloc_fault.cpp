// The global allocation functions of the fault tests, on top of malloc and
// free: see alloc_fault.h.
#include "alloc_fault.h"

// Throwing forms pass alignment 0, which Allocate serves with malloc; an injected failure there
// surfaces as std::bad_alloc.
void* operator new(std::size_t n) { return alloc_fault::AllocateOrThrow(n, 0); }
void* operator new[](std::size_t n) { return alloc_fault::AllocateOrThrow(n, 0); }
// Aligned forms pass the requested alignment; above alignof(std::max_align_t) the size is rounded
// up to a multiple of it for aligned_alloc, e.g. 100 bytes at 64 becomes (100 + 63) / 64 * 64 =
// 128.
void* operator new(std::size_t n, std::align_val_t a) {
    return alloc_fault::AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return alloc_fault::AllocateOrThrow(n, static_cast<std::size_t>(a));
}
// Nothrow forms call Allocate directly, so the armed failure yields null instead of throwing, yet
// still counts and sets fired.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return alloc_fault::Allocate(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return alloc_fault::Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return alloc_fault::Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return alloc_fault::Allocate(n, static_cast<std::size_t>(a));
}

// Every delete form ends in std::free, which releases blocks from both malloc and aligned_alloc;
// size and alignment arguments are unused, and nothing here counts or can fail.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
