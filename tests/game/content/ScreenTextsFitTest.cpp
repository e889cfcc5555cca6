// Every screen in every language, and the pseudo-language, at the phone
// sizes: no text may overflow its box, and none may be cut with "…" where
// the English is not (texts shrink to their floor size first). Nothing the
// screens show may be missing from the string tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/ui/Text.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/Texts.h"
#include "game/flow/LevelManager.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/PlayerProfileCustomisation.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/IOScreen.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/UIHideable.h"
#include "tests/game/support/ChestMenuWorld.h"

using namespace engine;
using namespace gumbrawl;

namespace {

struct TextSeen {
    std::string shown;
    TextFit fit;
    bool ellipsis = false;
    std::string parent;  // its parent's path: siblings share a row or a card
    UiRect box, ink;     // screen pixels: its rectangle, and where its glyphs stand in it
};

// Where a text's glyphs stand: its widest line at the size it is drawn at,
// placed in its box as its alignment places it.
UiRect InkOf(const Text& t, const TextFit& fit) {
    const UiRect box = t.rectTransform()->screenRect();
    const Font* font = t.font();
    if (!font || t.rectTransform()->rect().width() <= 0.0f) return box;
    const float scale = box.width() / t.rectTransform()->rect().width();
    float widest = 0.0f;
    for (const auto& line : font->Layout(t.text, fit.fontSize, t.wrap ? t.rectTransform()->rect().width() : 0.0f))
        widest = std::max(widest, line.width);
    const float w = std::min(widest * scale, box.width());
    const int column = static_cast<int>(t.alignment) % 3;
    const float left = column == 0 ? box.min.x : column == 1 ? box.center().x - w * 0.5f : box.max.x - w;
    return {{left, box.min.y}, {left + w, box.max.y}};
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}

// Pairs of sibling texts whose glyphs run into each other (copies of one
// text drawn as its outline, or the logo's layered letters, are one text).
std::set<std::pair<std::string, std::string>> Collisions(const std::map<std::string, TextSeen>& seen) {
    std::set<std::pair<std::string, std::string>> out;
    for (auto a = seen.begin(); a != seen.end(); ++a)
        for (auto b = std::next(a); b != seen.end(); ++b) {
            const TextSeen &x = a->second, &y = b->second;
            if (x.parent != y.parent || (x.shown == y.shown && x.box.min == y.box.min)) continue;
            if (Overlap(x.ink, y.ink)) out.insert({a->first, b->first});
        }
    return out;
}
// Screen, then the text's object path, to what it showed and how it sat.
using ScreenTexts = std::map<std::string, std::map<std::string, TextSeen>>;

std::string PathOf(const Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = "/" + t->gameObject()->name() + "#" + std::to_string(t->GetSiblingIndex()) + path;
    return path;
}

// Chooses the language before the boot scene is built, as the game does.
struct InLanguage {
    explicit InLanguage(Language language) {
        texts::Reset();
        RegisterGame();
        texts::Use(language);
    }
    ~InLanguage() { texts::Reset(); }
};

// The real game, opened screen by screen.
struct EveryScreen : InLanguage, chest_test::ChestMenuWorld {
    EveryScreen(Language language, glm::ivec2 size) : InLanguage(language) { tw.world().SetScreenSize(size.x, size.y); }

    // Every text drawn under `root` now.
    void Record(const std::string& screen, const GameObject* root) {
        tw.Step(2);
        auto& seen = texts[screen];
        for (Text* t : root->GetComponentsInChildren<Text>(false)) {
            if (!t->enabled() || !t->gameObject()->activeInHierarchy() || t->text.empty()) continue;
            const TextFit fit = t->Fit();
            seen[PathOf(t->transform())] = {
                t->text,       fit, t->ellipsis, PathOf(t->transform()->parent()), t->rectTransform()->screenRect(),
                InkOf(*t, fit)};
        }
    }
    void Record(const std::string& screen, const Component* root) { Record(screen, root->gameObject()); }

    ScreenTexts OpenAll() {
        // Every class owned, so the collection and details show them all.
        for (const auto& [unitClass, unit] : BlorbCollectionController::Database().UnitData())
            MetaResourcesController::CardProgress()[unitClass] = {true, 3, 0, true};
        // The menu with an unlocked chest (FREE), a locked one (15 MIN) and the toast.
        save().AddChest(Chest(900.0f));
        save().AddChest(Chest(900.0f));
        save().chestSlotOpening = 0;
        save().timeChestStarted = 1;  // long ago
        Rebuild();
        MainMenuScreen* menu = MainMenuScreen::Instance();
        menu->ClickShop();
        Record("menu", ui()->mainMenuUIGO.Get());

        chests()->openScreen->OpenChest(Chest());
        chests()->openScreen->Click();  // skips the slide: the rewards show
        Record("chest opening", chests()->openScreen.Get());
        chests()->openScreen->Click();

        menu->ClickCollection();
        Record("collection", menu->collectionScreen.Get());
        for (const auto& [unitClass, unit] : BlorbCollectionController::Database().UnitData()) {
            menu->ShowDetails(unitClass, 2);
            Record("details of " + unit->nameReadable, menu->detailsScreen.Get());
        }
        menu->HideCollectionDetails();

        ui()->ShowSettingsScreen(true, false);
        Record("settings", ui()->settingsScreenMenu.Get());
        ui()->ShowSettingsScreen(false, false);
        menu->profileCustomisation->gameObject()->SetActive(true);
        menu->profileCustomisation->ClickFace();
        Record("profile", menu->profileCustomisation.Get());
        menu->profileCustomisation->gameObject()->SetActive(false);

        if (SaveNotice* notice = FindFirstObjectOfType<SaveNotice>())
            for (const char* message :
                 {"Progress is not saved: the data folder cannot be used",
                  "Progress is not saved: the game is open twice", "Progress could not be saved: trying again",
                  "The save was damaged: restored from its backup", "The save was damaged and is kept aside: new game",
                  "The save had errors and was repaired"}) {
                notice->text->SetText(Tr(message));
                notice->panel->SetActive(true);
                Record(std::string("notice: ") + message, notice->panel.Get());
            }

        // A round as Play starts it: the opponent search, then the HUD with its first hint.
        auto* round = GameWithBoardController::Instance();
        bool loaded = false;
        round->OnLevelLoaded.Add([&] { loaded = true; });
        LevelManager::Instance()->ConinueFromSaved();
        IOScreen* search = nullptr;
        tw.StepUntil(
            [&] {
                search = FindFirstObjectOfType<IOScreen>();
                return search && search->myHidable && search->myHidable->gameObject()->activeInHierarchy();
            },
            600);
        if (search) Record("opponent search", search);
        tw.StepUntil([&] { return loaded; }, 2000);
        EXPECT_TRUE(loaded) << "the level loads";
        tw.Step(120);
        Record("hud", ui()->boardUIGO.Get());
        ui()->ShowSettingsScreen(true, false);
        Record("settings in a round", ui()->settingsScreenBoard.Get());
        hud()->ShowVictory(true);
        Record("victory", hud()->victoryScreen.Get());
        hud()->ShowVictory(false);
        for (auto& chest : save().chests) chest = Chest();
        hud()->ShowVictory(true);
        Record("victory with the slots full", hud()->victoryScreen.Get());
        hud()->ShowVictory(false);
        round->SetEnemyHealth(round->EnemyHealthMax() / 5);
        hud()->ShowDefeat(true);
        Record("defeat", hud()->defeatScreen.Get());
        return texts;
    }

    ScreenTexts texts;
};

struct Case {
    Language language;
    glm::ivec2 size;
};
void PrintTo(const Case& c, std::ostream* os) { *os << LanguageCode(c.language) << " " << c.size.x << "x" << c.size.y; }

// English at a size, opened once for every language that compares with it.
const ScreenTexts& EnglishAt(glm::ivec2 size) {
    static std::map<std::pair<int, int>, ScreenTexts> cache;
    const auto key = std::make_pair(size.x, size.y);
    if (!cache.count(key)) cache[key] = EveryScreen(Language::English, size).OpenAll();
    return cache[key];
}

class ScreenTextsFit : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenTextsFit, NoTextOverflowsOrIsCutWhereTheEnglishIsNot) {
    const Case c = GetParam();
    const ScreenTexts& english = EnglishAt(c.size);
    ScreenTexts shown;
    std::set<std::string> missing;
    {
        EveryScreen game(c.language, c.size);
        ASSERT_TRUE(game.ready);
        shown = game.OpenAll();
        missing = texts::ReportedMissing();
    }
    for (const char* screen : {"menu", "chest opening", "collection", "settings", "profile", "opponent search", "hud",
                               "settings in a round", "victory", "defeat"})
        EXPECT_FALSE(shown[screen].empty()) << screen << " shows no text";
    EXPECT_GE(shown.size(), 18u) << "every screen, a details screen per class, every notice";
    for (const auto& [screen, seen] : shown)
        for (const auto& [path, text] : seen) {
            if (text.fit.fits()) continue;
            const auto there = english.find(screen);
            const TextSeen* inEnglish = nullptr;
            if (there != english.end())
                if (const auto it = there->second.find(path); it != there->second.end()) inEnglish = &it->second;
            const bool cutAsInEnglish = text.ellipsis && !text.fit.tooTall && inEnglish && !inEnglish->fit.fits();
            EXPECT_TRUE(cutAsInEnglish) << screen << ": \"" << text.shown << "\" at " << text.fit.fontSize
                                        << (text.fit.tooWide ? " is too wide" : "")
                                        << (text.fit.tooTall ? " is too tall" : "") << " for " << path;
        }
    for (const auto& [screen, seen] : shown) {
        const auto there = english.find(screen);
        const auto inEnglish = there == english.end() ? decltype(Collisions(seen)){} : Collisions(there->second);
        for (const auto& [a, b] : Collisions(seen))
            EXPECT_TRUE(inEnglish.count({a, b}))
                << screen << ": \"" << seen.at(a).shown << "\" runs into \"" << seen.at(b).shown << "\" (" << a << ")";
    }
    EXPECT_TRUE(missing.empty()) << "texts missing from the string tables: " << [&] {
        std::string all;
        for (const auto& m : missing) all += "\n  " + m;
        return all;
    }();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreenTextsFit,
                         ::testing::Values(Case{Language::English, {540, 960}}, Case{Language::English, {1080, 1920}},
                                           Case{Language::Spanish, {540, 960}}, Case{Language::Spanish, {1080, 1920}},
                                           Case{Language::German, {540, 960}}, Case{Language::German, {1080, 1920}},
                                           Case{Language::Russian, {540, 960}}, Case{Language::Russian, {1080, 1920}},
                                           Case{Language::Pseudo, {540, 960}}, Case{Language::Pseudo, {1080, 1920}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(LanguageCode(info.param.language)) + "_" +
                                    std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

}  // namespace
