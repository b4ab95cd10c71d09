// SPDX-License-Identifier: MIT
// Preloaded into base50-cli by its tests to make memory run out at a chosen allocation, the way
// a real shortage can strike any of them. It counts the calls of malloc, calloc, realloc, the
// aligned forms and operator new (which a sanitizer's runtime takes over from malloc) from the
// moment it is initialised, after the runtimes it links, whose own start-up memory is not what
// is tested.
//   BASE50_ALLOCATION_FAULT=N    the Nth allocation fails (from 1); N+: it and every later one
//   BASE50_ALLOCATION_COUNT=F    at exit, the number of allocations is written to the file F
//   BASE50_PROCESSORS=N          sched_getaffinity reports N processors, so as many threads run
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sched.h>

namespace {

using Malloc = void* (*)(std::size_t);
using Calloc = void* (*)(std::size_t, std::size_t);
using Realloc = void* (*)(void*, std::size_t);
using Free = void (*)(void*);
using AlignedAlloc = void* (*)(std::size_t, std::size_t);
using PosixMemalign = int (*)(void**, std::size_t, std::size_t);

struct Real {
    Malloc malloc;
    Calloc calloc;
    Realloc realloc;
    Free free;
    AlignedAlloc alignedAlloc;
    AlignedAlloc memalign;
    PosixMemalign posixMemalign;
};

// dlsym may allocate while the real functions are looked up: those few come from here.
alignas(std::max_align_t) char bootstrap[16384];
std::atomic<std::size_t> bootstrapUsed{0};
std::atomic<bool> resolving{false};
Real real{};
std::atomic<bool> resolved{false};

bool FromBootstrap(const void* pointer) {
    const auto* byte = static_cast<const char*>(pointer);
    return byte >= bootstrap && byte < bootstrap + sizeof bootstrap;
}

void* BootstrapAllocate(std::size_t size) {
    const std::size_t rounded =
        (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    const std::size_t start = bootstrapUsed.fetch_add(rounded);
    if (start + rounded > sizeof bootstrap) return nullptr;
    return bootstrap + start;  // zeroed, as static storage starts
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void Resolve() {
    if (resolved.load(std::memory_order_acquire)) return;
    resolving = true;
    real.malloc = Next<Malloc>("malloc");
    real.calloc = Next<Calloc>("calloc");
    real.realloc = Next<Realloc>("realloc");
    real.free = Next<Free>("free");
    real.alignedAlloc = Next<AlignedAlloc>("aligned_alloc");
    real.memalign = Next<AlignedAlloc>("memalign");
    real.posixMemalign = Next<PosixMemalign>("posix_memalign");
    resolving = false;
    resolved.store(true, std::memory_order_release);
}

struct Plan {
    std::uint64_t failAt = 0;  // 0: none fails
    bool onwards = false;
    const char* countFile = nullptr;
    int processors = 0;  // 0: as the system says
};

Plan plan{};
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};

std::uint64_t NumberIn(const char* text, const char** end) {
    std::uint64_t number = 0;
    for (; *text >= '0' && *text <= '9'; ++text) number = number * 10 + static_cast<std::uint64_t>(*text - '0');
    *end = text;
    return number;
}

// True when this allocation is to fail.
bool Fails() {
    if (!counting.load(std::memory_order_relaxed)) return false;
    const std::uint64_t number = ++allocations;
    if (plan.failAt == 0) return false;
    return number == plan.failAt || (plan.onwards && number > plan.failAt);
}

void* Refuse() {
    errno = ENOMEM;
    return nullptr;
}

__attribute__((constructor)) void Start() {
    Resolve();
    if (const char* fault = std::getenv("BASE50_ALLOCATION_FAULT")) {
        const char* end = fault;
        plan.failAt = NumberIn(fault, &end);
        plan.onwards = *end == '+';
    }
    plan.countFile = std::getenv("BASE50_ALLOCATION_COUNT");
    if (const char* processors = std::getenv("BASE50_PROCESSORS")) {
        const char* end = processors;
        plan.processors = static_cast<int>(NumberIn(processors, &end));
    }
    counting = true;
}

// Written without allocating: the count is wanted most when memory has run out.
__attribute__((destructor)) void Finish() {
    counting = false;
    if (plan.countFile == nullptr) return;
    char digits[24];
    std::size_t length = 0;
    std::uint64_t number = allocations;
    do {
        digits[sizeof digits - 1 - length++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    const int fd = ::open(plan.countFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    if (::write(fd, digits + sizeof digits - length, length) < 0) {
    }
    ::close(fd);
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
    if (resolving) return BootstrapAllocate(size);
    Resolve();
    return Fails() ? Refuse() : real.malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    if (resolving) return BootstrapAllocate(count * size);
    Resolve();
    return Fails() ? Refuse() : real.calloc(count, size);
}

extern "C" void* realloc(void* pointer, std::size_t size) {
    Resolve();
    if (FromBootstrap(pointer)) {  // moved out; what it held lies between it and the bootstrap's end
        void* moved = malloc(size);
        if (moved != nullptr) {
            const auto room = static_cast<std::size_t>(bootstrap + sizeof bootstrap - static_cast<char*>(pointer));
            std::memcpy(moved, pointer, size < room ? size : room);
        }
        return moved;
    }
    if (pointer != nullptr && size == 0) return real.realloc(pointer, size);  // a free
    return Fails() ? Refuse() : real.realloc(pointer, size);
}

extern "C" void free(void* pointer) {
    if (pointer == nullptr || FromBootstrap(pointer)) return;
    Resolve();
    real.free(pointer);
}

extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Resolve();
    return Fails() ? Refuse() : real.alignedAlloc(alignment, size);
}

extern "C" void* memalign(std::size_t alignment, std::size_t size) {
    Resolve();
    return Fails() ? Refuse() : real.memalign(alignment, size);
}

extern "C" int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    Resolve();
    return Fails() ? ENOMEM : real.posixMemalign(result, alignment, size);
}

namespace {

// operator new as the language has it, on the real malloc; its delete frees there.
void* New(std::size_t size, std::size_t alignment) {
    Resolve();
    if (size == 0) size = 1;
    for (;;) {
        void* pointer = nullptr;
        if (!Fails() && (alignment == 0 ? (pointer = real.malloc(size)) != nullptr
                                        : real.posixMemalign(&pointer, alignment, size) == 0))
            return pointer;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void* NewOrNull(std::size_t size, std::size_t alignment) noexcept {
    try {
        return New(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

void Delete(void* pointer) noexcept {
    if (pointer == nullptr) return;
    Resolve();
    real.free(pointer);
}

}  // namespace

void* operator new(std::size_t size) { return New(size, 0); }
void* operator new[](std::size_t size) { return New(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return New(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return New(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return NewOrNull(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return NewOrNull(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NewOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NewOrNull(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer) noexcept { Delete(pointer); }
void operator delete[](void* pointer) noexcept { Delete(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Delete(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Delete(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { Delete(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { Delete(pointer); }
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { Delete(pointer); }
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept { Delete(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Delete(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Delete(pointer); }
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { Delete(pointer); }
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { Delete(pointer); }

extern "C" int sched_getaffinity(pid_t pid, std::size_t size, cpu_set_t* set) {
    static const auto next = Next<int (*)(pid_t, std::size_t, cpu_set_t*)>("sched_getaffinity");
    if (plan.processors <= 0) return next(pid, size, set);
    CPU_ZERO_S(size, set);
    for (int processor = 0; processor < plan.processors; ++processor)
        CPU_SET_S(static_cast<std::size_t>(processor), size, set);
    return 0;
}
