#include "game/round/IOScreen.h"

#include <cmath>
#include <iterator>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Font.h"
#include "game/core/SaveController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/ui/UIHideable.h"

namespace gumbrawl {

std::vector<std::string> IOScreen::FilterNames() const {
    std::vector<std::string> names;
    if (!namesFile) return names;
    const std::string& text = *namesFile;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        if (engine::DecodeUtf8(line).size() > kMaxNameLength) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;  // a trailing line feed must not name a blank opponent
        names.push_back(std::move(line));
    }
    return names;
}

void IOScreen::InitNames() {
    if (isNamesInit) return;
    availavleNames = FilterNames();
    isNamesInit = true;
    if (availavleNames.empty())
        engine::LogWarning("IOScreen: {}",
                           namesFile ? "the names list has no name of at most 8 characters" : "no names list is set");
}

std::string IOScreen::GetImitatedName() {
    InitNames();
    if (availavleNames.empty()) return {};
    return availavleNames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(availavleNames.size())))];
}

void IOScreen::ShowIcon(engine::Image* image, EnumPlayerIcons icon) const {
    if (!image) return;
    const engine::Sprite* sprite = icons ? (*icons)[icon] : nullptr;
    image->sprite = sprite ? *sprite : engine::Sprite{};
}

engine::Task<> IOScreen::Show() {
    engine::Ref<IOScreen> self(this);
    // Without a save (a bare test world) the player shows as a new game would.
    static const SaveGame newGame;
    SaveController* saves = SaveController::Instance();
    const SaveGame& save = saves ? saves->Save() : newGame;
    if (engine::Text* t = playerName.Get()) t->SetText(save.profileName);
    ShowIcon(playerIcon.Get(), save.profileIcon);

    if (engine::Text* t = enemyName.Get()) t->SetText(GetImitatedName());
    if (icons && !icons->Icons().empty()) {
        auto it = icons->Icons().begin();
        std::advance(it, engine::Random::Range(0, static_cast<int>(icons->Icons().size())));
        ShowIcon(enemyIcon.Get(), it->first);
    }

    if (GameWithBoardUI* hud = GameWithBoardUI::Instance()) hud->Show(false, true);
    engine::Ref<UIHideable> panel = myHidable;
    // The fade is made from the graphics the panel shows when it is first set
    // up, so that happens while it stands active; then it starts fully hidden.
    // Every awaited task and wait is a named local (GCC 12 destroys
    // temporaries of a co_await expression twice).
    if (panel && !panel->IsInit()) panel->gameObject()->SetActive(true);
    if (panel) {
        engine::Task<> hide = panel->Show(false, true);
        co_await hide;
    }
    if (panel) {
        engine::Task<> fadeIn = panel->Show(true, false);
        co_await fadeIn;
    }
    if (!self) co_return;
    engine::WaitForSecondsRealtime shown(std::floor(static_cast<double>(delayShown) * 1000.0) / 1000.0);
    co_await shown;
    if (!self) co_return;
    if (panel) {
        engine::Task<> fadeOut = panel->Show(false, false);
        co_await fadeOut;
    }
    if (!self) co_return;
    if (GameWithBoardUI* hud = GameWithBoardUI::Instance()) hud->Show(true, false);
}

}  // namespace gumbrawl
