// Allocation counting for the benchmark: every operator new and malloc of the main thread.
//
// The program's own operator new and malloc take the place of the library
// ones for the whole process (SFML, Mesa and OpenAL included); they count,
// then hand over to glibc's allocator.
#include "bench/alloc_count.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <pthread.h>

extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* pointer, size_t size);

static bool counting = false;
static int paused = 0;
static pthread_t countedThread;
static long newCount = 0;
static long mallocCount = 0;

static bool countsHere()
{
    return counting && paused == 0 && pthread_equal(pthread_self(), countedThread);
}

void startAllocCounting()
{
    countedThread = pthread_self();
    counting = true;
}

void stopAllocCounting()
{
    counting = false;
}

AllocCounts allocCounts()
{
    return {newCount, mallocCount};
}

void pauseAllocCounting()
{
    paused++;
}

void resumeAllocCounting()
{
    paused--;
}

extern "C" void* malloc(size_t size)
{
    if (countsHere()) mallocCount++;
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    if (countsHere()) mallocCount++;
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, size_t size)
{
    if (countsHere()) mallocCount++;
    return __libc_realloc(pointer, size);
}

static void* countedNew(size_t size)
{
    if (countsHere()) newCount++;
    void* p = malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* operator new(size_t size)
{
    return countedNew(size);
}

void* operator new[](size_t size)
{
    return countedNew(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    if (countsHere()) newCount++;
    return malloc(size == 0 ? 1 : size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    if (countsHere()) newCount++;
    return malloc(size == 0 ? 1 : size);
}

void operator delete(void* p) noexcept
{
    free(p);
}

void operator delete[](void* p) noexcept
{
    free(p);
}

void operator delete(void* p, size_t) noexcept
{
    free(p);
}

void operator delete[](void* p, size_t) noexcept
{
    free(p);
}
