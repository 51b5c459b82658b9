/*
 * Feeds JSON through the registered render types and checks that the values land in a
 * MeshRenderer, an Animator and a Material. readFields walks the JSON keys, finds each one in the
 * type's info and lets that field read its value into the target, while TestContext resolves asset
 * paths and gathers errors. The registry adds a component straight to a scene object, but makes an
 * asset on its own and hands over its ownership.
 */
#include "platform/render/render_types.h"

#include <gtest/gtest.h>

#include "platform/content/type_registry.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/world/world.h"

namespace altar {
namespace {

// Resolves asset paths to the few assets a test holds.
class TestContext : public FieldContext {
  public:
    const Material* material = nullptr;
    std::vector<std::string> errors;
    void error(std::string_view message) override { errors.emplace_back(message); }
    const Asset* findAsset(std::string_view path, const std::type_info&) override {
        // Only the one material held here can be found, by its exact resource path. The requested
        // type is not looked at, and any other path gives null.
        return material != nullptr && path == material->resourcePath() ? material : nullptr;
    }
    // The setter is dropped without being called, so a field whose reference is deferred stays
    // unset under this context.
    void deferReference(std::string, std::function<bool(Object*)>) override {}
    Object* remap(Object* original) override { return original; }
    std::string referenceText(const Object*) override { return {}; }
};

// Keeps going after a bad field, so ctx gathers the errors of the whole object, and returns false
// if any key was unknown or any read failed.
bool readFields(const TypeInfo& info, void* target, const FieldJson& j, FieldContext& ctx) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = info.findField(it.key());
        if (f == nullptr) {
            ctx.error("unknown field " + it.key());
            ok = false;
            continue;
        }
        // The read stands before "&& ok" so that it runs even after an earlier failure; the other
        // way round, the remaining fields would be skipped.
        ok = f->read(target, it.value(), ctx) && ok;
    }
    return ok;
}

TEST(RenderTypes, ContentSetsBaseAndOwnFieldsAndNestedRecords) {
    TypeRegistry registry;
    addRenderTypes(registry);
    World world;
    world.log().setConsole(false);
    TestContext ctx;
    Material wood;
    wood.setResourcePath("Materials/Wood");
    ctx.material = &wood;

    const auto* meshType = registry.component("MeshRenderer");
    ASSERT_NE(meshType, nullptr);
    auto& o = world.createObject("Crate");
    // Casting to a reference throws if the registry made some other type, so no null check is
    // needed here.
    auto& mesh = dynamic_cast<MeshRenderer&>(meshType->add(o));
    // The mesh is given by its enum number, 2 for Capsule, and the material by its resource path,
    // which goes through findAsset.
    ASSERT_TRUE(readFields(*meshType->info, &mesh,
                           FieldJson::parse(R"({"mesh": 2, "sharedMaterial": "Materials/Wood",
                                                "castShadows": false})"),
                           ctx));
    EXPECT_EQ(mesh.mesh, PrimitiveMesh::Capsule);
    EXPECT_EQ(mesh.sharedMaterial, &wood);
    EXPECT_FALSE(mesh.castShadows);

    const auto* animatorType = registry.component("Animator");
    ASSERT_NE(animatorType, nullptr);
    auto& animator = dynamic_cast<Animator&>(animatorType->add(o));
    ASSERT_TRUE(readFields(*animatorType->info, &animator,
                           FieldJson::parse(R"({"clips": [{"name": "Close", "length": 0.5}],
                                                "defaultState": "Close"})"),
                           ctx));
    ASSERT_NE(animator.findClip("Close"), nullptr);
    EXPECT_FLOAT_EQ(animator.findClip("Close")->length, 0.5f);

    const auto* materialType = registry.asset("Material");
    ASSERT_NE(materialType, nullptr);
    auto made = materialType->make();
    auto* m = dynamic_cast<Material*>(made.get());
    ASSERT_NE(m, nullptr);
    // A colour is an array of four channels, and floats is a list of name and value records that
    // getFloat then searches by name.
    ASSERT_TRUE(readFields(*materialType->info, m, FieldJson::parse(R"({"color": [1, 0, 0, 1],
                                                "floats": [{"name": "_Sequence", "value": 0.2}]})"),
                           ctx));
    EXPECT_EQ(m->color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m->getFloat("_Sequence"), 0.2f);
    EXPECT_TRUE(ctx.errors.empty());
}

}  // namespace
}  // namespace altar
