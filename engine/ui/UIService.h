#pragma once
// The user-interface service. Each frame, before the game's updates, it lays
// out the canvases and routes every touch (and the mouse, for hovering) to
// the elements under it; windowed, it draws the canvases over the 3D frame.
//
// A touch goes to the topmost raycast-target graphic under it: canvases of
// higher sortingOrder first, then later siblings over earlier ones and
// children over parents. Down, up, click and drag then go to the nearest
// object upward with a control or EventTrigger taking that event; a click is
// a down and an up on the same control. Enter and exit follow each finger
// while it is down, and the mouse (finger 1000) at all times.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Service.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace orv {

class World;
class UIRenderer;

// One graphic of a canvas, laid out for this frame.
struct UIElement {
    SceneObject* object;
    Graphic* graphic;
    RectLayout layout;
    Rect screenRect;
    float groupAlpha;     // product of the canvas groups above
    bool groupBlocks;     // no canvas group above turns touches off
};

class UIService : public Service {
public:
    static constexpr int mouseFinger = 1000;  // the desktop's left mouse button, as a touch

    explicit UIService(World& world);
    ~UIService() override;

    // The topmost element taking touches at a screen point; null when none.
    SceneObject* elementUnder(vec2 screenPoint);
    // Whether the finger (a touch of this frame, or the mouse) is over an element taking touches.
    bool isPointerOverUI(int fingerId) const;
    // The element the finger went down on this touch; null when it went down
    // on no element (or is not down). Readable in the frame the finger lifts.
    SceneObject* pressedElement(int fingerId) const;
    // Taps the centre of the control on the active object of that name as a
    // finger would: whatever lies on top there takes the tap. False when there
    // is no such object or it has no control.
    bool pressControl(const std::string& objectName);

    void frameBegin() override;
    void sceneUnloading(Scene&) override;
    void render() override;

private:
    struct Pointer {
        int fingerId = 0;
        vec2 position{0}, pressPosition{0};
        bool down = false;
        bool touchActive = false;  // this router has seen the finger's current touch
        bool lifted = false;       // ended this frame: forgotten at the next
        Ref<SceneObject> hit, pressHit, pressed, dragged;
        std::vector<Ref<SceneObject>> hovered;  // the hit and its parents, entered
    };

    // Every graphic of the active canvases, in drawing order (also places the
    // sliders' parts and passes the canvas groups' state to the controls).
    void collectElements(std::vector<UIElement>& out, std::vector<Selectable*>* controls = nullptr);
    Pointer& pointer(int fingerId);
    const Pointer* findPointer(int fingerId) const;
    SceneObject* raycast(const std::vector<UIElement>& elements, vec2 screenPoint) const;
    void routeTouch(const Touch& t);
    void routeMouseHover();
    void press(Pointer& p, SceneObject* hit, vec2 position);
    void move(Pointer& p, SceneObject* hit, vec2 position, vec2 delta);
    void release(Pointer& p, SceneObject* hit, vec2 position, bool click);
    void updateHover(Pointer& p, SceneObject* hit, const PointerEvent& e);
    static PointerEvent eventOf(const Pointer& p, vec2 delta);
    static void applyControlVisuals(const std::vector<Selectable*>& controls);

    World& world_;
    std::vector<UIElement> elements_;
    std::vector<Selectable*> controls_;
    std::vector<Pointer> pointers_;
    vec2 startMouse_{0};
    bool mouseSeen_ = false;  // hover starts once the mouse has moved
    std::unique_ptr<UIRenderer> renderer_;
};

}  // namespace orv
