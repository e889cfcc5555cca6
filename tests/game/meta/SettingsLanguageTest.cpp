// The settings screen's language control: a tap shows every open screen in
// the next language at once, the choice is kept in the settings file beside
// sound and vibration, and wins over the system's locale at the next start,
// while --lang wins for its run only. Older settings files still load.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Texts.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/SettingsScreen.h"
#include "game/ui/LanguageSetting.h"
#include "tests/game/support/HudTestWorld.h"

using namespace engine;
using namespace gumbrawl;

namespace {

// The data folder the settings store reads, for this test only.
struct OwnSettings {
    // The folder is redirected before the store is reset, so the store's next reading finds this
    // test's file and not the real one.
    OwnSettings() {
        SetPersistentDataPathOverride(folder.path());
        SettingsStore::ResetDefault();
        texts::Reset();
    }
    // Language and store are dropped while the folder is still redirected, and the path goes back
    // last, so the following test starts with none of this state.
    ~OwnSettings() {
        texts::Reset();
        SettingsStore::ResetDefault();
        SetPersistentDataPathOverride(std::nullopt);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next line of a test reads it.
    void WriteSettings(const std::string& json) const { std::ofstream(folder / "settings.json") << json; }
    std::string SettingsFile() const {
        // A file that cannot be opened gives an empty string, which then fails the searches in it.
        std::ifstream in(folder / "settings.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // folder's path is valid in both.
    flow_test::TempFolder folder;
};

// The locale variables set for one test, put back after it.
struct ScopedLocale {
    // LC_ALL and LC_MESSAGES rank above LANG, so all three are cleared before LANG is set;
    // otherwise the machine's own locale could decide the test.
    explicit ScopedLocale(const char* lang) {
        for (size_t i = 0; i < 3; ++i) {
            const char* v = std::getenv(kNames[i]);
            // Copied into a string because the pointer from getenv may go stale once the
            // environment changes. An empty optional means the variable was not set, which differs
            // from set but empty.
            saved[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(kNames[i]);
        }
        setenv("LANG", lang, 1);
    }
    // A variable that was unset before is removed again, not left as an empty one.
    ~ScopedLocale() {
        for (size_t i = 0; i < 3; ++i)
            if (saved[i]) setenv(kNames[i], saved[i]->c_str(), 1);
            else unsetenv(kNames[i]);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[3];
};

// The base class is built before the locale member, so both the settings folder and the language
// variables are in place when a test body starts.
struct LanguageControl : ::testing::Test, OwnSettings {
    ScopedLocale locale{"en_GB.UTF-8"};
};

std::string TextAt(const GameObject* root, std::string_view path) {
    const Transform* t = root->transform()->Find(path);
    const Text* text = t ? t->gameObject()->GetComponent<Text>() : nullptr;
    return text ? text->text : "<none>";
}

TEST_F(LanguageControl, ATapShowsTheOpenScreensInTheNextLanguageAndKeepsIt) {
    WriteSettings(R"({"SoundAllowed": 0, "VibrationAllowed": 1})");  // a file from before languages
    RegisterGame();
    // The language is settled before the world is built, so the screens are made in English and
    // the taps have something to change.
    texts::Use(language_setting::Choose(std::nullopt));
    hud_test::HudWorld game;
    ASSERT_TRUE(game.ready);
    ASSERT_EQ(texts::Current(), Language::English) << "an English system";
    GlobalUIManager* ui = game.ui();
    ui->ShowSettingsScreen(true, false);
    game.tw.Step(2);
    GameObject* panel = ui->settingsScreenMenu.Get();
    auto* settings = panel->GetComponent<SettingsScreen>();
    const GameObject* menu = ui->mainMenuUIGO.Get();
    EXPECT_EQ(settings->soundTextContainer->text, "SOUND OFF") << "the old file's switches still read";
    EXPECT_EQ(TextAt(menu, "MainMenuCanvas/Play/Label"), "PLAY");

    // The order of the list is part of the check: from English each tap goes one language on, and
    // the caption names the language in its own words.
    const std::pair<Language, const char*> steps[] = {{Language::Spanish, "IDIOMA: ESPAÑOL"},
                                                      {Language::German, "SPRACHE: DEUTSCH"},
                                                      {Language::Russian, "ЯЗЫК: РУССКИЙ"}};
    for (const auto& [language, caption] : steps) {
        game.Click(hud_test::HudWorld::Child(panel, "Card/Language"));
        EXPECT_EQ(texts::Current(), language);
        EXPECT_EQ(settings->languageTextContainer->text, caption);
    }
    EXPECT_EQ(TextAt(menu, "MainMenuCanvas/Play/Label"), "ИГРАТЬ") << "the menu behind changed at once";
    EXPECT_EQ(TextAt(panel, "Card/Title"), "НАСТРОЙКИ");
    EXPECT_EQ(settings->soundTextContainer->text, "ЗВУК ВЫКЛ");
    EXPECT_EQ(settings->vibrationTextContainer->text, "ВИБРАЦИЯ ВКЛ");
    // A screen first shown now is in the new language too.
    MainMenuScreen::Instance()->ClickCollection();
    game.tw.Step(2);
    EXPECT_EQ(TextAt(menu, "MainMenuCanvas/CollectionScreen/Title"), "КОЛЛЕКЦИЯ");
    // Russian is stored as the number 4. The quotes in the search keep another key that merely
    // ends in Language from matching.
    EXPECT_NE(SettingsFile().find("\"Language\":4"), std::string::npos) << SettingsFile();
    EXPECT_NE(SettingsFile().find("\"SoundAllowed\":0"), std::string::npos) << "beside the other switches";

    // A fourth tap goes past Russian, the end of the round, and back to English.
    game.Click(hud_test::HudWorld::Child(panel, "Card/Language"));
    EXPECT_EQ(texts::Current(), Language::English) << "round again";
    EXPECT_EQ(TextAt(menu, "MainMenuCanvas/Play/Label"), "PLAY");
    // Looked at last, so a text that any of the four languages lacked during the taps would be
    // noticed.
    EXPECT_TRUE(texts::ReportedMissing().empty());
}

// The system is German while the file will say Spanish and the command line Russian, so each
// result tells which source won.
struct StartLanguage : ::testing::Test, OwnSettings {
    ScopedLocale locale{"de_DE.UTF-8"};
};

TEST_F(StartLanguage, TheCommandLineWinsForItsRunThenTheStoredChoiceThenTheSystem) {
    EXPECT_EQ(language_setting::Choose(std::nullopt), Language::German) << "nothing stored: the system's";
    WriteSettings(R"({"Language": 2})");
    // The store has already been read by the call above, so it is reset to make the next Choose
    // read the new file. The same holds after each later WriteSettings.
    SettingsStore::ResetDefault();
    EXPECT_EQ(language_setting::Choose(std::nullopt), Language::Spanish) << "the player's choice";
    EXPECT_EQ(language_setting::Choose(Language::Russian), Language::Russian) << "--lang";
    // Asked after a run with Russian, so a Choose that wrote its argument to the store would be
    // caught here.
    EXPECT_EQ(language_setting::Stored(), Language::Spanish) << "--lang is not stored";
    WriteSettings(R"({"Language": 0})");
    SettingsStore::ResetDefault();
    EXPECT_EQ(language_setting::Choose(std::nullopt), Language::German) << "0 follows the system";
    // No language has the number 77, so it must be ignored and not turned into an invalid Language
    // value.
    WriteSettings(R"({"Language": 77})");
    SettingsStore::ResetDefault();
    EXPECT_EQ(language_setting::Choose(std::nullopt), Language::German) << "an unknown number too";
}

}  // namespace
