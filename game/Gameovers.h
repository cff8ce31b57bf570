#pragma once
// The game over. A death on the last day calls GameOverCall: the house enemies
// go, the screen turns black and, when Orvella is in the game (always at
// Extreme and Impossible), one of the game-over cut scenes plays; which one
// rotates through the stored "GameOverWhich", so the next game over shows the
// next scene. The cut scenes' clips call the EndCam handlers, which fade the
// black in and out and end with EndProcess: the closing text, then the menu.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace orv {

class Gameovers : public Component {
public:
    Ref<SceneObject> Scene1, Scene2, Scene3, Scene4;  // the four house cut scenes
    Ref<Animation> RoboAnim;                          // the robot's cut scene, with the extra content
    Ref<SceneObject> Sensors;                         // hidden for the car's scene
    Ref<SceneObject> Car, CarRepos;                   // the car, and where it stands for its scene
    Ref<Animation> Door;                              // the small door that opens in the first scene
    Ref<SceneObject> OrvellaThere, Granpa;            // the house enemies
    Ref<SceneObject> PosOrvellaStairs;                // where Orvella waits in the first scene
    Ref<SceneObject> BG, OldB;                        // hidden at game over
    Ref<SceneObject> BGN;                             // carries the music manager
    Ref<Image> Black;                                 // full-screen black
    vec4 BlackColor{0, 0, 0, 1};                      // its colour; the alpha fades
    bool AbleBlack = false;                           // the fade runs
    bool Fadin = false;                               // towards transparent, else towards black
    float Speed = 2;                                  // alpha a second towards transparent
    float Speed2 = 1.5f;                              // alpha a second towards black
    Ref<SceneObject> TextEnd;                         // the closing text

    void GameOverCall();
    void EndProcess();  // the closing text, then the menu

    void update() override;  // the black fade

    static void reflect(Reflector<Gameovers>& r);

private:
    Sequence GameOver();
    Sequence Closing();
    void playCutScene(int which);
    void stillOrvellaOnStairs();
};

}  // namespace orv
