#pragma once
// The most heap a stretch of a benchmark has in use at once. The program it
// is linked into has its operator new and delete counted while a HeapPeak
// is alive (one at a time); outside that they cost one test more.

class HeapPeak {
public:
    HeapPeak(); // from the heap in use now
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    // The most in use at once since it was made, in MB.
    double Megabytes() const;
};
