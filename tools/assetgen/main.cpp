// orv_assetgen OUTPUT_DIR: writes every generated mesh, texture and sound of
// the game, and a manifest of them, into OUTPUT_DIR. The same bytes every run.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "Output.h"
#include "Recipes.h"

namespace {

using Job = std::function<void(ag::Output&)>;

// Wraps each recipe in a job that calls make() only when a worker runs it, so listing the jobs
// generates nothing. The lambda copies the recipe because the texture lists come back by value:
// the temporary vector is gone once this call ends, and a reference into it would dangle.
template <class T, class Write>
void addJobs(std::vector<Job>& jobs, const std::vector<ag::Recipe<T>>& recipes, Write write) {
    for (const auto& r : recipes) jobs.push_back([r, write](ag::Output& out) { write(out, r.name, r.make()); });
}

std::vector<Job> allJobs() {
    std::vector<Job> jobs;
    auto texture = [](ag::Output& o, const std::string& n, const ag::Image& i) { o.texture(n, i); };
    auto mesh = [](ag::Output& o, const std::string& n, const ag::Mesh& m) { o.mesh(n, m); };
    auto sound = [](ag::Output& o, const std::string& n, const ag::Sound& s) { o.sound(n, s); };
    // The long pieces (music) first, so the threads finish together.
    for (auto list : {ag::musicSounds, ag::ambienceSounds, ag::footstepSounds, ag::householdSounds, ag::voiceSounds,
                      ag::effectSounds, ag::gameOverSounds, ag::propSounds, ag::dangerSounds})
        addJobs(jobs, list(), sound);
    // The braced list deduces one function pointer type, so a loop can only hold lists that return
    // the same recipe type.
    for (auto list : {ag::woodTextures, ag::wallTextures, ag::stoneTextures, ag::groundTextures, ag::uiTextures,
                      ag::overlayTextures, ag::holidayTextures})
        addJobs(jobs, list(), texture);
    for (auto list : {ag::basicMeshes, ag::furnitureMeshes, ag::roomMeshes, ag::fixtureMeshes, ag::itemMeshes, ag::itemMeshes2,
                      ag::characterMeshes, ag::creatureMeshes, ag::cutSceneMeshes, ag::looksMeshes,
                      ag::propMeshes, ag::dangerMeshes})
        addJobs(jobs, list(), mesh);
    return jobs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        ag::Output out(argv[1]);
        std::vector<Job> jobs = allJobs();
        // Shared by the workers: each increment hands out one index, so no job runs twice. With 3
        // jobs and 2 threads, indices 0 to 2 are run and 3 and 4 end the two loops.
        std::atomic<size_t> next{0};
        std::atomic<bool> failed{false};
        auto worker = [&] {
            for (size_t i; !failed && (i = next++) < jobs.size();) {
                try {
                    jobs[i](out);
                } catch (const std::exception& e) {
                    // Caught inside the thread, because an exception leaving a thread's function
                    // would terminate the program instead of reaching the outer catch. The flag
                    // stops workers from taking new jobs; those already running finish.
                    std::fprintf(stderr, "orv_assetgen: %s\n", e.what());
                    failed = true;
                }
            }
        };
        // hardware_concurrency() may return 0 when the count is unknown, which becomes 1; 16
        // becomes 8.
        unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
        for (std::thread& t : threads) t.join();
        // A failed run leaves here, before stale files are removed or a manifest is written from
        // an incomplete set.
        if (failed) return 1;
        out.removeStale();
        out.writeManifest();
        std::printf("orv_assetgen: %zu files in %s\n", out.count(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orv_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
