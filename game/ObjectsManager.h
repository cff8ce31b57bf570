#pragma once
// Where things lie in the house, decided once as the game scene starts: the
// object set of the game version (or of the extra content), the painting
// pieces at the easy difficulties, Grandpa's vase and the poison trap at
// random spots, one of five item presets (complete arrangements of the
// items, prepared in the scene as groups), and one of two number pads with
// the coffin items that go with the first.
#include <vector>

#include "engine/core/Component.h"

namespace orv {

// Numbered field groups, n = 1..5 (the First markers only go to 4).
#define ORV_PRESET_NUMBERS(X) X(1) X(2) X(3) X(4) X(5)

class ObjectsManager : public Component {
public:
    using Poses = std::vector<Ref<SceneObject>>;

    // Version and extra content.
    Ref<SceneObject> VanillaMode, OldVer, FirstVer, NewStuff, AreaCover, ElectricCoil, AmmoThere;

    // The presets' groups and markers.
#define ORV_PRESET_GROUP_FIELDS(n) \
    Ref<SceneObject> Preset##n, Preset##n##N, BatteryPL##n, CodePL##n, GuillotinePL##n, Preset##n##O;
    ORV_PRESET_NUMBERS(ORV_PRESET_GROUP_FIELDS)
#undef ORV_PRESET_GROUP_FIELDS
    Ref<SceneObject> Preset1First, Preset2First, Preset3First, Preset4First;

    // Random placements.
    Ref<SceneObject> TB1, TB2, TB3, TB4, Pieces;
    Poses TB1_POSES, TB2_POSES, TB3_POSES, TB4_POSES;
    Ref<SceneObject> GrandpaVase;
    Poses VasePositionsGrandpa;
    Ref<SceneObject> PTrap;
    Poses SpawnsPoison;
    Ref<SceneObject> NumberPad1, NumberPad2;
    Poses PositionsNumberPad;

    // The coffin items, moved when the first number pad is drawn.
#define ORV_PRESET_COFFIN_FIELDS(n) Ref<SceneObject> InCoffin_PR##n, InCoffin_PR##n##N, Spawn_PR##n;
    ORV_PRESET_NUMBERS(ORV_PRESET_COFFIN_FIELDS)
#undef ORV_PRESET_COFFIN_FIELDS
    Ref<SceneObject> Spawn_PR1N;

    float NumberChoosen = 0;  // 1 or 2: the number pad in use

    void start() override;

    static void reflect(Reflector<ObjectsManager>& r);

private:
    // Shows preset n's groups, stores its "Preset" value and shows its markers.
    void ActivatePreset(int n, bool drawn);
    void objectSet();
    void randomPlaces();
    void itemPreset();
    void numberPad();
    // A uniformly drawn pose of the list, or null for an empty list.
    SceneObject* draw(const Poses& poses);
};

}  // namespace orv
