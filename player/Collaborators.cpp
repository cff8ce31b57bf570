/*
 * Resolves each call step by step, from type name to TypeInfo to component to operation or field,
 * and stops with null or false at the first step that finds nothing. call, read and write all go
 * through find, so a null object and an unregistered type name end the same way.
 */
#include "player/Collaborators.h"

#include "engine/core/Scene.h"

namespace orv::collab {

Component* find(const SceneObject* object, std::string_view type) {
    const TypeInfo* t = TypeRegistry::instance().find(type);
    return object && t ? object->get(*t) : nullptr;
}

SceneObject* holderOf(const Scene& scene, std::string_view type) {
    const TypeInfo* t = TypeRegistry::instance().find(type);
    Component* c = t ? scene.findComponent(*t) : nullptr;
    return c ? &c->object() : nullptr;
}

bool call(const SceneObject* object, std::string_view type, std::string_view operation) {
    Component* c = find(object, type);
    const OperationInfo* op = c ? c->type().operation(operation) : nullptr;
    return op && callOperation(*c, *op, nullptr, nullptr);
}

Json read(const SceneObject* object, std::string_view type, std::string_view field) {
    Component* c = find(object, type);
    const FieldInfo* f = c ? c->type().field(field) : nullptr;
    // FieldInfo::write puts the component's value out as Json, so this is the reading direction;
    // setField below is the opposite one.
    return f ? f->write(*c) : Json();
}

bool write(const SceneObject* object, std::string_view type, std::string_view field, const Json& value) {
    Component* c = find(object, type);
    const FieldInfo* f = c ? c->type().field(field) : nullptr;
    return f && setField(*c, *f, value, nullptr);
}

}  // namespace orv::collab
