#pragma once
// Conversions between the game's glm maths and Bullet's. Internal to the
// physics module: game code never sees Bullet types.
#include <btBulletDynamicsCommon.h>

#include "engine/core/MathUtil.h"

namespace orv::bt {

static_assert(sizeof(btScalar) == sizeof(float), "the game links Debian's single-precision Bullet");

inline btVector3 toBt(vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(vec3 position, const quat& rotation) { return btTransform(toBt(rotation), toBt(position)); }
inline vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline quat toGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace orv::bt
