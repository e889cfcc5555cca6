/*
 * Assembles lane units from templates and plays the splashes they leave. Spawning picks a template
 * by behaviour type, hangs the class model on it, and only then initialises the behaviour and
 * hands over the data. A splash takes its colour from the unit's current skin and is cleaned up by
 * a routine on the generator.
 */
#include "game/round/lanes/LaneUnitGenerator.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/lanes/FightStance.h"
#include "game/round/lanes/UnitBattler.h"
#include "game/round/lanes/UnitBehaviourBase.h"

namespace gumbrawl {

UnitBattler* LaneUnitGenerator::SpawnLaneUnit(UnitGenerator& generator, std::shared_ptr<const UnitData> unitData,
                                              glm::vec3 toPos) {
    if (!unitData) return nullptr;
    const UnitMetadata& meta = *generator.DB().at(unitData->GetUnitClass());
    UnitLaneBehaviourType type = meta.BehaviourType();
    // A class with no behaviour type of its own fights as melee.
    if (type == UnitLaneBehaviourType::Undefined) type = UnitLaneBehaviourType::Melee;
    const engine::TemplateRef& billet = generator._laneUnitBillets.at(type);
    engine::Transform* parent = generator.rootForLaneUnits ? generator.rootForLaneUnits->transform() : nullptr;
    engine::GameObject* unit = engine::Instantiate(billet, parent);
    if (!unit) return nullptr;

    // The model goes on the template's stance when it has one (the drawn unit).
    engine::Transform* modelParent = unit->transform();
    if (auto* stance = unit->GetComponent<FightStance>(); stance && stance->stance) modelParent = stance->stance.Get();
    // A missing model is only logged: the unit still spawns, without a body.
    if (engine::TemplateRef model = engine::AssetDatabase::Get().FindTemplate(meta.Model()))
        engine::Instantiate(model, modelParent);
    else engine::LogWarning("Lane unit '{}': no model template '{}'", unitData->UnitName(), meta.Model());

    UnitBattler* battler = unit->GetComponent<UnitBattler>();
    // The behaviour wired on the battler wins over a lookup on the root. Init runs after the model
    // is attached, so it can find the model's components.
    UnitBehaviourBase* behaviour =
        battler && battler->behaviour ? battler->behaviour.Get() : unit->GetComponent<UnitBehaviourBase>();
    if (behaviour) behaviour->Init();
    if (!battler) return nullptr;
    // Moves the data out, so unitData must not be read below this point.
    battler->SetData(std::move(unitData), true);
    battler->transform()->SetPosition(toPos);
    // The agent is moved along with the transform so that both agree on where the unit stands.
    if (auto* agent = unit->GetComponent<engine::NavMeshAgent>()) agent->Warp(toPos);
    return battler;
}

void LaneUnitGenerator::RequestDeathSplash(UnitGenerator& generator, UnitBattler* unitBattler) {
    const auto& deathSplashes = generator.deathSplashes;
    if (deathSplashes.empty() || !unitBattler) return;
    // The pick relies on the integer Range leaving out its upper bound: three templates give 0, 1
    // or 2.
    const engine::TemplateRef& splashTemplate =
        deathSplashes[size_t(engine::Random::Range(0, int(deathSplashes.size())))];
    const glm::vec3 at = unitBattler->transform()->position() + glm::vec3(0.0f, 0.1f, 0.0f);
    engine::GameObject* splash = engine::Instantiate(splashTemplate, at, glm::quat(1, 0, 0, 0), nullptr);
    if (!splash) return;
    auto* effect = splash->GetComponent<engine::ParticleSystem>();
    if (!effect) effect = splash->GetComponentInChildren<engine::ParticleSystem>(true);
    float lifetime = 0.0f;
    if (effect) {
        const float rotation = engine::Random::Range(-glm::pi<float>(), glm::pi<float>());
        // Both ends of the range get the same angle, so the particles of one splash share a single
        // rotation. Rotation and colour are set before Play so that they apply from the first
        // particle.
        effect->startRotation = {glm::degrees(rotation), glm::degrees(rotation)};
        if (engine::MaterialPtr skin = unitBattler->SkinMaterial()) {
            const engine::Color a = skin->GetColor("_StartColor");
            const engine::Color b = skin->GetColor("_EndColor");
            // One random blend between the skin's two colours; a unit without a skin material
            // leaves the template's colour as it is.
            effect->startColor = glm::mix(a, b, engine::Random::Range(0.0f, 1.0f));
        }
        effect->Play();
        lifetime = effect->startLifetime.max;
    }
    // Runs on the generator, not the unit, so the clean-up does not depend on a dying unit. The
    // lifetime passed is 0 when the splash has no particle system.
    generator.StartRoutine(generator.DespawnSplash(engine::Ref<engine::GameObject>(splash), lifetime));
}

}  // namespace gumbrawl
