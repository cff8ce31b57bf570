// The cost of the house enemies in the shipped game scene, headless: Orvella's
// physics-step update (player ray, door work, tag searches, the chase) with
// her eyes, and whole frames of the game scene while she hunts the player or
// patrols, and while she and Grandpa hunt the player together.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "enemies/AI_Grandpa.h"
#include "enemies/Eyes_Orvella.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace orv {
namespace {

constexpr float kFrame = 1.0f / 60;
const vec3 kHallNorth{9.25f, 13.7f, 9.0f}, kHallSouth{9.25f, 13.7f, 3.0f};

// "Scene" run until the player is free, with Orvella brought into the hall.
struct GameScene {
    std::filesystem::path userData;
    std::unique_ptr<World> world;
    SceneObject* orvella = nullptr;
    SceneObject* player = nullptr;
    AI_Orvella* ai = nullptr;
    Eyes_Orvella* eyes = nullptr;

    // `grandpa`: the "Grandpa" key (0 none, 1 cane, 2 shotgun); the day cycle brings him in.
    explicit GameScene(benchmark::State& state, int grandpa = 0) {
        setLogQuiet(true);
        WorldConfig c;
        c.dataRoot = ORVELLA_DATA_ROOT;
        c.generatedRoot = ORVELLA_GENERATED_ROOT;
        userData = std::filesystem::temp_directory_path() / ("orvella-bench-enemies-" + std::to_string(::getpid()));
        c.cacheDir = userData;
        world = std::make_unique<World>(c);
        world->settings().writeInt("Diff", 1);
        if (grandpa != 0) world->settings().writeInt("Grandpa", grandpa);
        if (!world->loadSceneNow("Scene")) {
            state.SkipWithError("Scene did not load");
            return;
        }
        Scene& s = *world->scene();
        player = s.findIncludingInactive("Player");
        orvella = s.findIncludingInactive("OrvellaParent");
        if (!player || !orvella) {
            state.SkipWithError("no player or no Orvella");
            return;
        }
        for (int i = 0; i < 60 * 60 && !player->activeSelf(); ++i) world->step(kFrame);
        if (!player->activeSelf()) {
            state.SkipWithError("the wake-up never ended");
            return;
        }
        ai = orvella->get<AI_Orvella>();
        eyes = ai->EnemyVision.get();
    }
    ~GameScene() {
        world.reset();
        std::filesystem::remove_all(userData);
    }

    // She stands at one end of the hall, the player in her view at the other.
    void startHunt() {
        player->setPosition(kHallSouth);
        orvella->setPosition(kHallNorth);
        orvella->setEulerAngles({0, 180, 0});
        orvella->setActive(true);
        ai->ChooseWaypoint();
        ai->DistanceJumpscare = -1;  // she chases without end
        world->step(kFrame);
        world->step(kFrame);
    }
};

// Her update and her eyes' vision step, as one physics step runs them.
void BM_OrvellaPhysicsStep(benchmark::State& state) {
    GameScene game(state);
    if (!game.ai) return;
    game.startHunt();
    if (!game.ai->IsChasing || !game.eyes->Seeing) return state.SkipWithError("she does not see the player");
    Time& time = game.world->time;
    time.deltaTime = time.fixedDeltaTime;
    for (auto _ : state) {
        game.eyes->fixedUpdate();
        game.ai->fixedUpdate();
    }
    if (!game.ai->IsChasing) state.SkipWithError("the chase ended");
}
BENCHMARK(BM_OrvellaPhysicsStep)->Unit(benchmark::kMicrosecond);

// Whole frames while she runs after the player, who jumps to the other end
// of the hall every two seconds, so she keeps running and finding paths.
void BM_GameSceneFrameWhileSheHunts(benchmark::State& state) {
    GameScene game(state);
    if (!game.ai) return;
    game.startHunt();
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 120 == 0) game.player->setPosition(frames % 240 == 0 ? kHallSouth : kHallNorth);
        game.world->input.beginFrame();
        game.world->step(kFrame);
    }
    if (!game.ai->IsChasing) state.SkipWithError("the chase ended");
}
BENCHMARK(BM_GameSceneFrameWhileSheHunts)->Unit(benchmark::kMicrosecond)->MinTime(3);

// Whole frames while she patrols the house and the player is out of play.
void BM_GameSceneFrameWhileShePatrols(benchmark::State& state) {
    GameScene game(state);
    if (!game.ai) return;
    game.player->setActive(false);
    game.orvella->setPosition(kHallNorth);
    game.orvella->setActive(true);
    game.ai->ChooseWaypoint();
    for (auto _ : state) {
        game.world->input.beginFrame();
        game.world->step(kFrame);
    }
    if (game.ai->IsChasing || !(game.ai->IsWalking || game.ai->IsIdle)) state.SkipWithError("she left her rounds");
}
BENCHMARK(BM_GameSceneFrameWhileShePatrols)->Unit(benchmark::kMicrosecond)->MinTime(3);

// Whole frames while both hunt the player, who jumps from one end of the hall
// to the other every two seconds: Orvella from the north end, Grandpa with his
// shotgun from the south end, aiming all the while (he never fires: a shot
// would end the hunt).
void BM_GameSceneFrameWhileBothHunt(benchmark::State& state) {
    GameScene game(state, 2);
    if (!game.ai) return;
    SceneObject* grandpa = game.world->scene()->findIncludingInactive("GranpaParent");
    auto* him = grandpa ? grandpa->get<AI_Grandpa>() : nullptr;
    if (!him || !grandpa->activeSelf()) return state.SkipWithError("Grandpa did not come in");
    game.startHunt();
    grandpa->setActive(false);
    grandpa->setPosition(kHallSouth + vec3(0, 0, -1.5f));
    grandpa->setEulerAngles({0, 0, 0});  // facing north, up the hall
    grandpa->setActive(true);
    him->DistanceJumpscare = -1;
    him->TimerMaxShoot = 1e9f;
    game.player->setPosition(kHallSouth + vec3(0, 0, 3));
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 120 == 0) game.player->setPosition(frames % 240 == 0 ? kHallSouth : kHallNorth);
        game.world->input.beginFrame();
        game.world->step(kFrame);
    }
    if (!game.ai->IsChasing || !him->IsChasing) state.SkipWithError("the hunt ended");
}
BENCHMARK(BM_GameSceneFrameWhileBothHunt)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
