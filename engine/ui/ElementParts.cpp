/*
 * Sorts an object's components by the part they play in the interface. rolesOf works out a bit
 * mask with dynamic casts the first time it meets a type, and the other functions only test its
 * bits. The masks live in one static map without a lock, so these functions must not run on
 * several threads at once.
 */
#include "engine/ui/ElementParts.h"

#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace orv {

namespace {

// Separate bits, because one type may fill several roles. EventTrigger has the handler bit, 32,
// which partsOf has no slot for.
enum Role : unsigned { RectRole = 1, CanvasRole = 2, GroupRole = 4, GraphicRole = 8, ControlRole = 16, HandlerRole = 32 };

unsigned rolesOf(const Component& c) {
    // Every component of a type shares its TypeInfo, so the answer is kept by it.
    static std::unordered_map<const TypeInfo*, unsigned> known;
    // One lookup both finds and inserts. isNew, not a mask of 0, marks an unseen type, so types
    // without a role are also cast only once.
    auto [it, isNew] = known.try_emplace(&c.type(), 0);
    if (isNew) {
        unsigned r = 0;
        if (dynamic_cast<const RectTransform*>(&c)) r |= RectRole;
        if (dynamic_cast<const Canvas*>(&c)) r |= CanvasRole;
        if (dynamic_cast<const CanvasGroup*>(&c)) r |= GroupRole;
        if (dynamic_cast<const Graphic*>(&c)) r |= GraphicRole;
        if (dynamic_cast<const Selectable*>(&c)) r |= ControlRole;
        if (dynamic_cast<const PointerHandler*>(&c)) r |= HandlerRole;
        it->second = r;
    }
    return it->second;
}

}  // namespace

ElementParts partsOf(const SceneObject& o) {
    ElementParts p;
    for (auto& owned : o.components()) {
        Component* c = owned.get();
        // Skipping these lets a later live component of the same kind take the slot.
        if (c->isDestroying()) continue;
        unsigned r = rolesOf(*c);
        if (!r) continue;
        // Component is a plain base of each of these: once the type is known, static casts are exact.
        if ((r & RectRole) && !p.rect) p.rect = static_cast<RectTransform*>(c);
        if ((r & CanvasRole) && !p.canvas) p.canvas = static_cast<Canvas*>(c);
        if ((r & GroupRole) && !p.group) p.group = static_cast<CanvasGroup*>(c);
        if ((r & GraphicRole) && !p.graphic) p.graphic = static_cast<Graphic*>(c);
        if ((r & ControlRole) && !p.control) p.control = static_cast<Selectable*>(c);
    }
    return p;
}

bool isCanvas(const SceneObject& o) {
    for (auto& c : o.components())
        if (!c->isDestroying() && (rolesOf(*c) & CanvasRole)) return true;
    return false;
}

PointerHandler* asPointerHandler(Component& c) {
    // EventTrigger inherits PointerHandler beside Component, not through it, so only a dynamic
    // cast can cross over. The bit test spares other types that cast.
    return (rolesOf(c) & HandlerRole) ? dynamic_cast<PointerHandler*>(&c) : nullptr;
}

}  // namespace orv
