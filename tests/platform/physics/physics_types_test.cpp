#include "platform/physics/physics_types.h"

#include <gtest/gtest.h>

#include "support/plain_field_context.h"

#include "platform/content/type_registry.h"
#include "platform/physics/physics_scene.h"

namespace altar {
namespace {

using NoReferences = testing::PlainFieldContext;

// Built the way the content loader builds: components made by name, authored fields read,
// and only then the creation steps, so the physics world first sees the authored values.
Component& authored(TypeRegistry& types, SceneObject& o, const char* type, const char* json) {
    const auto* entry = types.component(type);
    EXPECT_NE(entry, nullptr) << type;
    Component& c = entry->add(o);
    NoReferences ctx;
    const FieldJson fields = FieldJson::parse(json);
    for (const auto& [key, value] : fields.items()) {
        const FieldInfo* field = entry->info->findField(key);
        EXPECT_NE(field, nullptr) << type << "." << key;
        EXPECT_TRUE(field->read(&c, value, ctx)) << type << "." << key;
    }
    EXPECT_TRUE(ctx.errors.empty());
    return c;
}

TEST(PhysicsTypes, ContentBuiltCollidersAndBodiesStartWithTheirAuthoredFields) {
    testing_physics::PhysicsScene s;
    TypeRegistry types;
    registerPhysicsTypes(types);

    s.world.beginBuild();
    SceneObject& shelf = s.world.createObject("Shelf");
    authored(types, shelf, "BoxCollider", R"({"center":[0,1,0],"size":[4,0.2,1]})");
    SceneObject& area = s.world.createObject("Area");
    authored(types, area, "SphereCollider", R"({"radius":2,"isTrigger":true})");
    SceneObject& pole = s.world.createObject("Pole");
    pole.transform().setPosition({0, 5, 0});
    authored(types, pole, "CapsuleCollider", R"({"radius":0.25,"height":3,"direction":2})");
    authored(types, pole, "RigidBody",
             R"({"mass":3,"drag":0,"angularDrag":0,"useGravity":false,"isKinematic":true})");
    s.world.endBuild();
    for (SceneObject* o : {&shelf, &area, &pole}) {
        s.world.createTree(*o);
    }

    auto names = [&](Vec3 at, float r) {
        return testing_physics::names(s.physics.overlapSphere(at, r));
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names({1.5f, 1, 0}, 0.05f), (Names{"Shelf", "Area"}));
    EXPECT_EQ(names({0, 5, 1.4f}, 0.05f), (Names{"Pole"}));  // along z, 3 long end to end
    EXPECT_EQ(names({0, 5, 1.6f}, 0.05f), Names{});
    EXPECT_TRUE(s.physics.debugShapes()[1].isTrigger);
    auto* body = pole.getComponent<RigidBody>();
    EXPECT_EQ(body->mass, 3.0f);
    s.run(10);
    EXPECT_EQ(pole.transform().position(), (Vec3{0, 5, 0}));  // kinematic: it stays
}

}  // namespace
}  // namespace altar
