#pragma once
// Orvella's eyes. Every physics step they decide whether she sees the player
// (in her view, within range, in clear line), start a chase at the first
// sighting and give it up once the player has stayed out of sight long
// enough. The hiding places read and write their flags to tell whether she
// saw the player hide.
#include "engine/core/Component.h"

namespace orv {

class Enter_SC;
class Escapes;

class AI_Orvella;
class AudioSource;
class Camera;

class Eyes_Orvella : public Component {
public:
    Ref<Camera> CameraView;       // her field of view; it need not render
    float ViewRange = 100;        // squared distance; set every step by difficulty
    float MaxVisionConvinced = 4; // seconds unseen before she gives up; set every step by difficulty
    Ref<SceneObject> Player;
    Ref<AI_Orvella> AI;
    Ref<AudioSource> SeeS;        // the sting of the third chase track
    bool IsChasing = false;       // she has seen the player in this chase
    bool Seeing = false;          // she sees the player now
    float TimerStopVision = 0;    // seconds since she last saw the player in this chase
    float SquareMagnitude = 0;    // squared distance to the player
    bool PlayerSpotted = false;   // she saw the player hide (set by the hiding places)
    Ref<Escapes> E;               // told that an enemy has seen the player; the scene's when unset
    Ref<Enter_SC> SC;             // the spider cellar's way in: nobody is seen down there; the scene's when unset

    bool playerInSpiderCellar();

    void fixedUpdate() override;

    static void reflect(Reflector<Eyes_Orvella>& r);

protected:
    virtual void shout() {}  // Grandpa's eyes call Orvella over at a first sighting

private:
    void applyDifficulty();
    bool inView(vec3 point) const;
    bool clearLineToPlayer(vec3 from, vec3 to) const;
    bool eyesInPlayer(vec3 eyes) const;
    void firstSighting();

    bool lookedForSC_ = false;
};

}  // namespace orv
