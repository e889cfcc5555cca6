#include "game/content/UnitModels.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MaterialAssets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Template.h"
#include "game/content/Palette.h"
#include "game/content/UnitModelAnimations.h"
#include "game/core/GlobalConsts.h"
#include "game/round/board/AllegianceRecolorer.h"
#include "game/round/board/BlinkRenderer.h"
#include "game/round/board/UnitRenderers.h"
#include "game/round/lanes/AttackTriggerEvent.h"

namespace gumbrawl {

using engine::Color;
using engine::Material;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;
using engine::Primitives;

namespace {

// Body material slots: 0 skin (recoloured), 1 belly and face, 2 eyes, 3 class accessory.
enum Slot { SkinSlot = 0, BellySlot = 1, EyesSlot = 2, Accessory = 3 };

// The one place where materials of these models are made: rim colour and gradient span are the
// same for all, and only the name and the two gradient colours differ.
MaterialPtr Toon(const std::string& name, Color bottom, Color top) {
    auto m = std::make_shared<Material>(engine::Shader::Toon(), name);
    m->SetColor("_StartColor", bottom);
    m->SetColor("_EndColor", top);
    m->SetColor("_FresnelColor", Color(1, 1, 1, 0.3f));
    m->SetFloat("_GradientBottom", -0.2f);
    m->SetFloat("_GradientTop", 1.4f);
    return m;
}

// The bottom is 85 percent of the top colour, just enough shading to read as round; the last
// factor of 1 leaves alpha alone.
MaterialPtr Flat(const std::string& name, Color c) { return Toon(name, c * glm::vec4(0.85f, 0.85f, 0.85f, 1), c); }

// Stronger contrast than Flat: 70 percent at the bottom, and brightened then capped at 1 on top.
// Blue {0.25, 0.55, 1.0} gives a bottom of {0.175, 0.385, 0.7} and a top of about {0.34, 0.68,
// 1.0}.
MaterialPtr Skin(const std::string& name, Color c) {
    return Toon(name, Color(glm::vec3(c) * 0.7f, 1), Color(glm::min(glm::vec3(c) * 1.15f + 0.05f, 1.0f), 1));
}

// Scales first, then rotates, then moves, so a scale is along the shape's own axes before it is
// turned. Angles are in degrees, and {} for the euler means no rotation.
glm::mat4 At(glm::vec3 p, glm::vec3 euler = glm::vec3(0), glm::vec3 s = glm::vec3(1)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m *= glm::mat4_cast(glm::quat(glm::radians(euler)));
    return glm::scale(m, s);
}

// The primitives a model is built from, at one level of detail: the full kit
// for units seen big (the board, the menus), a coarse one for small ones.
struct Kit {
    // Round shapes have radius 0.5 and blocks a side of 1, so a scale passed to At is the finished
    // size: 0.2 gives a sphere 0.2 wide. A new kit must keep these sizes, or the levels of detail
    // would not line up.
    MeshPtr sphere, smallSphere, capsule, cyl, cone, block, dot;  // dot: the pupils
};
// Made on the first call and shared from then on; the meshes are only read, as Append copies them
// into a model's own mesh or a renderer draws them directly.
const Kit& FullKit() {
    static const Kit k{Primitives::Sphere(0.5f, 14, 9),         Primitives::Sphere(0.5f, 10, 6),
                       Primitives::Capsule(0.5f, 1.0f, 18, 10), Primitives::Cylinder(0.5f, 1.0f, 14),
                       Primitives::Cone(0.5f, 1.0f, 14),        Primitives::RoundedBox({1, 1, 1}, 0.15f, 2),
                       Primitives::Sphere(0.5f, 10, 6)};
    return k;
}
const Kit& CoarseKit() {
    // Rounded edges and smooth small parts do not show at this size: plain boxes, few segments.
    static const Kit k{Primitives::Sphere(0.5f, 8, 5),         Primitives::Sphere(0.5f, 6, 3),
                       Primitives::Capsule(0.5f, 1.0f, 10, 4), Primitives::Cylinder(0.5f, 1.0f, 6),
                       Primitives::Cone(0.5f, 1.0f, 6),        Primitives::Box(),
                       Primitives::Sphere(0.5f, 5, 3)};
    return k;
}
// For units a few dozen pixels tall (a crowded field): the least that keeps
// the silhouette, the eyes and the weapon; no feet.
const Kit& TinyKit() {
    // The pupil sphere is down to 4 by 2 segments, as it covers hardly a pixel here. BuildUnit
    // also asks for a body without feet at this level.
    static const Kit k{Primitives::Sphere(0.5f, 6, 3),        Primitives::Sphere(0.5f, 4, 3),
                       Primitives::Capsule(0.5f, 1.0f, 8, 3), Primitives::Cylinder(0.5f, 1.0f, 5),
                       Primitives::Cone(0.5f, 1.0f, 5),       Primitives::Box(),
                       Primitives::Sphere(0.5f, 4, 2)};
    return k;
}
// Screen shares (bounding sphere / screen height) below which a unit part
// switches to its coarse and to its tiny mesh.
constexpr float kCoarseBelow = 0.09f;
// A unit filling 0.07 of the screen height draws the coarse mesh, one at 0.04 the tiny one.
constexpr float kTinyBelow = 0.05f;

// What makes one class look like itself.
struct ClassLook {
    // Half of the body's width; the depth is a little less, 0.9 of it to each side. Hands, shadow
    // and most headwear are placed from it.
    float radius;     // body half width
    float height;     // body height
    Color accessory;  // colour of the hat, mask or cape
    Color weapon;
    bool heavy;
    // Gets the body's radius and height so that parts can follow its size. It must append into the
    // Accessory slot, the fourth entry of the body's material list.
    std::function<void(Mesh& body, float r, float h, const Kit& k)> addAccessory;
    // Must append into submesh 0; submesh 1 is the glove that BuildWeapon adds.
    std::function<void(Mesh& weapon, const Kit& k)> buildWeapon;  // in the right hand's space, pointing up
};

// The keys must cover the names in UnitModelClassNames, since registration looks each one up with
// at(), which throws on a missing key. Entries are filled by position: radius, height, accessory
// colour, weapon colour, heavy, then the two functions.
std::map<std::string, ClassLook> Looks() {
    std::map<std::string, ClassLook> looks;
    looks["Swords"] = {0.42f,
                       1.0f,
                       {0.72f, 0.75f, 0.8f, 1},
                       {0.85f, 0.88f, 0.92f, 1},
                       false,
                       [](Mesh& b, float, float h, const Kit& k) {  // knight helmet with a crest
                           // Heights count down from the top of the body, so headgear stays on the
                           // head if the class height is changed.
                           b.Append(*k.cyl, At({0, h - 0.12f, 0}, {}, {0.78f, 0.22f, 0.78f}), Accessory);
                           b.Append(*k.block, At({0, h - 0.3f, 0.34f}, {}, {0.5f, 0.08f, 0.08f}), Accessory);
                           b.Append(*k.cone, At({0, h + 0.12f, 0}, {}, {0.12f, 0.3f, 0.35f}), Accessory);
                       },
                       [](Mesh& w, const Kit& k) {  // sword: blade, guard, grip
                           // The blade spans 0.11 to 0.73 above the hand and the guard below it
                           // 0.07 to 0.13, so the two overlap and no gap shows.
                           w.Append(*k.block, At({0, 0.42f, 0}, {}, {0.08f, 0.62f, 0.03f}), 0);
                           w.Append(*k.block, At({0, 0.1f, 0}, {}, {0.3f, 0.06f, 0.08f}), 0);
                           w.Append(*k.cyl, At({0, 0.0f, 0}, {}, {0.06f, 0.16f, 0.06f}), 0);
                       }};
    looks["Hooligan"] = {
        0.46f,
        0.85f,
        {0.15f, 0.2f, 0.3f, 1},
        {0.62f, 0.42f, 0.22f, 1},
        false,
        [](Mesh& b, float, float h, const Kit& k) {  // backwards cap
            b.Append(*k.sphere, At({0, h - 0.12f, 0}, {}, {0.74f, 0.34f, 0.74f}), Accessory);
            b.Append(*k.block, At({0, h - 0.14f, -0.42f}, {-12, 0, 0}, {0.42f, 0.05f, 0.3f}), Accessory);
        },
        [](Mesh& w, const Kit& k) {  // baseball bat
            // Turned over by 180 degrees, the cone has its point in the hand at 0 and its wide end
            // at 0.8, where the flattened sphere rounds it off.
            w.Append(*k.cone, At({0, 0.4f, 0}, {180, 0, 0}, {0.16f, 0.8f, 0.16f}), 0);
            w.Append(*k.sphere, At({0, 0.8f, 0}, {}, {0.16f, 0.12f, 0.16f}), 0);
        }};
    looks["Zombie"] = {
        0.36f,
        1.15f,
        {0.9f, 0.88f, 0.8f, 1},
        {0.92f, 0.9f, 0.82f, 1},
        false,
        [](Mesh& b, float r, float h, const Kit& k) {  // bandage around the head, stitched patch
            // The body is 2r wide, so a ring of 2.1r stands just clear of the skin. A ring of
            // exactly 2r would lie in the same surface and flicker.
            b.Append(*k.cyl, At({0, h - 0.32f, 0}, {0, 0, 8}, {r * 2.1f, 0.1f, r * 2.1f}), Accessory);
            b.Append(*k.block, At({0.2f, 0.35f, r * 0.9f}, {0, 0, 20}, {0.18f, 0.14f, 0.04f}), Accessory);
        },
        [](Mesh& w, const Kit& k) {  // a bone club
            w.Append(*k.cyl, At({0, 0.3f, 0}, {}, {0.07f, 0.55f, 0.07f}), 0);
            w.Append(*k.sphere, At({-0.05f, 0.6f, 0}, {}, {0.14f, 0.14f, 0.14f}), 0);
            w.Append(*k.sphere, At({0.05f, 0.62f, 0}, {}, {0.14f, 0.14f, 0.14f}), 0);
        }};
    looks["Grandpa"] = {
        0.4f,
        0.8f,
        {0.96f, 0.96f, 0.96f, 1},
        {0.45f, 0.28f, 0.15f, 1},
        false,
        [](Mesh& b, float r, float h, const Kit& k) {  // moustache, eyebrows and glasses
            // Positive z is the front, where the face is. The body is only 0.9r deep there, so a
            // part at r + 0.02 sits in front of the skin.
            b.Append(*k.block, At({0, h - 0.42f, r + 0.02f}, {}, {0.34f, 0.08f, 0.08f}), Accessory);
            b.Append(*k.block, At({-0.13f, h - 0.17f, r - 0.02f}, {0, 0, 10}, {0.14f, 0.04f, 0.05f}), Accessory);
            b.Append(*k.block, At({0.13f, h - 0.17f, r - 0.02f}, {0, 0, -10}, {0.14f, 0.04f, 0.05f}), Accessory);
        },
        [](Mesh& w, const Kit& k) {  // walking cane with a hook
            w.Append(*k.cyl, At({0, 0.2f, 0}, {}, {0.05f, 0.8f, 0.05f}), 0);
            w.Append(*k.capsule, At({0.08f, 0.6f, 0}, {0, 0, 80}, {0.06f, 0.25f, 0.06f}), 0);
        }};
    looks["Fat"] = {
        0.62f,
        0.95f,
        {0.42f, 0.26f, 0.14f, 1},
        {0.25f, 0.25f, 0.28f, 1},
        true,
        [](Mesh& b, float r, float, const Kit& k) {  // a wrestler's leather belt (never red: red is the enemy's)
            // Here the margin is thin: with r 0.62 the belt is about 1.252 wide around a body of
            // 1.24.
            b.Append(*k.cyl, At({0, 0.3f, 0}, {}, {r * 2.02f, 0.12f, r * 2.02f}), Accessory);
            b.Append(*k.block, At({0, 0.3f, r + 0.01f}, {}, {0.24f, 0.16f, 0.06f}), Accessory);
        },
        [](Mesh& w, const Kit& k) {  // frying pan
            w.Append(*k.cyl, At({0, 0.15f, 0}, {}, {0.05f, 0.32f, 0.05f}), 0);
            // The quarter turn about x stands the disc up so that its flat face points forward. It
            // starts at 0.27 and the handle ends at 0.31, so they join.
            w.Append(*k.cyl, At({0, 0.48f, 0}, {90, 0, 0}, {0.42f, 0.05f, 0.42f}), 0);
        }};
    looks["Teenager"] = {
        0.36f,
        1.05f,
        {0.2f, 0.2f, 0.22f, 1},
        {0.95f, 0.55f, 0.15f, 1},
        false,
        [](Mesh& b, float r, float h, const Kit& k) {  // headphones
            // Turned about z so that the flat faces of the ear cups point sideways; the band
            // across the top is 2.1r wide to reach both.
            b.Append(*k.cyl, At({-r - 0.02f, h - 0.3f, 0}, {0, 0, 90}, {0.2f, 0.08f, 0.2f}), Accessory);
            b.Append(*k.cyl, At({r + 0.02f, h - 0.3f, 0}, {0, 0, 90}, {0.2f, 0.08f, 0.2f}), Accessory);
            b.Append(*k.block, At({0, h + 0.02f, 0}, {}, {r * 2.1f, 0.05f, 0.07f}), Accessory);
        },
        [](Mesh& w, const Kit& k) {  // skateboard held like a club
            w.Append(*k.block, At({0, 0.38f, 0}, {}, {0.2f, 0.7f, 0.04f}), 0);
        }};
    looks["Ninja"] = {
        0.38f,
        0.95f,
        {0.12f, 0.12f, 0.14f, 1},
        {0.8f, 0.82f, 0.88f, 1},
        false,
        [](Mesh& b, float r, float h, const Kit& k) {  // mask band with tails
            b.Append(*k.cyl, At({0, h - 0.28f, 0}, {}, {r * 2.06f, 0.13f, r * 2.06f}), Accessory);
            // Negative z puts the tails behind the head; their unequal angles and lengths keep
            // them from looking like a mirrored pair.
            b.Append(*k.block, At({0.08f, h - 0.3f, -r - 0.12f}, {0, 20, -25}, {0.05f, 0.06f, 0.28f}), Accessory);
            b.Append(*k.block, At({-0.06f, h - 0.34f, -r - 0.12f}, {0, -15, -40}, {0.05f, 0.06f, 0.26f}), Accessory);
        },
        [](Mesh& w, const Kit& k) {  // katana
            w.Append(*k.block, At({0, 0.5f, 0}, {}, {0.05f, 0.8f, 0.02f}), 0);
            w.Append(*k.cyl, At({0, 0.08f, 0}, {}, {0.18f, 0.03f, 0.18f}), 0);
            w.Append(*k.cyl, At({0, -0.04f, 0}, {}, {0.05f, 0.2f, 0.05f}), 0);
        }};
    looks["Vampire"] = {
        0.38f,
        1.1f,
        {0.45f, 0.05f, 0.1f, 1},
        {0.3f, 0.3f, 0.34f, 1},
        false,
        [](Mesh& b, float r, float h, const Kit& k) {  // cape, high collar and fangs
            // Wider than the body and set slightly back, so the cone shows as a cape at the sides
            // and behind.
            b.Append(*k.cone, At({0, 0.5f, -0.08f}, {-6, 0, 0}, {r * 2.5f, 1.0f, r * 2.2f}), Accessory);
            b.Append(*k.cone, At({-0.22f, h - 0.45f, -0.05f}, {0, 0, 30}, {0.2f, 0.4f, 0.1f}), Accessory);
            b.Append(*k.cone, At({0.22f, h - 0.45f, -0.05f}, {0, 0, -30}, {0.2f, 0.4f, 0.1f}), Accessory);
        },
        [](Mesh& w, const Kit& k) {  // claws
            // Fans three claws out: i of -1 stands at x -0.05 tilted 8 degrees to that side, 0 is
            // upright, and 1 mirrors the first.
            for (int i = -1; i <= 1; ++i)
                w.Append(*k.cone, At({0.05f * float(i), 0.2f, 0.03f}, {0, 0, -8.0f * float(i)}, {0.04f, 0.22f, 0.04f}),
                         0);
        }};
    return looks;
}

// Bakes the whole body into one mesh with its origin between the feet and one submesh per Slot
// value. The kit changes the detail, not the layout, so the same material list fits each level;
// `feet` is false for the tiny one.
MeshPtr BuildBody(const ClassLook& look, const Kit& k, bool feet = true) {
    auto body = std::make_shared<Mesh>();
    body->name = "BodyMesh";
    const float r = look.radius, h = look.height;
    // The blob itself, a belly patch, two eyes with shines, and little feet.
    body->Append(*k.capsule, At({0, h * 0.5f, 0}, {}, {r * 2, h, r * 1.8f}), SkinSlot);
    body->Append(*k.sphere, At({0, h * 0.36f, r * 0.55f}, {}, {r * 1.3f, h * 0.5f, r * 0.7f}), BellySlot);
    for (float side : {-1.0f, 1.0f}) {
        body->Append(*k.smallSphere, At({side * r * 0.36f, h * 0.72f, r * 0.8f}, {}, glm::vec3(r * 0.34f)), BellySlot);
        body->Append(*k.dot, At({side * r * 0.36f, h * 0.72f, r * 0.93f}, {}, glm::vec3(r * 0.18f)), EyesSlot);
        if (feet)
            body->Append(*k.smallSphere, At({side * r * 0.4f, -0.0f, r * 0.25f}, {}, {r * 0.55f, 0.16f, r * 0.8f}),
                         SkinSlot);
    }
    look.addAccessory(*body, r, h, k);
    return body;
}

// The origin is the middle of the hand. Glove and weapon share one mesh, so the right hand needs a
// single renderer with two materials.
MeshPtr BuildWeapon(const ClassLook& look, const Kit& k) {
    auto weapon = std::make_shared<Mesh>();
    weapon->name = "WeaponMesh";
    weapon->Append(*k.smallSphere, At({0, 0, 0}, {}, glm::vec3(0.2f)), 1);  // the glove
    look.buildWeapon(*weapon, k);
    return weapon;
}

// A part's full mesh with its coarse stand-in for small sizes.
struct Detailed {
    // The levels are drawn with one material list, so their submeshes must mean the same thing in
    // the same order.
    MeshPtr full, coarse, tiny;
};

engine::GameObject* Part(const std::string& name, engine::Transform* parent, glm::vec3 localPos) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

// Gives the object a renderer with one mesh for all sizes. Materials go by submesh index: the
// first entry paints submesh 0.
engine::MeshRenderer* Draw(engine::GameObject* go, MeshPtr mesh, std::vector<MaterialPtr> materials) {
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterials = std::move(materials);
    return r;
}

// Starts from the full mesh and adds the two smaller ones with their thresholds, larger threshold
// first.
engine::MeshRenderer* Draw(engine::GameObject* go, const Detailed& mesh, std::vector<MaterialPtr> materials) {
    auto* r = Draw(go, mesh.full, std::move(materials));
    r->lods = {{mesh.coarse, kCoarseBelow}, {mesh.tiny, kTinyBelow}};
    return r;
}

const Detailed& StarDressFor(const Mesh& body, int zeroBasedLevel);

// The star piece `name` under `holder` (the dress on the body, the glow under
// the feet): made put away with the model, shown and refitted by each dress,
// so showing a unit's star level makes and destroys nothing.
engine::MeshRenderer* StarPiece(engine::Transform* holder, const char* name) {
    for (const auto& child : holder->gameObject()->children())
        if (child->name() == name)
            if (auto* r = child->GetComponent<engine::MeshRenderer>()) return r;
    auto* go = engine::GameObject::Create(name, holder);
    go->SetActive(false);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->sharedMaterials.reserve(2);  // the metal and a gem
    r->lods.reserve(2);
    return r;
}

engine::GameObject* BuildUnit(const std::string& className, const ClassLook& look, engine::Transform* parent) {
    static std::map<std::string, Detailed> bodies, weapons;
    if (!bodies.count(className)) {
        bodies[className] = {BuildBody(look, FullKit()), BuildBody(look, CoarseKit()),
                             BuildBody(look, TinyKit(), false)};
        weapons[className] = {BuildWeapon(look, FullKit()), BuildWeapon(look, CoarseKit()),
                              BuildWeapon(look, TinyKit())};
    }
    static const Detailed gloveMesh{FullKit().smallSphere, CoarseKit().smallSphere, TinyKit().smallSphere};
    static const MaterialPtr belly = Flat("Belly", {1.0f, 0.95f, 0.85f, 1});
    static const MaterialPtr eyes = Flat("Eyes", {0.08f, 0.08f, 0.12f, 1});
    static const MaterialPtr glove = Flat("Glove", {0.98f, 0.98f, 0.98f, 1});
    static std::map<std::string, MaterialPtr> accessories, weaponMats;
    if (!accessories.count(className)) {
        accessories[className] = Flat(className + ".Accessory", look.accessory);
        weaponMats[className] = Flat(className + ".Weapon", look.weapon);
    }

    auto* root = engine::GameObject::Create("UnitModel_" + className, parent);
    auto* bodyBone = Part("Body", root->transform(), {0, 0, 0});
    auto* body = Draw(bodyBone, bodies[className], {UnitPalette::NeutralSkin(), belly, eyes, accessories[className]});
    const float r = look.radius, h = look.height;
    auto* handR = Part("HandR", bodyBone->transform(), {r + 0.08f, h * 0.42f, 0.1f});
    Draw(Part("Weapon", handR->transform(), {0, 0, 0}), weapons[className], {weaponMats[className], glove});
    auto* handL = Part("HandL", bodyBone->transform(), {-r - 0.08f, h * 0.42f, 0.1f});
    Draw(Part("Glove", handL->transform(), {0, 0, 0}), gloveMesh, {glove})->transform()->SetLocalScale(glm::vec3(0.2f));
    root->AddComponent<engine::BlobShadow>()->radius = r * 1.2f;
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(UnitModelController(className, look.heavy));
    // No gameplay reads the bones (an attack's blow is an event, which fires
    // unseen too): the pose is written only on drawn frames.
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    // No gameplay reads the bones: its attack blows are events, which fire unseen too.
    // The look hub: the body is painted by the recolourer and flashed by the blinker.
    auto* recolorer = root->AddComponent<AllegianceRecolorer>();
    recolorer->_recoloredMaterials = UnitModelRecoloredSlots();
    auto* blinker = root->AddComponent<BlinkRenderer>();
    auto* renderers = root->AddComponent<UnitRenderers>();
    renderers->_body = body;
    renderers->_recolorer = recolorer;
    renderers->_blinker = blinker;
    renderers->_animator = animator;
    // Relays the attack clips' blow to the lane fighter (a board unit never
    // listens); built in so that spawning a fighter adds no component.
    root->AddComponent<AttackTriggerEvent>();
    StarPiece(bodyBone->transform(), "StarDress");
    StarPiece(root->transform(), "StarGlow");
    // The dresses of the stars a round's merges reach first are made with the
    // class's first model (at load), not at a merge in play.
    for (int star = 1; star <= 3; ++star) StarDressFor(*body->mesh, star);
    return root;
}

// Stacks blocks into one shared mesh under a part named Blocks, the name that the wall clips shake
// and collapse.
engine::GameObject* BuildWallSegment(engine::Transform* parent) {
    static const MaterialPtr stone = Toon("WallStone", {0.5f, 0.5f, 0.55f, 1}, {0.78f, 0.78f, 0.82f, 1});
    // Rounded blocks up close; chamfered ones (the grooves between blocks still show) when small.
    static const Detailed blocks = [] {
        auto build = [](const MeshPtr& block) {
            auto m = std::make_shared<Mesh>();
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 2; ++i) {
                    // Odd rows are shifted by half a block for a brick pattern: rows 0 and 2 have
                    // centres at -0.25 and 0.25, row 1 at -0.5 and 0.
                    const float x = (row % 2 ? -0.25f : 0.0f) + 0.5f * float(i) - 0.25f;
                    m->Append(*block, At({x, 0.25f + 0.5f * float(row), 0}, {}, {0.48f, 0.46f, 0.6f}), 0);
                }
            // The top row ends at 1.48, which is where this cap slab begins, so it rests on the
            // blocks without a gap.
            m->Append(*block, At({0, 1.55f, 0}, {}, {1.05f, 0.14f, 0.7f}), 0);
            return m;
        };
        const MeshPtr chamfered = build(Primitives::RoundedBox({1, 1, 1}, 0.15f, 1));
        // The chamfered mesh serves both smaller levels; there is no separate tiny wall.
        return Detailed{build(FullKit().block), chamfered, chamfered};
    }();
    auto* root = engine::GameObject::Create("WallSegment", parent);
    Draw(Part("Blocks", root->transform(), {0, 0, 0}), blocks, {stone});
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(WallSegmentController());
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    return root;
}

engine::GameObject* BuildMineCart(engine::Transform* parent) {
    static const MaterialPtr wood = Flat("CartWood", {0.55f, 0.35f, 0.2f, 1});
    static const MaterialPtr gold = Toon("Gold", {0.85f, 0.6f, 0.1f, 1}, {1.0f, 0.9f, 0.35f, 1});
    static const MaterialPtr iron = Flat("Iron", {0.3f, 0.3f, 0.33f, 1});
    // Submeshes 0, 1 and 2 are box, load and wheels, matching the wood, gold and iron list below.
    // There is one level of detail.
    static const MeshPtr cart = [] {
        auto m = std::make_shared<Mesh>();
        m->Append(*FullKit().block, At({0, 0.35f, 0}, {}, {0.7f, 0.4f, 1.0f}), 0);
        // Five nuggets run diagonally from one corner to the other, from x -0.2, z -0.3 to x 0.2,
        // z 0.3, half sunk in the box whose top is at 0.55.
        for (int i = 0; i < 5; ++i)
            m->Append(*FullKit().sphere,
                      At({-0.2f + 0.1f * float(i), 0.58f, -0.3f + 0.15f * float(i)}, {}, glm::vec3(0.22f)), 1);
        // Wheels are 0.24 across with centres at 0.12, so they just touch the ground at 0. The
        // turn about z lays the axle along x.
        for (float x : {-0.38f, 0.38f})
            for (float z : {-0.32f, 0.32f})
                m->Append(*FullKit().cyl, At({x, 0.12f, z}, {0, 0, 90}, {0.24f, 0.06f, 0.24f}), 2);
        return m;
    }();
    auto* root = engine::GameObject::Create("MineCart", parent);
    Draw(Part("Cart", root->transform(), {0, 0, 0}), cart, {wood, gold, iron});
    root->AddComponent<engine::BlobShadow>()->radius = 0.6f;
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(MineCartController());
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    return root;
}

}  // namespace

// The list that registration walks, and its first name is also the probe RegisterCatalogueModelIds
// uses to see whether the models are registered.
const std::vector<std::string>& UnitModelClassNames() {
    static const std::vector<std::string> names = {"Swords", "Hooligan", "Zombie", "Grandpa",
                                                   "Fat",    "Teenager", "Ninja",  "Vampire"};
    return names;
}

std::string UnitModelTemplateName(const std::string& className) { return "UnitModel/" + className; }

// Slots 0 to 4 are valid and anything else gives null, so callers must check. Each call returns
// the same material object: 2 is always the one green skin.
engine::MaterialPtr UnitPalette::SlotSkin(int slotColor) {
    static const std::vector<MaterialPtr> slots = {
        Skin("Skin.Blue", {0.25f, 0.55f, 1.0f, 1}), Skin("Skin.Purple", {0.62f, 0.36f, 0.95f, 1}),
        Skin("Skin.Green", {0.35f, 0.85f, 0.35f, 1}), Skin("Skin.Yellow", {1.0f, 0.85f, 0.2f, 1}),
        Skin("Skin.Pink", {1.0f, 0.5f, 0.78f, 1})};
    if (slotColor < 0 || slotColor >= int(slots.size())) return nullptr;
    return slots[size_t(slotColor)];
}

// The material's own name is its id, so the two cannot drift apart. A slot outside 0 to 4 gives an
// empty string.
std::string UnitPalette::SlotSkinId(int slotColor) {
    const MaterialPtr m = SlotSkin(slotColor);
    return m ? m->name : std::string();
}
std::string UnitPalette::EnemySkinId() { return EnemySkin()->name; }
std::string UnitPalette::NeutralSkinId() { return NeutralSkin()->name; }

engine::MaterialPtr UnitPalette::EnemySkin() {
    static const MaterialPtr m = Skin("Skin.Enemy", {0.92f, 0.2f, 0.18f, 1});
    return m;
}

engine::MaterialPtr UnitPalette::NeutralSkin() {
    static const MaterialPtr m = Skin("Skin.Neutral", {0.62f, 0.62f, 0.64f, 1});
    return m;
}

const std::vector<int>& UnitModelRecoloredSlots() {
    static const std::vector<int> slots = {SkinSlot};
    return slots;
}

namespace {

// What a star level wears: each star up to the sixth adds a piece, and the
// metal follows the tier colour of the star label. The head piece comes
// first because the board and the lanes are seen from above.
struct StarLook {
    int tier;    // 0 bronze (stars 1-3), 1 silver (4-6), 2 gold (7-9), 3 ruby (10)
    bool band;   // a circlet round the head
    int points;  // the circlet's crown points (none on a plain circlet)
    bool belt, glow, gem;
};
StarLook StarLookOf(int zeroBasedLevel) {
    const int level = std::clamp(zeroBasedLevel, 0, GlobalConsts::unitMaxStar - 1), star = level + 1;
    const int tier = std::min(level / 3, 3);
    return {tier, star >= 2, star >= 3 ? 3 + 2 * tier : 0, star >= 4, star >= 5, star >= 6};
}

// How high the model reaches at `radius` from its axis (the head, or the hat
// on it); the bounds' top where nothing is that far out.
float HeightAtRadius(const Mesh& body, float radius) {
    float top = -1.0f;
    for (const engine::Vertex& v : body.vertices) {
        const float d = glm::length(glm::vec2(v.position.x, v.position.z));
        if (d > radius * 0.9f && d < radius * 1.1f) top = std::max(top, v.position.y);
    }
    return top > 0.0f ? top : body.bounds().max.y;
}

// How finely a dress is built: the full one up close, fewer pieces for the
// stand-ins of small units.
struct DressDetail {
    const Kit& kit;
    int ringPieces;  // blocks of the open ring; 0: one plain band
    int maxPoints;   // crown points at most
    bool buckle;
};

MeshPtr BuildStarDress(const Mesh& body, const StarLook& look, const DressDetail& detail) {
    const Kit& k = detail.kit;
    const float r = std::max(body.bounds().max.x, 0.3f);
    auto dress = std::make_shared<Mesh>();
    dress->name = "StarDressMesh";
    dress->submeshes.resize(look.gem ? 2 : 1);  // no empty gem slot to draw
    if (look.band) {                            // sits on whatever the head wears, a little sunk into it
        const float cr = r * (0.62f + 0.03f * float(look.tier)), base = HeightAtRadius(body, cr) + 0.02f;
        // An open ring of blocks, so the head or hat shows through it.
        const int pieces = detail.ringPieces;
        const float chord = glm::two_pi<float>() * cr / float(std::max(pieces, 1)) * 1.08f;
        for (int i = 0; i < pieces; ++i) {
            const float a = glm::two_pi<float>() * (float(i) + 0.5f) / float(pieces);
            dress->Append(
                *k.block,
                At({std::sin(a) * cr, base, std::cos(a) * cr}, {0, glm::degrees(a), 0}, {chord, 0.12f, 0.07f}), 0);
        }
        if (pieces == 0) dress->Append(*k.cyl, At({0, base, 0}, {}, {cr * 2.1f, 0.12f, cr * 2.1f}), 0);
        const int points = std::min(look.points, detail.maxPoints);
        const float tall = 0.18f + 0.04f * float(look.tier);
        for (int i = 0; i < points; ++i) {
            const float a = glm::two_pi<float>() * float(i) / float(points);
            dress->Append(*k.cone,
                          At({std::sin(a) * cr * 0.85f, base + 0.05f + tall * 0.5f, std::cos(a) * cr * 0.85f}, {},
                             {0.11f, tall, 0.11f}),
                          0);
        }
        if (look.gem)
            dress->Append(*k.sphere, At({0, base + 0.02f, cr * 0.98f}, {}, glm::vec3(0.1f + 0.03f * float(look.tier))),
                          1);
    }
    if (look.belt) {  // a belt (with a buckle), round the middle
        const float h = body.bounds().max.y;
        dress->Append(*k.cyl, At({0, h * 0.3f, 0}, {}, {r * 2.1f, 0.13f, r * 1.92f}), 0);
        if (detail.buckle) dress->Append(*k.block, At({0, h * 0.3f, r * 0.96f}, {}, {0.22f, 0.18f, 0.07f}), 0);
    }
    dress->MarkChanged();
    return dress;
}

// One dress per body and star level, with its stand-ins for small sizes,
// shared by every unit wearing it (they draw as one batch).
const Detailed& StarDressFor(const Mesh& body, int zeroBasedLevel) {
    static std::map<std::pair<uint64_t, int>, Detailed> dresses;
    const int level = std::clamp(zeroBasedLevel, 0, GlobalConsts::unitMaxStar - 1);
    Detailed& dress = dresses[{body.uid, level}];
    if (!dress.full) {
        const StarLook look = StarLookOf(level);
        dress = {BuildStarDress(body, look, {CoarseKit(), 12, 9, true}),
                 BuildStarDress(body, look, {CoarseKit(), 8, 5, true}),
                 BuildStarDress(body, look, {TinyKit(), 0, 3, false})};
    }
    return dress;
}

const MaterialPtr& StarMetal(int tier) {
    static const std::array<MaterialPtr, 4> metals = [] {
        std::array<MaterialPtr, 4> m;
        static const std::array<const char*, 4> names = {"Star.Bronze", "Star.Silver", "Star.Gold", "Star.Ruby"};
        for (size_t t = 0; t < m.size(); ++t) {
            const glm::vec3 c(palette::kTier[t]);
            m[t] = Toon(names[t], Color(c * 0.7f, 1), Color(glm::min(c * 1.2f + 0.08f, 1.0f), 1));
            m[t]->SetColor("_FresnelColor", Color(1, 1, 0.9f, 0.55f));  // a metal's shine at the edges
        }
        return m;
    }();
    return metals[size_t(std::clamp(tier, 0, 3))];
}

// A soft disc of the tier colour on the ground under the feet.
const MaterialPtr& StarGlowMaterial(int tier) {
    static const std::array<MaterialPtr, 4> glows = [] {
        std::array<MaterialPtr, 4> m;
        for (size_t t = 0; t < m.size(); ++t) {
            m[t] = std::make_shared<Material>(engine::Shader::Find("Particles/Unlit"), "Star.Glow");
            const glm::vec3 c = glm::min(glm::vec3(palette::kTier[t]) * 1.15f + 0.1f, 1.0f);
            m[t]->SetColor("_Color", Color(c, 0.85f));
            m[t]->renderQueue = 3000;
        }
        return m;
    }();
    return glows[size_t(std::clamp(tier, 0, 3))];
}

}  // namespace

void DressForStar(engine::GameObject* unit, int zeroBasedLevel) {
    if (!unit) return;
    auto* hub = unit->GetComponentInChildren<UnitRenderers>(true);
    engine::MeshRenderer* body = hub ? hub->Body() : nullptr;
    if (!body || !body->mesh) return;
    engine::MeshRenderer* dress = StarPiece(body->transform(), "StarDress");
    engine::MeshRenderer* glow = StarPiece(hub->transform(), "StarGlow");
    const StarLook look = StarLookOf(zeroBasedLevel);
    if (look.band) {
        static const MaterialPtr gem = Toon("Star.Gem", {0.7f, 0.05f, 0.3f, 1}, {1.0f, 0.35f, 0.6f, 1});
        const Detailed& worn = StarDressFor(*body->mesh, zeroBasedLevel);
        dress->mesh = worn.full;
        dress->lods = {{worn.coarse, kCoarseBelow}, {worn.tiny, kTinyBelow}};
        dress->sharedMaterials.assign(1, StarMetal(look.tier));
        if (look.gem) dress->sharedMaterials.push_back(gem);
    }
    dress->gameObject()->SetActive(look.band);
    if (look.glow) {
        static const MeshPtr disc = Primitives::Quad();
        const float r = std::max(body->mesh->bounds().max.x, 0.3f) * (2.3f + 0.2f * float(look.tier));
        glow->transform()->SetLocalPosition({0, 0.03f, 0});
        glow->transform()->SetLocalScale({r, 1, r});
        glow->mesh = disc;
        glow->sharedMaterials.assign(1, StarGlowMaterial(look.tier));
        glow->castShadows = false;
    }
    glow->gameObject()->SetActive(look.glow);
}

// Skins are registered under their material names, models under their template names. The
// templates only hold build functions, so unit meshes are not made until a first unit is built.
void RegisterUnitModels(engine::AssetDatabase& assets) {
    // The count must match the list in SlotSkin; a slot beyond it would register a null material
    // under an empty id.
    for (int slot = 0; slot < 5; ++slot)
        engine::RegisterMaterial(assets, UnitPalette::SlotSkinId(slot), UnitPalette::SlotSkin(slot));
    engine::RegisterMaterial(assets, UnitPalette::EnemySkinId(), UnitPalette::EnemySkin());
    engine::RegisterMaterial(assets, UnitPalette::NeutralSkinId(), UnitPalette::NeutralSkin());
    const auto looks = Looks();
    for (const std::string& name : UnitModelClassNames()) {
        const ClassLook look = looks.at(name);
        // Name and look are captured by value because the map of looks ends with this function,
        // while the template is built later.
        assets.RegisterTemplate(UnitModelTemplateName(name),
                                [name, look](engine::Transform* parent) { return BuildUnit(name, look, parent); });
    }
    assets.RegisterTemplate("WallSegment", [](engine::Transform* parent) { return BuildWallSegment(parent); });
    assets.RegisterTemplate("MineCart", [](engine::Transform* parent) { return BuildMineCart(parent); });
}

// Gives each class a second id, model_ plus the lower-case name, so Swords is also found as
// model_swords.
void RegisterCatalogueModelIds(engine::AssetDatabase& assets) {
    if (!assets.FindTemplate(UnitModelTemplateName(UnitModelClassNames().front()))) RegisterUnitModels(assets);
    for (const std::string& name : UnitModelClassNames()) {
        std::string id = "model_";
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // can hold.
        for (char ch : name) id += char(std::tolower(static_cast<unsigned char>(ch)));
        // Keeps a template that already has this id, which also makes a second call harmless.
        if (assets.FindTemplate(id)) continue;
        engine::TemplateRef model = assets.GetTemplate(UnitModelTemplateName(name));
        // Forwards to the first template, so both ids build the same model from the same cached
        // meshes.
        assets.RegisterTemplate(id, [model](engine::Transform* parent) { return model->Build(parent); });
    }
}

}  // namespace gumbrawl
