// The settings store: menus call save() every time they close, so an unchanged
// save must be free; a real save is bounded by the disk's fsync.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A store of 60 keys, half ints and half floats, like a long-played game's.
constexpr int KeyCount = 60;

class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "orv-bench-settings-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        orv::SettingsStore store(file());
        for (int i = 0; i < KeyCount; ++i) {
            if (i % 2)
                store.writeFloat("key" + std::to_string(i), 0.1f * static_cast<float>(i));
            else
                store.writeInt("key" + std::to_string(i), i * 1000);
        }
        if (!store.save()) std::abort();
    }
    ~TempStore() { fs::remove_all(dir_); }
    fs::path file() const { return dir_ / "settings.json"; }

private:
    fs::path dir_;
};

void BM_SaveUnchanged(benchmark::State& state) {
    TempStore temp;
    orv::SettingsStore store(temp.file());
    for (auto _ : state) benchmark::DoNotOptimize(store.save());
}
BENCHMARK(BM_SaveUnchanged);

void BM_WriteOneKeyAndSave(benchmark::State& state) {
    TempStore temp;
    orv::SettingsStore store(temp.file());
    int32_t value = 0;
    for (auto _ : state) {
        store.writeInt("key0", ++value);
        if (!store.save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_WriteOneKeyAndSave)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    TempStore temp;
    for (auto _ : state) {
        orv::SettingsStore store(temp.file());
        benchmark::DoNotOptimize(store.readInt("key0"));
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
