/*
 * Each frame frameBegin lists the graphics of the active canvases in drawing order, and each touch
 * is tested against that list from its end, so what is drawn last is hit first. The hits then
 * drive one Pointer record per finger through press, move and release, which turn them into events
 * for the handlers on the objects. The lists hold raw pointers, so they are rebuilt at every
 * frameBegin and emptied when a scene unloads. The Pointer records live on from frame to frame, so
 * they hold Refs that are resolved and tested before use.
 */
#include "engine/ui/UIService.h"

#include <algorithm>

#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ElementParts.h"
#include "engine/ui/UIRenderer.h"

namespace orv {

namespace {

constexpr int pressFinger = -1000;  // the runner's taps, apart from every real finger

// The component as a handler taking the event type now; null otherwise.
PointerHandler* taker(Component& c, PointerEventType type) {
    PointerHandler* h = asPointerHandler(c);
    return h && !c.isDestroying() && c.isActiveAndEnabled() && h->handles(type) ? h : nullptr;
}

bool hasHandler(const SceneObject& o, PointerEventType type) {
    for (auto& c : o.components())
        if (taker(*c, type)) return true;
    return false;
}

bool contains(const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& r) {
    return std::find(list.begin(), list.end(), r) != list.end();
}

// The CanvasGroup state gathered on the way down. visit takes it by value, so a group affects its
// own subtree and not its siblings. Alphas multiply, 0.5 inside 0.5 giving 0.25, while a flag once
// false stays false for everything below.
struct Group {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Walks one canvas depth first: parents before children, earlier siblings first.
struct Collector {
    std::vector<UIElement>& out;
    std::vector<Selectable*>* controls;

    void visit(SceneObject& o, const ElementParts& parts, const RectLayout& layout, Group group) {
        if (CanvasGroup* cg = parts.group; cg && cg->isActiveAndEnabled()) {
            group.alpha *= cg->alpha;
            group.interactable = group.interactable && cg->interactable;
            group.blocksRaycasts = group.blocksRaycasts && cg->blocksRaycasts;
        }
        if (Selectable* s = parts.control) {
            s->updateVisuals();  // before its parts are laid out
            s->setGroupAllowsInteraction(group.interactable);
            if (controls) controls->push_back(s);
        }
        if (Graphic* g = parts.graphic; g && g->isActiveAndEnabled())
            out.push_back({&o, g, layout, layout.screenRect(), group.alpha, group.blocksRaycasts});
        for (SceneObject* child : o.children()) {
            if (!child->activeInHierarchy()) continue;
            ElementParts childParts = partsOf(*child);
            // Its whole subtree is left out here. collectElements visits it separately with a
            // fresh Group, so an outer group's alpha and flags do not carry into it, and its own
            // sortingOrder places it.
            if (childParts.canvas) continue;  // a root of its own
            visit(*child, childParts, layout.child(childParts.rect, vec2(child->localScale())), group);
        }
    }
};

// Down, up, click and drag go to the first object from `from` up to its
// canvas with an enabled component taking the event type.
SceneObject* pointerHandlerFor(SceneObject& from, PointerEventType type) {
    // The canvas object itself is still asked before the walk stops, but nothing above it is, so a
    // nested canvas does not pass its events to the canvas around it.
    for (SceneObject* o = &from; o; o = o->parent()) {
        if (hasHandler(*o, type)) return o;
        if (isCanvas(*o)) break;
    }
    return nullptr;
}

// Each component is tested by taker at its own turn, so one that an earlier handler has just
// disabled no longer gets the event.
void sendPointerEvent(SceneObject& o, PointerEventType type, const PointerEvent& e) {
    const auto& components = o.components();
    // By index: a handler may add components to its object.
    for (size_t i = 0; i < components.size(); ++i)
        if (PointerHandler* h = taker(*components[i], type)) h->onPointerEvent(type, e);
}

}  // namespace

UIService::UIService(World& world) : world_(world), startMouse_(world.input.mousePosition()) {}

UIService::~UIService() = default;

void UIService::collectElements(std::vector<UIElement>& out, std::vector<Selectable*>* controls) {
    // Cleared before the scene is looked at, so with no scene the caller gets empty lists and not
    // the pointers of an earlier frame.
    out.clear();
    if (controls) controls->clear();
    Scene* scene = world_.scene();
    if (!scene) return;
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene->findComponents<Canvas>())
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    // Stable, so canvases of equal order keep the sequence findComponents gave them. Orders 5, 0,
    // 5 become 0, the first 5, the second 5; the last is drawn on top and touched first.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Collector collector{out, controls};
    for (Canvas* c : canvases) collector.visit(c->object(), partsOf(c->object()), c->rootLayout(), Group{});
}

SceneObject* UIService::raycast(const std::vector<UIElement>& elements, vec2 p) const {
    // The graphic's state is asked again although the collection tested it, because a handler run
    // for an earlier touch of this frame may have switched it off while it is still in the list.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->groupBlocks && it->graphic->raycastTarget && it->screenRect.contains(p) &&
            it->graphic->isActiveAndEnabled())
            return it->object;
    return nullptr;
}

SceneObject* UIService::elementUnder(vec2 screenPoint) {
    std::vector<UIElement> elements;
    collectElements(elements);
    return raycast(elements, screenPoint);
}

// Finds the finger's record or makes one. Making one can move the storage of pointers_, so a
// reference from an earlier call must not be used after a call with a new id.
UIService::Pointer& UIService::pointer(int fingerId) {
    for (auto& p : pointers_)
        if (p.fingerId == fingerId) return p;
    pointers_.push_back({});
    pointers_.back().fingerId = fingerId;
    return pointers_.back();
}

const UIService::Pointer* UIService::findPointer(int fingerId) const {
    for (auto& p : pointers_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

// release stores the last hit too, and the record lasts until the next frameBegin, so the answer
// still holds in the frame the finger lifts.
bool UIService::isPointerOverUI(int fingerId) const {
    const Pointer* p = findPointer(fingerId);
    return p && p->hit;
}

SceneObject* UIService::pressedElement(int fingerId) const {
    const Pointer* p = findPointer(fingerId);
    return p ? p->pressHit.get() : nullptr;
}

PointerEvent UIService::eventOf(const Pointer& p, vec2 delta) {
    return {p.fingerId, p.position, delta, p.pressPosition};
}

// Compares the old chain of entered objects with the new one. Going from button A to button B in
// the same panel, the chains are A, panel, canvas and B, panel, canvas: A gets Exit, B gets Enter,
// the shared parents get nothing. Each Ref is resolved just before its event, as an earlier
// handler may have removed the object.
void UIService::updateHover(Pointer& p, SceneObject* hit, const PointerEvent& e) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = hit; o; o = o->parent()) {
        chain.push_back(o);
        if (isCanvas(*o)) break;
    }
    std::vector<Ref<SceneObject>> before = std::move(p.hovered);
    p.hovered = chain;
    // Leave what is no longer under the finger, deepest first, then enter what now is.
    for (auto& r : before)
        if (SceneObject* o = r.get(); o && !contains(chain, r)) sendPointerEvent(*o, PointerEventType::Exit, e);
    for (auto& r : chain)
        if (SceneObject* o = r.get(); o && !contains(before, r)) sendPointerEvent(*o, PointerEventType::Enter, e);
}

void UIService::press(Pointer& p, SceneObject* hit, vec2 position) {
    p.down = p.touchActive = true;
    p.lifted = false;
    p.position = p.pressPosition = position;
    p.hit = p.pressHit = hit;
    PointerEvent e = eventOf(p, vec2(0));
    updateHover(p, hit, e);
    SceneObject* target = hit ? pointerHandlerFor(*hit, PointerEventType::Down) : nullptr;
    // An object that takes Click but not Down must still become the pressed one, or release would
    // have nothing to match the click against. No Down reaches it, since sendPointerEvent skips
    // components that do not take the type.
    if (!target && hit) target = pointerHandlerFor(*hit, PointerEventType::Click);
    p.pressed = target;
    // Searched for separately, so the drags may go to an object higher up than the one that takes
    // the press.
    p.dragged = hit ? pointerHandlerFor(*hit, PointerEventType::Drag) : nullptr;
    if (target) sendPointerEvent(*target, PointerEventType::Down, e);
}

void UIService::move(Pointer& p, SceneObject* hit, vec2 position, vec2 delta) {
    p.position = position;
    p.hit = hit;
    PointerEvent e = eventOf(p, delta);
    updateHover(p, hit, e);
    if (SceneObject* dragged = p.dragged.get(); p.down && dragged && delta != vec2(0))
        sendPointerEvent(*dragged, PointerEventType::Drag, e);
}

void UIService::release(Pointer& p, SceneObject* hit, vec2 position, bool click) {
    p.position = position;
    p.hit = hit;
    PointerEvent e = eventOf(p, vec2(0));
    SceneObject* pressed = p.pressed.get();
    p.down = p.touchActive = false;
    p.pressed = p.dragged = nullptr;
    if (pressed) {
        sendPointerEvent(*pressed, PointerEventType::Up, e);
        // The nearest Click taker above the lift point must be the very object that was pressed.
        // Going down on a button's label and lifting on its background still clicks, as both lead
        // up to the same button; lifting over another button does not.
        if (click && hit && pointerHandlerFor(*hit, PointerEventType::Click) == pressed)
            sendPointerEvent(*pressed, PointerEventType::Click, e);
    }
    // A lifted finger is over nothing; the mouse stays where it is.
    if (p.fingerId != mouseFinger) {
        updateHover(p, nullptr, e);
        p.lifted = true;
    }
}

void UIService::routeTouch(const Touch& t) {
    SceneObject* hit = raycast(elements_, t.position);
    switch (t.phase) {
        case TouchPhase::Began: {
            Pointer& p = pointer(t.fingerId);
            if (p.down) release(p, nullptr, p.position, false);  // the finger's id came back without an end
            press(p, hit, t.position);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // A finger already down before routing saw it (another scene) hovers and drags nothing.
            Pointer& p = pointer(t.fingerId);
            p.touchActive = true;
            p.lifted = false;
            move(p, hit, t.position, t.deltaPosition);
            break;
        }
        case TouchPhase::Ended: {
            Pointer& p = pointer(t.fingerId);
            // The press point is taken back by this frame's movement: a lift at (120, 80) with a
            // delta of (20, 0) gives a press position of (100, 80). The element pressed is still
            // the one under the lift point.
            if (!p.touchActive) press(p, hit, t.position - t.deltaPosition);  // began and ended within one frame
            release(p, hit, t.position, true);
            break;
        }
        case TouchPhase::Canceled: {
            Pointer& p = pointer(t.fingerId);
            // A pressed control still gets its Up, so it is not left held down, but no Click
            // follows.
            if (p.touchActive) release(p, hit, t.position, false);
            break;
        }
    }
}

void UIService::routeMouseHover() {
    if (world_.input.touch(mouseFinger)) return;  // the button is down: routed as a touch
    vec2 m = world_.input.mousePosition();
    // mouseSeen_ stays set once the mouse has moved, so returning to exactly the starting point
    // still counts as hovering.
    if (!mouseSeen_ && m == startMouse_) return;
    mouseSeen_ = true;
    move(pointer(mouseFinger), raycast(elements_, m), m, vec2(0));
}

void UIService::applyControlVisuals(const std::vector<Selectable*>& controls) {
    for (Selectable* s : controls) s->showState();
}

void UIService::frameBegin() {
    // Dropped only now, so that last frame's updates could still read them. release never marks
    // the mouse's record as lifted, so its hover carries over from one click to the next.
    std::erase_if(pointers_, [](const Pointer& p) { return p.lifted; });
    collectElements(elements_, &controls_);
    for (const Touch& t : world_.input.touches()) routeTouch(t);
    // A finger that vanished without an end (input cleared) lets go without a click.
    for (Pointer& p : pointers_)
        if (p.touchActive && !world_.input.touch(p.fingerId)) release(p, nullptr, p.position, false);
    routeMouseHover();
    // Comes last, so the controls show the state that this frame's events left them in.
    applyControlVisuals(controls_);
}

bool UIService::pressControl(const std::string& name) {
    Scene* scene = world_.scene();
    SceneObject* control = scene ? scene->find(name) : nullptr;
    if (!control || !(hasHandler(*control, PointerEventType::Down) || hasHandler(*control, PointerEventType::Click)))
        return false;
    std::vector<UIElement> elements;
    std::vector<Selectable*> controls;
    collectElements(elements, &controls);
    vec2 centre = layoutOf(*control).screenRect().center();
    SceneObject* hit = raycast(elements, centre);
    // The same search that press makes, done beforehand only to log a tap that will land
    // elsewhere. The tap goes ahead all the same and the result is still true, even when hit is
    // null and nothing receives it.
    SceneObject* reached = hit ? pointerHandlerFor(*hit, PointerEventType::Down) : nullptr;
    if (!reached && hit) reached = pointerHandlerFor(*hit, PointerEventType::Click);
    if (reached != control)
        log("ui: press ", name, ": ", hit ? "covered by " + hit->path() : std::string("nothing to touch there"));
    // A local record and not one of pointers_, so a tap made by a handler during routing neither
    // moves that vector nor disturbs the press of a real finger.
    Pointer finger;
    finger.fingerId = pressFinger;
    press(finger, hit, centre);
    release(finger, hit, centre, true);
    applyControlVisuals(controls);
    return true;
}

void UIService::sceneUnloading(Scene&) {
    // No Up or Exit is sent for these. A finger still held and next reported as Moved or
    // Stationary gets a new record with nothing pressed.
    pointers_.clear();
    elements_.clear();
    controls_.clear();
}

void UIService::render() {
    if (!UIRenderer::contextCurrent()) return;
    // OpenGL object names mean nothing in an unrelated context, so a renderer made for another one
    // is replaced and not reused.
    if (!renderer_ || !renderer_->madeForCurrentContext()) renderer_ = std::make_unique<UIRenderer>();
    // Collected anew, because the game's updates have run since frameBegin and may have moved,
    // hidden or removed what elements_ points at.
    std::vector<UIElement> elements;
    std::vector<Selectable*> controls;
    collectElements(elements, &controls);
    applyControlVisuals(controls);
    renderer_->draw(elements, world_.input.screenSize());
}

[[maybe_unused]] static const bool registered = ServiceRegistry::add(
    // After every other service: its render() draws over the finished 3D frame.
    {"ui", 900, false, [](World& w) { return std::unique_ptr<Service>(new UIService(w)); }});

[[maybe_unused]] static const bool pressHooked = [] {
    Hooks::pressControl() = [](World& w, const std::string& name) {
        UIService* ui = w.service<UIService>();
        // A world without the UI service answers false, just as when the control is not found.
        return ui && ui->pressControl(name);
    };
    return true;
}();

}  // namespace orv
