// Reading settings: what every start-up and every settings read pays.

#include "platform/registry/Registry.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

using namespace win;

namespace {

constexpr const char* kKey = "Software\\Mirrowen\\Corvane\\Client Applications\\Bench";

// Fills a temporary store with one DWORD and one string value under kKey when constructed, and
// points the registry back at the default folder when destroyed, so each benchmark reads a known
// store.
class Store {
public:
    Store() {
        SetRegistryFolder(folder_.path());
        HKEY key = 0;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr);
        const DWORD number = 3;
        RegSetValueEx(key, "Trace", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
        const char path[] = "/home/user/logs/";
        // sizeof path counts the terminating zero, so the stored REG_SZ data carries it.
        RegSetValueEx(key, "LogPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
        RegCloseKey(key);
    }
    ~Store() { SetRegistryFolder(""); }

    // key starts at 0 and the return code is not checked, so a failed open hands back 0.
    static HKEY Open(REGSAM sam) {
        HKEY key = 0;
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, sam, &key);
        return key;
    }

private:
    testing_support::TempDir folder_;
};

void ReadDword(HKEY key) {
    DWORD number = 0;
    DWORD size = sizeof number;
    benchmark::DoNotOptimize(
        RegQueryValueEx(key, "Trace", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size));
}

void ReadString(HKEY key) {
    // The stored path is 17 bytes with its zero, so 64 bytes holds it without ERROR_MORE_DATA.
    char text[64];
    DWORD size = sizeof text;
    benchmark::DoNotOptimize(
        RegQueryValueEx(key, "LogPath", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size));
}

// Each iteration pays for opening, two reads and closing, as a caller that opens per read would.
void OpenReadClose(benchmark::State& state) {
    Store store;
    for (auto _ : state) {
        const HKEY key = Store::Open(KEY_READ);
        ReadDword(key);
        ReadString(key);
        RegCloseKey(key);
    }
}
BENCHMARK(OpenReadClose);

void ReadOnOpenKey(benchmark::State& state) {
    Store store;
    // Opened once outside the loop, so only the cost of the query itself is measured.
    const HKEY key = Store::Open(KEY_READ);
    for (auto _ : state)
        ReadDword(key);
    RegCloseKey(key);
}
BENCHMARK(ReadOnOpenKey);

void WriteDword(benchmark::State& state) {
    Store store;
    const HKEY key = Store::Open(KEY_ALL_ACCESS);
    DWORD number = 0;
    for (auto _ : state) {
        // The number changes every iteration, so each write stores a value different from the
        // last.
        ++number;
        RegSetValueEx(key, "Trace", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    }
    RegCloseKey(key);
}
BENCHMARK(WriteDword);

} // namespace
