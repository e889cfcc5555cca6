/*
 * Draws the inspector's three ImGui windows in immediate mode: each frame rebuilds the widgets
 * from the live World, and an edit goes straight back through a setter. Inspector::Draw calls the
 * Panels methods between ImGui's NewFrame and Render. DrawHierarchy walks the loaded scenes and
 * returns the clicked object; the caller stores it as the selection before DrawComponents runs, so
 * a click shows its components in the same frame. Between frames Panels keeps the search text and
 * the last revealed object, while the free helper functions keep nothing. Pushes and pops, begins
 * and ends must stay paired on each path out.
 */
#include "engine/inspector/InspectorPanels.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflection/Reflection.h"
#include "engine/render/RenderService.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui_render/UiRenderer.h"

namespace engine {

namespace {

const ImVec4 kInactiveText(0.55f, 0.55f, 0.6f, 1.0f);

// One colour per step of the frame order (the graph and its legend).
constexpr ImU32 kStageColours[kFrameStageCount] = {
    IM_COL32(120, 170, 255, 255), IM_COL32(90, 200, 200, 255), IM_COL32(160, 160, 160, 255),
    IM_COL32(110, 220, 110, 255), IM_COL32(230, 200, 80, 255), IM_COL32(240, 140, 70, 255),
    IM_COL32(200, 110, 220, 255), IM_COL32(240, 80, 90, 255),  IM_COL32(150, 120, 90, 255)};

// Compares byte by byte, lowering both sides, so "cam" finds "MainCamera". TreeWalk calls it only
// with a non-empty needle.
bool ContainsIgnoringCase(const std::string& text, const char* needle) {
    const std::string n = needle;
    auto it = std::search(text.begin(), text.end(), n.begin(), n.end(), [](char a, char b) {
        // The casts matter: std::tolower is undefined for negative values, which a signed char
        // gives for bytes of non-ASCII names.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

// Climbs from the object's parent, so an object is not its own ancestor; a null object has none.
// The tree relies on this to open the nodes above the selection but not the selection itself.
bool IsAncestorOf(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* g = object ? object->parentObject() : nullptr; g; g = g->parentObject())
        if (g == ancestor) return true;
    return false;
}

// Builds the path from the leaf upwards by prepending each parent, giving "Canvas/Panel/Button".
// It tells apart search results that share a name.
std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const GameObject* g = go->parentObject(); g; g = g->parentObject()) path = g->name() + "/" + path;
    return path;
}

// Takes position and size as fractions of the display: x 0.46 on a 1000-point-wide screen is 460.
// Must come before the window's Begin. FirstUseEver applies the values once, so a window the user
// has moved stays put; as the inspector turns off ImGui's ini file, each run starts from this
// layout.
void PlaceWindow(float x, float y, float w, float h) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(screen.x * x, screen.y * y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(screen.x * w, screen.y * h), ImGuiCond_FirstUseEver);
}

// Hierarchy walk state for one frame.
struct TreeWalk {
    GameObject* selected;
    bool reveal;         // open the path down to a newly selected object
    const char* search;  // non-empty: a flat list of matching objects
    GameObject* picked = nullptr;

    // Draws one object and recurses into its children. It only records a click in picked and
    // leaves the selection alone, so the rest of the walk still highlights the old one.
    void Node(GameObject* go) {
        const bool inactive = !go->activeInHierarchy();
        // A search visits the whole subtree, whether or not its nodes are open in the tree, and
        // goes on below an object that does not match, since a child may.
        if (*search) {
            if (ContainsIgnoringCase(go->name(), search)) {
                if (inactive) ImGui::PushStyleColor(ImGuiCol_Text, kInactiveText);
                // The pointer is the ID because siblings may share a name and so a path; equal
                // labels would otherwise collide.
                ImGui::PushID(go);
                if (ImGui::Selectable(PathOf(go).c_str(), go == selected)) picked = go;
                ImGui::PopID();
                if (inactive) ImGui::PopStyleColor();
            }
            for (const auto& child : go->children()) Node(child.get());
            return;
        }
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
        if (go->children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
        if (go == selected) flags |= ImGuiTreeNodeFlags_Selected;
        // Only on the revealing frame: forcing nodes open on every frame would stop the user from
        // folding them.
        if (reveal && IsAncestorOf(go, selected)) ImGui::SetNextItemOpen(true);
        if (inactive) ImGui::PushStyleColor(ImGuiCol_Text, kInactiveText);
        const bool open = ImGui::TreeNodeEx(go, flags, "%s", go->name().c_str());
        if (inactive) ImGui::PopStyleColor();
        // These queries are about the last item drawn, so they must come before the children. A
        // click on the arrow folds or unfolds the node without selecting it.
        if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) picked = go;
        if (reveal && go == selected) ImGui::SetScrollHereY();
        // ImGui wants TreePop only for a node that reported open; a closed one also spares the
        // walk its subtree.
        if (!open) return;
        for (const auto& child : go->children()) Node(child.get());
        ImGui::TreePop();
    }
};

// Edits a local copy read afresh each frame and calls Set only when the widget reports a change,
// so an untouched field is never written. Text is shown read-only and returns before the disabled
// block begins.
void FieldWidget(const Field& f) {
    const char* label = f.name.c_str();
    const FieldValue value = f.Get();
    if (f.kind == FieldKind::Text) {
        ImGui::LabelText(label, "%s", std::get<std::string>(value).c_str());
        return;
    }
    ImGui::BeginDisabled(!f.editable());
    switch (f.kind) {
        case FieldKind::Float: {
            float v = std::get<float>(value);
            // A slider needs a real range; with min equal to or above max the field is taken as
            // unbounded and gets a drag box.
            const bool changed =
                f.min < f.max ? ImGui::SliderFloat(label, &v, f.min, f.max) : ImGui::DragFloat(label, &v, 0.05f);
            if (changed) f.Set(v);
            break;
        }
        case FieldKind::Int: {
            int v = std::get<int>(value);
            if (ImGui::DragInt(label, &v, 0.2f)) f.Set(v);
            break;
        }
        case FieldKind::Bool: {
            bool v = std::get<bool>(value);
            if (ImGui::Checkbox(label, &v)) f.Set(v);
            break;
        }
        case FieldKind::Color: {
            glm::vec4 v = std::get<glm::vec4>(value);
            // ImGui writes through the pointer as four consecutive floats, r to a; Vector3 below
            // does the same with three.
            if (ImGui::ColorEdit4(label, &v.r)) f.Set(v);
            break;
        }
        case FieldKind::Vector3: {
            glm::vec3 v = std::get<glm::vec3>(value);
            if (ImGui::DragFloat3(label, &v.x, 0.05f)) f.Set(v);
            break;
        }
        case FieldKind::Enum: {
            int v = std::get<int>(value);
            // The stored number may lie outside the names: with three names, 5 shows "?" and is
            // kept until the user picks an entry.
            const char* shown = v >= 0 && v < int(f.enumNames.size()) ? f.enumNames[size_t(v)].c_str() : "?";
            if (ImGui::BeginCombo(label, shown)) {
                for (int i = 0; i < int(f.enumNames.size()); ++i)
                    if (ImGui::Selectable(f.enumNames[size_t(i)].c_str(), i == v)) f.Set(i);
                ImGui::EndCombo();
            }
            break;
        }
        case FieldKind::Text: break;
    }
    ImGui::EndDisabled();
}

// Names of objects with something running, most first.
void OwnerList(const char* label, const std::map<std::string, int>& owners) {
    // The empty check comes first, so a list without owners leaves no tree node at all.
    if (owners.empty() || !ImGui::TreeNode(label)) return;
    std::vector<std::pair<std::string, int>> sorted(owners.begin(), owners.end());
    // The map hands over names in alphabetical order and the stable sort keeps it among equal
    // counts: A 1, B 3, C 1 becomes B, A, C.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [name, count] : sorted) ImGui::Text("%4d  %s", count, name.c_str());
    ImGui::TreePop();
}

// Draws one column per stored frame, its stages stacked from the bottom in milliseconds, straight
// into the window's draw list.
void FrameGraph(const FrameProfiler& profiler) {
    const int frames = profiler.frameCount();
    // The scale follows the usual frames, not one long stall (a scene load):
    // the 95th percentile, never below two 60 fps frames; taller bars are cut.
    std::vector<float> totals;
    for (int i = 0; i < frames; ++i) totals.push_back(profiler.TotalMs(i));
    float peak = 2000.0f / 60.0f;
    if (!totals.empty()) {
        // The index stays inside the list for any non-empty size: 100 frames give 95, a single
        // frame gives 0. nth_element reorders totals, which is fine because only this value is
        // read afterwards. A percentile of 40 ms makes the peak 48 ms; one of 20 ms leaves it at
        // 33.3.
        const auto p95 = totals.begin() + long(totals.size() * 95 / 100);
        std::nth_element(totals.begin(), p95, totals.end());
        peak = std::max(peak, *p95 * 1.2f);
    }
    const ImVec2 size(ImGui::GetContentRegionAvail().x, ImGui::GetTextLineHeight() * 5.0f);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(origin, ImVec2(origin.x + size.x, origin.y + size.y), IM_COL32(20, 20, 28, 255));
    const float column = size.x / float(FrameProfiler::kFrames);
    const float scale = size.y / peak;
    const int first = FrameProfiler::kFrames - frames;  // the newest frame sits at the right edge
    for (int i = 0; i < frames; ++i) {
        const float x = origin.x + float(first + i) * column;
        float y = origin.y + size.y;
        const FrameProfiler::Stages& stages = profiler.Frame(i);
        // Screen y grows downwards, so y starts at the bottom edge and falls with each stage. A
        // stage is cut to the room left, and the loop ends once the bar reaches the top.
        for (int s = 0; s < kFrameStageCount && y > origin.y; ++s) {
            const float h = std::min(stages[size_t(s)] * scale, y - origin.y);
            if (h <= 0.0f) continue;
            // At least one pixel wide, so bars stay visible when the columns are narrower than
            // that.
            draw->AddRectFilled(ImVec2(x, y - h), ImVec2(x + std::max(column, 1.0f), y), kStageColours[s]);
            y -= h;
        }
    }
    // At the lowest peak, 33.3 ms, the line sits at half height; at a peak of 48 ms it drops to
    // about a third.
    const float budget = origin.y + size.y - (1000.0f / 60.0f) * scale;
    draw->AddLine(ImVec2(origin.x, budget), ImVec2(origin.x + size.x, budget), IM_COL32(255, 255, 255, 120));
    // Draw list shapes do not move the layout cursor; this reserves their area so the caption
    // lands below the graph.
    ImGui::Dummy(size);
    ImGui::TextDisabled("last %d frames up to %.0f ms; the line is 16.7 ms (60 fps)", frames, peak);
}

void StageTable(const FrameProfiler& profiler) {
    // Two steps per row: colour and name, the last frame's and the mean milliseconds.
    const int frames = profiler.frameCount();
    // EndTable may be called only when BeginTable returned true, hence the plain return.
    if (!ImGui::BeginTable("stages", 6, ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_RowBg)) return;
    for (int half = 0; half < 2; ++half) {
        ImGui::TableSetupColumn("step", ImGuiTableColumnFlags_WidthStretch, 2.0f);
        ImGui::TableSetupColumn("last", ImGuiTableColumnFlags_WidthStretch, 1.0f);
        ImGui::TableSetupColumn("mean", ImGuiTableColumnFlags_WidthStretch, 1.0f);
    }
    ImGui::TableHeadersRow();
    for (int s = 0; s < kFrameStageCount; ++s) {
        float mean = 0.0f;
        for (int i = 0; i < frames; ++i) mean += profiler.Frame(i)[size_t(s)];
        if (frames) mean /= float(frames);
        // Each stage fills three cells and TableNextColumn wraps after the sixth: stages 0 and 1
        // share the first row, stage 2 starts the second.
        ImGui::TableNextColumn();
        // The stage number keeps the colour buttons apart, as they all carry the label "##c".
        ImGui::PushID(s);
        ImGui::ColorButton("##c", ImGui::ColorConvertU32ToFloat4(kStageColours[s]), ImGuiColorEditFlags_NoTooltip,
                           ImVec2(ImGui::GetTextLineHeight(), ImGui::GetTextLineHeight()));
        ImGui::PopID();
        ImGui::SameLine();
        ImGui::TextUnformatted(ToString(FrameStage(s)));
        ImGui::TableNextColumn();
        // Without stored frames there is no index frames - 1 to read, so zero is shown.
        ImGui::Text("%.2f", frames ? profiler.Frame(frames - 1)[size_t(s)] : 0.0f);
        ImGui::TableNextColumn();
        ImGui::Text("%.2f", mean);
    }
    ImGui::EndTable();
}

}  // namespace

// Returns the object clicked in this frame, or null when the selection should stay as it is.
GameObject* Inspector::Panels::DrawHierarchy(World& world, GameObject* selected) {
    PlaceWindow(0.01f, 0.01f, 0.44f, 0.36f);
    // Reveals only when the selection differs from the one handled last frame. The walk points at
    // the search buffer itself, so text typed below filters the list in the same frame.
    TreeWalk walk{selected, selected && selected != revealed.Get(), search};
    if (ImGui::Begin("Hierarchy")) {
        ImGui::SetNextItemWidth(-1.0f);
        ImGui::InputTextWithHint("##search", "search by name", search, sizeof search);
        for (const auto& scene : world.scenes()) {
            if (!scene->isLoaded()) continue;
            const bool active = scene.get() == world.activeScene();
            if (walk.reveal && selected->scene() == scene.get()) ImGui::SetNextItemOpen(true);
            if (ImGui::TreeNodeEx(scene.get(), ImGuiTreeNodeFlags_DefaultOpen, "%s%s", scene->name().c_str(),
                                  active ? "  (active)" : "")) {
                for (const auto& root : scene->roots()) walk.Node(root.get());
                ImGui::TreePop();
            }
        }
    }
    // Unlike TreePop, End is due even when Begin returned false for a collapsed window.
    ImGui::End();
    // A clicked object counts as revealed already, so the tree does not scroll under the pointer;
    // a selection made through Inspector::Select is revealed on the next draw.
    revealed = Ref<GameObject>(walk.picked ? walk.picked : selected);
    return walk.picked;
}

void Inspector::Panels::DrawComponents(World& world, GameObject* selected) {
    PlaceWindow(0.46f, 0.01f, 0.53f, 0.36f);
    if (!ImGui::Begin("Inspector")) {
        ImGui::End();
        return;
    }
    if (!selected) {
        ImGui::TextDisabled("Select an object in the hierarchy.");
        ImGui::End();
        return;
    }
    bool active = selected->activeSelf();
    if (ImGui::Checkbox("##active", &active)) selected->SetActive(active);
    ImGui::SameLine();
    ImGui::TextUnformatted(selected->name().c_str());
    // Tweens on the object or its components; routines waiting whose owner is one of its behaviours.
    auto isOwn = [selected](const Object* o) {
        const auto* c = dynamic_cast<const Component*>(o);
        return o == selected || (c && c->gameObject() == selected);
    };
    // Both counts add a bool per entry. A null target or owner adds nothing, since selected is not
    // null here and the cast of null gives null.
    int tweens = 0, routines = 0;
    if (TweenManager* tm = TweenManager::Find())
        tm->ForEachActiveTarget([&](const Object* target) { tweens += isOwn(target); });
    world.scheduler().ForEachWait(
        [&](const WaitNode& node) { routines += node.root && isOwn(node.root->owner.Get()); });
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextWrapped("layer %d, %s, %d tween%s, %d routine%s waiting", selected->layer(),
                       selected->activeInHierarchy() ? "active" : "inactive in hierarchy", tweens,
                       tweens == 1 ? "" : "s", routines, routines == 1 ? "" : "s");
    ImGui::PopStyleColor();
    // Values take what the labels leave.
    ImGui::PushItemWidth(-ImGui::GetFontSize() * 7.5f);
    for (const auto& component : selected->components()) {
        Component* c = component.get();
        // Components may share a type and field names; the pointer keeps their headers and widgets
        // apart.
        ImGui::PushID(c);
        if (ImGui::CollapsingHeader(TypeNameOf(*c).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                bool enabled = b->enabled();
                if (ImGui::Checkbox("enabled", &enabled)) b->SetEnabled(enabled);
            }
            // Runs only under an open header, so folding a component also saves describing it each
            // frame.
            const auto sections = Reflection::Describe(*c);
            if (sections.empty()) ImGui::TextDisabled("no described fields");
            for (const DescribedComponent& section : sections) {
                if (sections.size() > 1) ImGui::TextDisabled("%s", section.typeName.c_str());
                for (const Field& f : section.fields.fields()) FieldWidget(f);
            }
        }
        ImGui::PopID();
    }
    ImGui::PopItemWidth();
    ImGui::End();
}

void Inspector::Panels::DrawTime(World& world, const FrameProfiler& profiler) {
    PlaceWindow(0.01f, 0.61f, 0.98f, 0.38f);
    if (!ImGui::Begin("Time and frame")) {
        ImGui::End();
        return;
    }
    bool held = world.held();
    // The checkbox updates the local copy too, so the Step button below is enabled in the same
    // frame the world is held.
    if (ImGui::Checkbox("Pause", &held)) world.SetHeld(held);
    ImGui::SameLine();
    ImGui::BeginDisabled(!held);
    // StepHeld adds to a counter, so further clicks queue more frames instead of replacing the
    // request.
    if (ImGui::Button("Step")) world.StepHeld(1);
    ImGui::EndDisabled();
    ImGui::SameLine();
    float scale = world.debugTimeScale();
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.5f);
    if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f, "%.2fx")) world.SetDebugTimeScale(scale);
    ImGui::Text("frame %lld   game time %.2f s   game scale %.2f", static_cast<long long>(world.frameCount()),
                world.time(), world.timeScale());

    FrameGraph(profiler);
    StageTable(profiler);

    // FindService returns null for a service nobody has used yet; Service would create one merely
    // by looking at its numbers.
    if (const RenderService* render = world.FindService<RenderService>()) {
        const RenderStats& s = render->lastStats();
        ImGui::Text("3-D: %d draw calls, %zu triangles, %d cameras", s.batches, s.triangles, s.cameras);
    }
    if (const UiRenderer* ui = world.FindService<UiRenderer>()) ImGui::Text("UI: %zu draw calls", ui->lastDrawCalls());

    std::map<std::string, int> tweenOwners, waitOwners;
    size_t tweens = 0;
    if (TweenManager* tm = TweenManager::Find()) {
        tweens = tm->activeCount();
        // Counts are grouped by name, so different objects with the same name share one row.
        tm->ForEachActiveTarget([&](const Object* target) { ++tweenOwners[target ? target->name() : "(no target)"]; });
    }
    world.scheduler().ForEachWait([&](const WaitNode& node) {
        // A wait without a root, or whose owner resolves to null, is counted under "(task)".
        const Object* owner = node.root ? node.root->owner.Get() : nullptr;
        ++waitOwners[owner ? owner->name() : "(task)"];
    });
    ImGui::Text("%zu tweens running, %zu routines and tasks waiting", tweens, world.scheduler().waitingCount());
    OwnerList("tween owners", tweenOwners);
    OwnerList("waiting routine owners", waitOwners);
    ImGui::End();
}

}  // namespace engine
