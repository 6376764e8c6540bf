#include "HeapPeak.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

bool gbCounting = false;
// In use now and at most, in bytes: what the allocator held when counting
// began, then every block given out or back since, at its real size.
std::size_t glInUse = 0;
std::size_t glPeak = 0;

} // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    if (gbCounting) {
        glInUse += malloc_usable_size(p);
        if (glInUse > glPeak) glPeak = glInUse;
    }
    return p;
}

void operator delete(void* p) noexcept {
    if (gbCounting && p) glInUse -= malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

HeapPeak::HeapPeak() {
    const struct mallinfo2 info = mallinfo2();
    glInUse = glPeak = info.uordblks + info.hblkhd;
    gbCounting = true;
}

HeapPeak::~HeapPeak() {
    gbCounting = false;
}

double HeapPeak::Megabytes() const {
    return static_cast<double>(glPeak) / (1024 * 1024);
}
