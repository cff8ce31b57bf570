// The explosion push: every body within reach is thrown away from the blast
// once, on the frame the explosion appears.
#include "PropsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/ImpactBodies.h"

namespace orv::test {
namespace {

struct Blast : PropsFixture {
    // A floating crate of 2 kg above the open lawn, with two colliders.
    Rigidbody* crate(vec3 at) {
        SceneObject* o = scene().create("Crate");
        o->setPosition(at);
        o->add<BoxCollider>();
        o->add<BoxCollider>()->isTrigger = true;
        Rigidbody* body = o->add<Rigidbody>();
        body->mass = 2;
        body->useGravity = false;
        return body;
    }
};

struct BlastCase {
    const char* name;
    vec3 offset;   // from the blast
    float speed;   // right after it: PushImpact / mass, or nothing
};

TEST_F(Blast, BodiesWithinTheRadiusAreThrownAwayOnceAndNoneElse) {
    const vec3 centre(25, yard + 3, 20);
    const BlastCase cases[] = {
        {"3 m east", {3, 0, 0}, 7.5f},
        {"12 m north and up", {0, 5, 12}, 7.5f},
        {"beyond the 20 m", {0, 0, -21}, 0},
        {"at the blast's own point", {0, 0, 0}, 0},
    };
    std::vector<Rigidbody*> bodies;
    for (const BlastCase& c : cases) bodies.push_back(crate(centre + c.offset));
    frames(2);

    SceneObject* blast = scene().create("Explosion");
    blast->setPosition(centre);
    ImpactBodies* push = blast->add<ImpactBodies>();
    EXPECT_EQ(push->RadiusImpact, 20);
    EXPECT_EQ(push->PushImpact, 15);
    frames(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const vec3 v = bodies[i]->velocity();
        EXPECT_NEAR(glm::length(v), cases[i].speed, 0.05f) << "pushed once, with both its colliders";
        if (cases[i].speed > 0) {
            EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(cases[i].offset)), 0.999f) << "straight away";
        }
        EXPECT_FALSE(glm::any(glm::isnan(bodies[i]->object().position())));
    }
    frames(3);
    EXPECT_NEAR(glm::length(bodies[0]->velocity()), 7.5f, 0.05f) << "one push, not one a frame";
}

}  // namespace
}  // namespace orv::test
