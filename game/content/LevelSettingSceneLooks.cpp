/*
 * Builds the scenery of a level setting out of primitive meshes; the one picture, the sky, is
 * painted pixel by pixel in memory. BuildSettingDressing fills two PropBatch objects, one with
 * slabs and paths and one with props, and each becomes a single renderer under the root. The prop
 * functions share a pattern: take spots from SideSpots, vary them with the same random generator,
 * place scaled parts with At and hand them to the batch. BuildSky stands apart and needs the
 * camera's field of view and far plane set beforehand, since it sizes the backdrop from them once.
 */
#include "game/content/LevelSettingSceneLooks.h"

#include <cmath>
#include <functional>
#include <map>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/content/SettingLayout.h"

namespace gumbrawl {

using engine::GameObject;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;
using engine::Primitives;
using engine::Transform;
using palette::Rgba;
using palette::SettingLook;

namespace {

// Where the field ends in a cliff and the sky begins.
constexpr float kGroundFarEdgeZ = 34.5f;

// Read from right to left, the product scales a part first, then tilts it, turns it about the
// vertical axis and moves it last. Scale therefore works along the part's own axes, so a long thin
// cylinder stays straight when tilted. Angles are in degrees.
glm::mat4 At(glm::vec3 p, glm::vec3 s = glm::vec3(1), float yawDegrees = 0.0f, glm::vec3 tilt = glm::vec3(0)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(yawDegrees), {0, 1, 0});
    if (tilt != glm::vec3(0)) m *= glm::mat4_cast(glm::quat(glm::radians(tilt)));
    return glm::scale(m, s);
}

// Unlit: glows the same at any light (lamp bulbs, fireflies, water shine).
MaterialPtr Glow(const std::string& name, const Rgba& color) {
    static const auto white = std::make_shared<engine::Texture2D>(1, 1);
    auto m = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"), name);
    m->SetColor("_Color", color);
    m->SetTexture("_MainTex", white);
    return m;
}

// Everything of one setting's dressing in one renderer: one submesh (and one
// draw) per material, however many props there are.
class PropBatch {
public:
    explicit PropBatch(std::string name) : _mesh(std::make_shared<Mesh>()) { _mesh->name = std::move(name); }
    // Appends the part to the submesh of its material. Materials are told apart by address and not
    // by name, so callers make a material once and pass it again; a second SettingToon with the
    // same name would open another submesh and cost another draw.
    void Add(const Mesh& part, const glm::mat4& at, const MaterialPtr& material) {
        // The new slot number is the count of materials before the push, and a submesh is added in
        // the same step, so slot, material index and submesh index stay equal. With two materials
        // known, a third gets slot 2.
        auto [it, fresh] = _slots.try_emplace(material.get(), int(_materials.size()));
        if (fresh) {
            _materials.push_back(material);
            _mesh->submeshes.emplace_back();
        }
        _mesh->Append(part, at, it->second);
    }
    // Call it after the last Add; a second call would create a second object showing the same
    // mesh. A batch that received no parts creates nothing.
    void Build(Transform* parent) {
        if (_materials.empty()) return;
        _mesh->MarkChanged();
        auto* go = GameObject::Create(_mesh->name, parent);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->mesh = _mesh;
        renderer->sharedMaterials = _materials;
        renderer->castShadows = false;
    }

private:
    MeshPtr _mesh;
    std::vector<MaterialPtr> _materials;
    // The raw pointers stay valid as keys because _materials holds a shared reference to each one.
    std::map<const engine::Material*, int> _slots;
};

// Parts one unit across, so the scale given to At reads directly as a size: {0.28, 1.2, 0.28}
// makes a trunk 0.28 wide and 1.2 tall. Sphere, cylinder and cone take a radius of 0.5 for that
// reason.
struct Kit {
    MeshPtr box = Primitives::RoundedBox({1, 1, 1}, 0.12f, 2);
    MeshPtr flat = Primitives::Box();
    MeshPtr sphere = Primitives::Sphere(0.5f, 12, 8);
    MeshPtr cyl = Primitives::Cylinder(0.5f, 1.0f, 12);
    MeshPtr cone = Primitives::Cone(0.5f, 1.0f, 12);
};
const Kit& Parts() {
    static const Kit kit;
    return kit;
}

// Spots beside the lanes (both sides, near to far) and beyond the enemy wall,
// clear of the board, the mine and the paths. Deterministic per setting.
std::vector<glm::vec3> SideSpots(std::mt19937& rng, int perSide) {
    // Returns 2 * perSide + 7 spots, all at height 0; with perSide 9 that is 25. The order of the
    // draws is part of the result: the braces evaluate x before z, and an added draw shifts
    // everything that takes numbers from the generator afterwards.
    std::uniform_real_distribution<float> jitter(-0.6f, 0.6f), out(0.0f, 1.0f);
    std::vector<glm::vec3> spots;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < perSide; ++i) {
            // Each spot stays inside its own slice of the 40 units from z -8 to 32. The jitter
            // moves it by up to 0.3 of a slice, so with 9 slices of 4.44 the first lands between
            // -7.1 and -4.4 and neighbours never swap order.
            const float z = -8.0f + 40.0f * (float(i) + 0.5f + jitter(rng) * 0.5f) / float(perSide);
            // Near the board the view is narrow: keep to its edges there.
            const float minX = z < 0.0f ? 6.4f : 5.5f;
            spots.push_back({float(side) * (minX + out(rng) * (z < 0.0f ? 1.5f : 3.0f + z * 0.15f)), 0.0f, z});
        }
    // Seven spots 3 units apart across the far end. Their z ends at 33.5, one unit short of the
    // cliff at kGroundFarEdgeZ, so moving that edge nearer means moving these too.
    for (int i = 0; i < 7; ++i) spots.push_back({-9.0f + 3.0f * float(i) + jitter(rng), 0.0f, 29.5f + out(rng) * 4.0f});
    return spots;
}

// Three overlapping spheres make the crown. The largest spans 0.95 to 2.45 times s in height and
// so hides the trunk's top end at 1.2 times s.
void Tree(PropBatch& b, glm::vec3 p, float s, const MaterialPtr& trunk, const MaterialPtr& leaves) {
    const Kit& k = Parts();
    b.Add(*k.cyl, At(p + glm::vec3(0, 0.6f * s, 0), {0.28f * s, 1.2f * s, 0.28f * s}), trunk);
    b.Add(*k.sphere, At(p + glm::vec3(0, 1.7f * s, 0), glm::vec3(1.5f * s)), leaves);
    b.Add(*k.sphere, At(p + glm::vec3(0.45f * s, 1.35f * s, 0.1f), glm::vec3(1.0f * s)), leaves);
    b.Add(*k.sphere, At(p + glm::vec3(-0.4f * s, 1.4f * s, -0.2f), glm::vec3(1.05f * s)), leaves);
}

// Three cones, each 0.55 s above the last but 1.0 s tall, so neighbours overlap by 0.45 s and no
// trunk shows between them. Their widths shrink from 1.5 to 1.15 to 0.8 times s.
void Pine(PropBatch& b, glm::vec3 p, float s, const MaterialPtr& trunk, const MaterialPtr& needles) {
    const Kit& k = Parts();
    b.Add(*k.cyl, At(p + glm::vec3(0, 0.3f * s, 0), {0.22f * s, 0.6f * s, 0.22f * s}), trunk);
    for (int i = 0; i < 3; ++i)
        b.Add(*k.cone,
              At(p + glm::vec3(0, (0.5f + 0.55f * float(i)) * s, 0),
                 {(1.5f - 0.35f * float(i)) * s, 1.0f * s, (1.5f - 0.35f * float(i)) * s}),
              needles);
}

void Meadow(PropBatch& b, const SettingLook& look, std::mt19937& rng) {
    const MaterialPtr trunk = SettingToon("Meadow.Trunk", {0.50f, 0.33f, 0.20f, 1});
    const MaterialPtr leaves = SettingToon("Meadow.Leaves", {0.26f, 0.62f, 0.26f, 1});
    const MaterialPtr leavesLight = SettingToon("Meadow.LeavesLight", {0.45f, 0.74f, 0.28f, 1});
    const MaterialPtr rock = SettingToon("Meadow.Rock", {0.62f, 0.62f, 0.66f, 1});
    const std::array<MaterialPtr, 3> flowers{SettingToon("Meadow.FlowerA", {1.0f, 0.95f, 0.4f, 1}),
                                             SettingToon("Meadow.FlowerB", {1.0f, 0.55f, 0.7f, 1}),
                                             SettingToon("Meadow.FlowerC", {1.0f, 1.0f, 1.0f, 1})};
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const Kit& k = Parts();
    int n = 0;
    // SideSpots runs once, before the first pass, so its draws come ahead of the size draws in the
    // loop. The 25 spots turn into 8 bushes, each with a rock, and 17 trees.
    for (glm::vec3 p : SideSpots(rng, 9)) {
        const float s = 0.9f + 0.5f * u(rng);
        if (n % 3 == 2) {
            b.Add(*k.sphere, At(p + glm::vec3(0, 0.35f * s, 0), {1.3f * s, 0.8f * s, 1.1f * s}),
                  leavesLight);  // a bush
            b.Add(*k.sphere, At(p + glm::vec3(0.8f, 0.2f, 0.3f), {0.7f, 0.45f, 0.6f}, 30.0f), rock);
        } else {
            Tree(b, p, s * 1.3f, trunk, n % 2 ? leaves : leavesLight);
        }
        ++n;
    }
    (void)look;
    // Flowers dotted along the paths' outer edges.
    for (int i = 0; i < 40; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const glm::vec3 p{side * (4.6f + 0.6f * u(rng)), 0.05f, -0.2f + 26.0f * u(rng)};
        b.Add(*k.sphere, At(p, glm::vec3(0.18f)), flowers[size_t(i % 3)]);
    }
}

void Candy(PropBatch& b, std::mt19937& rng) {
    const MaterialPtr red = SettingToon("Candy.Red", {0.95f, 0.25f, 0.35f, 1});
    const MaterialPtr white = SettingToon("Candy.White", {1.0f, 0.98f, 0.96f, 1});
    const MaterialPtr stick = SettingToon("Candy.Stick", {0.98f, 0.94f, 0.86f, 1});
    const std::array<MaterialPtr, 4> sweets{
        SettingToon("Candy.Mint", {0.45f, 0.92f, 0.78f, 1}), SettingToon("Candy.Lemon", {1.0f, 0.88f, 0.30f, 1}),
        SettingToon("Candy.Grape", {0.66f, 0.45f, 0.95f, 1}), SettingToon("Candy.Berry", {1.0f, 0.45f, 0.70f, 1})};
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const Kit& k = Parts();
    int n = 0;
    for (glm::vec3 p : SideSpots(rng, 9)) {
        const float s = 0.9f + 0.5f * u(rng);
        // Colour follows n % 4 and shape n % 3, so a shape comes back in the same colour only
        // after 12 spots.
        const MaterialPtr& sweet = sweets[size_t(n % 4)];
        switch (n % 3) {
            case 0:  // a candy cane: striped pole with a hook
                // Six segments of 0.4 s stack without gaps up to 2.4 s, red on even i. The last is
                // white, so the red hook on top carries the stripes on.
                for (int i = 0; i < 6; ++i)
                    b.Add(*k.cyl, At(p + glm::vec3(0, (0.2f + 0.4f * float(i)) * s, 0), {0.3f * s, 0.4f * s, 0.3f * s}),
                          i % 2 ? white : red);
                b.Add(*k.cyl,
                      At(p + glm::vec3(0.3f * s, 2.45f * s, 0), {0.3f * s, 0.7f * s, 0.3f * s}, 0.0f, {0, 0, 70}), red);
                break;
            case 1:  // a lollipop
                b.Add(*k.cyl, At(p + glm::vec3(0, 0.9f * s, 0), {0.12f * s, 1.8f * s, 0.12f * s}), stick);
                b.Add(*k.cyl, At(p + glm::vec3(0, 2.2f * s, 0), {1.4f * s, 0.25f * s, 1.4f * s}, 0.0f, {90, 0, 0}),
                      sweet);
                // Slightly thicker and 0.02 nearer than the sweet disc, so the two faces do not
                // coincide and flicker: at s = 1 this face lies 0.155 in front of the centre, the
                // other 0.125.
                b.Add(*k.cyl, At(p + glm::vec3(0, 2.2f * s, -0.02f), {0.8f * s, 0.27f * s, 0.8f * s}, 0.0f, {90, 0, 0}),
                      white);
                break;
            default:  // gumdrops
                b.Add(*k.sphere, At(p + glm::vec3(0, 0.35f * s, 0), {1.1f * s, 0.9f * s, 1.1f * s}), sweet);
                b.Add(*k.sphere, At(p + glm::vec3(0.8f, 0.25f, 0.4f), {0.7f, 0.55f, 0.7f}),
                      sweets[size_t((n + 1) % 4)]);
        }
        ++n;
    }
    for (int i = 0; i < 36; ++i) {  // sprinkles beside the paths
        const float side = i % 2 ? 1.0f : -1.0f;
        const glm::vec3 p{side * (4.6f + 0.7f * u(rng)), 0.04f, -0.2f + 26.0f * u(rng)};
        b.Add(*k.box, At(p, {0.32f, 0.08f, 0.1f}, 360.0f * u(rng)), sweets[size_t(i % 4)]);
    }
}

void Docks(PropBatch& b, std::mt19937& rng) {
    const MaterialPtr water = SettingToon("Docks.Water", {0.22f, 0.55f, 0.82f, 1});
    const MaterialPtr foam = Glow("Docks.Foam", {0.85f, 0.95f, 1.0f, 1});
    const MaterialPtr plank = SettingToon("Docks.Plank", {0.62f, 0.44f, 0.28f, 1});
    const MaterialPtr crate = SettingToon("Docks.Crate", {0.78f, 0.58f, 0.32f, 1});
    const MaterialPtr barrel = SettingToon("Docks.Barrel", {0.55f, 0.30f, 0.20f, 1});
    const MaterialPtr hoop = SettingToon("Docks.Hoop", {0.30f, 0.30f, 0.34f, 1});
    const MaterialPtr rope = SettingToon("Docks.Rope", {0.92f, 0.85f, 0.62f, 1});
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const Kit& k = Parts();
    // Water on both sides of the quay, with a foam line along its edge.
    for (float side : {-1.0f, 1.0f}) {
        b.Add(*k.flat, At({side * 14.5f, -0.32f, 12.0f}, {14.0f, 0.1f, 60.0f}), water);
        b.Add(*k.flat, At({side * 7.55f, -0.24f, 12.0f}, {0.18f, 0.04f, 60.0f}), foam);
        for (int i = 0; i < 12; ++i)  // bollards along the edge
            b.Add(*k.cyl, At({side * 7.0f, 0.25f, -6.0f + 3.6f * float(i)}, {0.35f, 0.5f, 0.35f}), hoop);
        // Two draws per glint are taken here before SideSpots runs, so changing the number of
        // glints also moves the crates and barrels.
        for (int i = 0; i < 10; ++i)  // wave glints on the water
            b.Add(*k.flat, At({side * (9.0f + 6.0f * u(rng)), -0.25f, -4.0f + 38.0f * u(rng)}, {0.9f, 0.02f, 0.12f}),
                  foam);
    }
    int n = 0;
    for (glm::vec3 p : SideSpots(rng, 8)) {
        p.x = std::clamp(p.x, -6.6f, 6.6f);  // on the quay, not in the water
        if (std::abs(p.x) < 5.4f && p.z < 28.0f) p.x = p.x < 0 ? -5.6f : 5.6f;
        // Drawn ahead of the branch, so the sequence of draws is the same whether a spot gets
        // crates or barrels. The range is -20 to 20 degrees.
        const float yaw = 40.0f * (u(rng) - 0.5f);
        if (n % 2 == 0) {  // a stack of crates
            b.Add(*k.box, At(p + glm::vec3(0, 0.45f, 0), glm::vec3(0.9f), yaw), crate);
            if (n % 4 == 0) b.Add(*k.box, At(p + glm::vec3(0.1f, 1.3f, 0.05f), glm::vec3(0.75f), yaw + 20.0f), crate);
            // The band is 0.05 wider than the crate, so it sticks out 0.025 on each side and is
            // not hidden inside.
            b.Add(*k.box, At(p + glm::vec3(0, 0.45f, 0), {0.95f, 0.12f, 0.95f}, yaw), plank);
        } else {  // barrels
            for (int i = 0; i < 2; ++i) {
                const glm::vec3 q = p + glm::vec3(0.8f * float(i), 0, 0.3f * float(i));
                b.Add(*k.cyl, At(q + glm::vec3(0, 0.5f, 0), {0.7f, 1.0f, 0.7f}), barrel);
                b.Add(*k.cyl, At(q + glm::vec3(0, 0.75f, 0), {0.74f, 0.07f, 0.74f}), hoop);
                b.Add(*k.cyl, At(q + glm::vec3(0, 0.25f, 0), {0.74f, 0.07f, 0.74f}), hoop);
            }
            b.Add(*k.cyl, At(p + glm::vec3(-0.6f, 0.1f, 0.5f), {0.5f, 0.2f, 0.5f}), rope);
        }
        ++n;
    }
}

void Night(PropBatch& b, const SettingLook& look, std::mt19937& rng) {
    const MaterialPtr trunk = SettingToon("Night.Trunk", {0.30f, 0.22f, 0.20f, 1});
    const MaterialPtr needles = SettingToon("Night.Needles", {0.14f, 0.30f, 0.30f, 1});
    const MaterialPtr post = SettingToon("Night.Post", {0.22f, 0.22f, 0.28f, 1});
    const MaterialPtr bulb = Glow("Night.Bulb", {1.0f, 0.90f, 0.55f, 1});
    // No lamp adds a light here. The pool below it is an unlit disc whose colour goes 30% of the
    // way from the ground to the bulb's glow: a ground red of 0.2 becomes 0.7 * 0.2 + 0.3 * 1.0 =
    // 0.44.
    const MaterialPtr halo = Glow("Night.Halo", glm::mix(look.ground, Rgba{1.0f, 0.9f, 0.55f, 1}, 0.3f));
    const MaterialPtr firefly = Glow("Night.Firefly", {0.85f, 1.0f, 0.55f, 1});
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const Kit& k = Parts();
    int n = 0;
    for (glm::vec3 p : SideSpots(rng, 8)) Pine(b, p, 1.1f + 0.6f * u(rng), trunk, needles), ++n;
    // Lamps along both sides of the field, lighting the lanes' edges.
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p{side * 4.9f, 0.0f, 1.5f + 7.5f * float(i)};
            b.Add(*k.cyl, At(p + glm::vec3(0, 1.1f, 0), {0.14f, 2.2f, 0.14f}), post);
            b.Add(*k.cyl, At(p + glm::vec3(0, 2.25f, 0), {0.5f, 0.1f, 0.5f}), post);
            b.Add(*k.sphere, At(p + glm::vec3(0, 2.5f, 0), glm::vec3(0.42f)), bulb);
            b.Add(*k.cyl, At(p + glm::vec3(0, 0.01f, 0), {2.6f, 0.02f, 2.6f}), halo);
        }
    for (int i = 0; i < 30; ++i)
        b.Add(*k.sphere, At({(u(rng) - 0.5f) * 18.0f, 0.6f + 2.0f * u(rng), -2.0f + 34.0f * u(rng)}, glm::vec3(0.09f)),
              firefly);
}

// The sky picture: a vertical gradient (row 0 at the top), at night with
// stars and a moon.
std::shared_ptr<engine::Texture2D> SkyTexture(const SettingLook& look) {
    const int w = 512, h = 512;
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    // Painted straight into the texture's bytes: a float copy of the picture
    // would be a 3 MB peak at every level load.
    auto toByte = [](glm::vec3 c) { return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f, 255); };
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 gives row 0 exactly skyTop and the last row exactly skyHorizon.
        // Halfway down t is about 0.5^1.6 = 0.33, so two thirds of the top colour remain there.
        const float t = std::pow(float(y) / float(h - 1), 1.6f);  // the horizon colour stays near the bottom
        const glm::u8vec4 c = toByte(glm::mix(glm::vec3(look.skyTop), glm::vec3(look.skyHorizon), t));
        for (int x = 0; x < w; ++x) tex->SetPixel(x, y, c);
    }
    // Blends a filled circle over what is already painted, so the order of calls decides what lies
    // on top.
    auto disc = [&](glm::vec2 centre, float radius, glm::vec3 colour, float alpha) {
        for (int y = int(centre.y - radius - 2); y <= int(centre.y + radius + 2); ++y)
            for (int x = int(centre.x - radius - 2); x <= int(centre.x + radius + 2); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre);
                // Coverage falls from 1 to 0 over one pixel at the rim, which smooths it: for
                // radius 16, a pixel at distance 15.5 is full, at 16 half and at 16.5 untouched.
                const float k = std::clamp(radius - d + 0.5f, 0.0f, 1.0f) * alpha;
                const glm::vec3 p = glm::vec3(tex->GetPixel(x, y)) / 255.0f;
                tex->SetPixel(x, y, toByte(glm::mix(p, colour, k)));
            }
    };
    if (look.stars) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        for (int i = 0; i < 90; ++i) {
            // The power crowds the stars towards the top: half of them are expected above row 165,
            // since 0.5^1.4 * 512 * 0.85 is about 165.
            const glm::vec2 at{u(rng) * w, std::pow(u(rng), 1.4f) * h * 0.85f};
            disc(at, 0.6f + 0.8f * u(rng), {1.0f, 0.97f, 0.85f}, 0.6f + 0.4f * u(rng));
        }
        // The moon, right of the middle where the view's sky band shows it.
        const glm::vec2 moon{w * 0.66f, h * 0.19f};
        // The halo has to come before the disc, and the disc before its darker spots, or they
        // would be painted over. The factor 1.5 may push the colour above 1, which toByte clamps
        // after blending.
        disc(moon, 26.0f, glm::vec3(look.skyHorizon) * 1.5f, 0.35f);  // a faint halo
        disc(moon, 16.0f, {0.98f, 0.96f, 0.84f}, 1.0f);
        disc(moon + glm::vec2(-5, -3), 3.5f, {0.86f, 0.84f, 0.72f}, 1.0f);
        disc(moon + glm::vec2(5, 5), 2.5f, {0.86f, 0.84f, 0.72f}, 1.0f);
    } else {
        // A few soft clouds.
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        for (int i = 0; i < 7; ++i) {
            const glm::vec2 at{w * (0.2f + 0.6f * u(rng)), h * (0.08f + 0.2f * u(rng))};
            for (int j = 0; j < 4; ++j)
                disc(at + glm::vec2(float(j) * 9.0f - 13.0f, (j % 2) * -4.0f), 7.0f + 3.0f * float(j % 2),
                     {1.0f, 1.0f, 1.0f}, 0.8f);
        }
    }
    tex->Apply();
    return tex;
}

}  // namespace

// Each call makes a new material, so sharing rests on the caller keeping the pointer. The factor 1
// for alpha keeps the opacity while the lower colour drops to 82%: 0.62 becomes about 0.51.
MaterialPtr SettingToon(const std::string& name, const Rgba& color) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Toon(), name);
    m->SetColor("_StartColor", color * glm::vec4(0.82f, 0.82f, 0.82f, 1.0f));
    m->SetColor("_EndColor", color);
    return m;
}

void BuildSky(engine::Camera& camera, const SettingLook& look) {
    camera.backgroundColor = look.skyHorizon;
    // A backdrop far in front of the camera riding with it, a little taller
    // than the board's view and as wide as a square window's.
    const float distance = 0.8f * camera.farClipPlane;
    // Half the view angle plus 2 degrees gives a margin above and below. With a far plane at 100
    // and a field of view of 38, the distance is 80 and half the height 80 * tan(21) = 30.7, while
    // the view needs 27.5. A later, larger field of view would use up that margin.
    const float halfHeight = distance * std::tan(glm::radians(0.5f * camera.fieldOfView + 2.0f));
    auto* go = GameObject::Create("Sky", camera.transform());
    go->transform()->SetLocalPosition({0.0f, 0.0f, distance});
    // A turn of -90 degrees about x carries the direction +y to -z, back towards the camera.
    go->transform()->SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = Primitives::Quad({halfHeight * 2.0f, halfHeight * 2.0f});
    renderer->castShadows = false;
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"), "Sky");
    material->SetColor("_Color", {1, 1, 1, 1});
    material->SetTexture("_MainTex", SkyTexture(look));
    renderer->sharedMaterials = {material};
}

void BuildSettingDressing(Transform* root, const SettingLook& look) {
    const Kit& k = Parts();
    PropBatch ground("SettingGround");
    // The field, a thick slab whose far edge is a cliff under the sky: the
    // near half in the ground colour, the enemy half a shade apart, so the
    // far side reads as theirs.
    const float wallMid = 0.5f * (layout::kPlayerWallZ + layout::kEnemyWallZ);
    const float nearZ = -24.0f, farZ = kGroundFarEdgeZ, depth = 3.0f;
    // Centre and length come from the same two ends, so the near and far slabs meet at wallMid
    // without a gap. With wallMid at 12, this one is centred at -6 and 36 long, from -24 to 12.
    // The top of both lies at -0.2.
    ground.Add(*k.flat, At({0.0f, -0.2f - 0.5f * depth, 0.5f * (nearZ + wallMid)}, {60.0f, depth, wallMid - nearZ}),
               SettingToon("Ground.Near", look.ground));
    ground.Add(*k.flat, At({0.0f, -0.2f - 0.5f * depth, 0.5f * (wallMid + farZ)}, {60.0f, depth, farZ - wallMid}),
               SettingToon("Ground.Far", look.groundFar));
    ground.Add(*k.flat, At({0.0f, -0.2f - depth - 1.5f, farZ - 0.6f}, {60.0f, 3.0f, 1.0f}),
               SettingToon("Ground.Cliff", look.groundFar * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f)));
    // Each lane's trodden path, with a darker border on both edges.
    const MaterialPtr path = SettingToon("Ground.Path", look.path);
    const MaterialPtr edge = SettingToon("Ground.PathEdge", look.pathEdge);
    const float length = layout::kEnemyWallZ - layout::kPlayerWallZ;
    for (float laneX : layout::kLaneX) {
        // Surfaces are stacked in thin steps so that they do not flicker: ground at -0.2, path at
        // -0.185, border at -0.1775.
        ground.Add(*k.flat, At({laneX, -0.195f, wallMid}, {layout::kLaneWidth - 0.35f, 0.02f, length}), path);
        // Each strip straddles the path's rim: in a lane 3 wide the path ends 1.325 from the
        // middle and the strip covers 1.22 to 1.38.
        for (float side : {-1.0f, 1.0f})
            ground.Add(
                *k.flat,
                At({laneX + side * (0.5f * layout::kLaneWidth - 0.2f), -0.19f, wallMid}, {0.16f, 0.025f, length}),
                edge);
    }
    ground.Build(root);

    PropBatch props("SettingProps");
    // The seed depends on the kind of props alone, so settings with the same kind get the same
    // layout, and reordering PropKind reshuffles the layouts. A value of 2 gives 2 * 7919 + 11 =
    // 15849.
    std::mt19937 rng(static_cast<uint32_t>(look.props) * 7919u + 11u);
    switch (look.props) {
        case palette::PropKind::Meadow: Meadow(props, look, rng); break;
        case palette::PropKind::Candy: Candy(props, rng); break;
        case palette::PropKind::Docks: Docks(props, rng); break;
        case palette::PropKind::Night: Night(props, look, rng); break;
    }
    props.Build(root);
}

}  // namespace gumbrawl
