#pragma once
// Pointer events, the components that take them, and the events controls
// raise: bindings from scene data plus listeners added in code.
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace orv {

struct PointerEvent {
    int fingerId = 0;
    vec2 position{0};       // screen pixels, origin bottom left
    vec2 delta{0};          // movement since the last frame
    vec2 pressPosition{0};  // where the finger went down
};

enum class PointerEventType { Down, Up, Click, Enter, Exit, Drag };

// A component that takes pointer events. Down, up, click and drag go to the
// nearest object, from the one under the finger up to its canvas, with an
// enabled component that handles the type; enter and exit go to every object
// of that chain the finger comes into or leaves.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool handles(PointerEventType type) const = 0;
    virtual void onPointerEvent(PointerEventType type, const PointerEvent& e) = 0;
};

namespace detail {
// The value an event hands to bindings without an "arg" of their own.
inline Json bindingValue() { return nullptr; }
inline Json bindingValue(bool v) { return v; }
inline Json bindingValue(float v) { return v; }
inline Json bindingValue(const PointerEvent&) { return nullptr; }
}  // namespace detail

// An event of a control. Bindings from scene data run first, in order, then
// the listeners added in code. A binding written with an "arg" is called
// with it; the others get the event's value (a toggle's bool, a slider's number).
template <class... Args>
class UIEvent {
public:
    std::vector<Binding> bindings;

    UIEvent() = default;
    // A copy (a spawned template) keeps the bindings; listeners belong to the original.
    UIEvent(const UIEvent& o) : bindings(o.bindings) {}
    UIEvent& operator=(const UIEvent& o) {
        bindings = o.bindings;
        return *this;
    }

    void addListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }

    void invoke(Args... args) const {
        const Json value = detail::bindingValue(args...);
        for (size_t i = 0; i < bindings.size(); ++i) {
            const Binding& b = bindings[i];
            if (!b.invoke(b.arg.is_null() ? value : b.arg))
                log("ui: binding ", b.type, ".", b.operation, " could not be called");
        }
        auto listeners = listeners_;  // a listener may add or remove listeners
        for (auto& f : listeners) f(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

// In scene data an event is a list of bindings:
//   "onClick": [ {"target": {"ref": "Menu"}, "call": "Menu.Play"} ]
template <class... Args>
struct FieldCodec<UIEvent<Args...>> {
    using List = FieldCodec<std::vector<Binding>>;
    static void read(UIEvent<Args...>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) v.bindings.clear();
        else List::read(v.bindings, j, ctx);
    }
    static Json write(const UIEvent<Args...>& v) { return List::write(v.bindings); }
    static void remap(UIEvent<Args...>& v, const RefRemap& m) { List::remap(v.bindings, m); }
};

}  // namespace orv
