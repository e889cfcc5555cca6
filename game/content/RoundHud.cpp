/*
 * Builds the round's interface as a tree of UI objects under the board root and hands the pieces
 * to a GameWithBoardUI component. BuildRoundHud creates that component first, because the helper
 * functions write their widgets straight into its fields. The two end screens share one layout,
 * returned as a set of parts, whose middle row is then filled with chest slots for a victory or a
 * wall bar for a defeat. Clicks travel the other way: the buttons hold a Ref to the component and
 * call one of its methods through it.
 */
#include "game/content/RoundHud.h"

#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/content/MenuUi.h"
#include "game/content/RoundHudVictory.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/HudEffects.h"
#include "game/round/OutlinedText.h"
#include "game/ui/BackClosable.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIHidableDisappearing.h"

namespace gumbrawl {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
namespace eui = engine::ui;
using namespace ui_style;
using namespace hud_layout;

namespace {

// A health bar: a dark track, a filled coloured bar and "current/max" on it,
// and a white chunk over the fill that flashes the part a hit took.
FillableTextInside* HealthBar(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size, const glm::vec4& color, const std::string& tag,
                              BarChunkFlash*& chunkFlash) {
    // Corner radii follow the 7 unit inset so that track and fill stay concentric: an 84 high bar
    // gets a track radius of 42 and a fill radius of 35.
    RectTransform* rt = eui::CreateRect(parent, name, anchor, position, size);
    eui::CreatePanel(rt, kTrack, size.y * 0.5f)->raycastTarget = false;
    RectTransform* fillRect = eui::CreateStretched(rt, "Fill", 7.0f);
    auto* fill = eui::CreatePanel(fillRect, color, size.y * 0.5f - 7.0f);
    fill->type = engine::ImageType::Filled;
    fill->raycastTarget = false;
    // The chunk is a child of the fill's rect, so it shares the fill's area and is drawn over it.
    RectTransform* chunkRect = eui::CreateStretched(fillRect, "LostChunk");
    auto* chunk = eui::CreatePanel(chunkRect, kWhite, 6.0f);
    chunk->raycastTarget = false;
    chunkRect->gameObject()->SetActive(false);
    // The flash component sits on the bar's own object, which stays active while the chunk's
    // object is switched off. It goes back to the caller through the reference parameter, as the
    // return value is already taken by the bar.
    chunkFlash = rt->gameObject()->AddComponent<BarChunkFlash>();
    chunkFlash->chunk = chunk;
    Label(rt, "Tag", {0.0f, 0.5f}, {26.0f, 0.0f}, {200.0f, size.y}, tag, size.y * 0.42f, {1, 1, 1, 0.85f})->alignment =
        engine::TextAnchor::MiddleLeft;
    // The value starts empty and is handed to the bar as _text; until something writes it, only
    // the tag shows.
    engine::Text* caption = Label(rt, "Value", {0.5f, 0.5f}, {0.0f, 0.0f}, size, "", size.y * 0.6f, kWhite);
    auto* bar = rt->gameObject()->AddComponent<FillableTextInside>();
    bar->_fill = fill;
    bar->_text = caption;
    return bar;
}

// A square panel whose radius is half its side comes out as a disc. The inner disc is inset by
// 0.14 of the size on each side, leaving 0.72 across, hence the radius of 0.36: for size 80 it is
// 57.6 wide with a radius of 28.8.
RectTransform* Coin(Transform* parent, glm::vec2 anchor, glm::vec2 position, float size) {
    RectTransform* rt = eui::CreateRect(parent, "Coin", anchor, position, {size, size});
    eui::CreatePanel(rt, kGold, size * 0.5f)->raycastTarget = false;
    RectTransform* inner = eui::CreateStretched(rt, "Inner", size * 0.14f);
    eui::CreatePanel(inner, {1.0f, 0.90f, 0.45f, 1.0f}, size * 0.36f)->raycastTarget = false;
    return rt;
}

using Click = void (GameWithBoardUI::*)();

engine::Button* HudButton(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, const std::string& label, const glm::vec4& color,
                          engine::Ref<GameWithBoardUI> hud, Click click) {
    engine::Button* b = Button(parent, name, anchor, position, size, label, color);
    // The HUD is looked up through the Ref at click time, not captured as a raw pointer, so a
    // click after the HUD is gone does nothing.
    b->onClick.AddListener([hud, click] {
        if (GameWithBoardUI* h = hud.Get()) (h->*click)();
    });
    return b;
}

// Creates two sibling panels on the canvas, each with its own hidable, so that the enemy's bar can
// stay while the rest of the HUD goes. The widgets' component pointers are stored in hud as they
// are made.
void BuildHudPanel(Transform* canvas, GameWithBoardUI* hud) {
    engine::Ref<GameWithBoardUI> ref(hud);
    RectTransform* panel = eui::CreateStretched(canvas, "HudPanel");
    auto* hidable = panel->gameObject()->AddComponent<UIHidableDisappearing>();
    hidable->transitionTime = 0.5f;
    hud->basicUIHidable = hidable;

    // Both health bars stand at the top, over the sky behind the enemy wall, so
    // that the bottom plate stays clear of the board's front row and its labels.
    // The enemy's has a panel of its own: it stays up through the finish.
    RectTransform* enemyPanel = eui::CreateStretched(canvas, "EnemyBarPanel");
    auto* enemyHidable = enemyPanel->gameObject()->AddComponent<UIHidableDisappearing>();
    enemyHidable->transitionTime = 0.5f;
    hud->enemyBarHidable = enemyHidable;
    // One variable serves both bars, so each result has to be stored in hud before the next
    // HealthBar call overwrites it.
    BarChunkFlash* chunk = nullptr;
    // Shifted 58 left of centre, the 850 wide bar runs from x 57 to 907 on the 1080 wide canvas
    // and clears the settings button, which runs from 940 to 1056.
    hud->enemyHealth =
        HealthBar(enemyPanel, "EnemyHealth", {0.5f, 1.0f}, {-58.0f, -64.0f}, {850.0f, 84.0f}, kRed, "ENEMY", chunk);
    hud->enemyHealthChunk = chunk;
    // The enemy's bar ends 148 units below the top edge (64 + 84), so starting at 162 leaves a gap
    // of 14.
    hud->playerHealth =
        HealthBar(panel, "PlayerHealth", {0.5f, 1.0f}, {-58.0f, -162.0f}, {850.0f, 66.0f}, kBlue, "YOU", chunk);
    hud->playerHealthChunk = chunk;
    // The label is empty because MenuGlyph puts a picture on the button instead.
    engine::Button* settings = HudButton(panel, "Settings", kSettingsAnchor, kSettingsPosition, kSettingsSize, "", kInk,
                                         ref, &GameWithBoardUI::ClickSettings);
    MenuGlyph(settings->transform(), kSettingsSize.x);

    // The plate is 1040 wide and centred, so its left edge is at canvas x 20 and its top at 24 +
    // 220 = 244. The Buy button and the money gain label are placed to match these figures, though
    // neither is its child.
    RectTransform* bottom = eui::CreateRect(panel, "Bottom", {0.5f, 0.0f}, {0.0f, 24.0f}, {1040.0f, 220.0f});
    eui::CreatePanel(bottom, kPanel, 40.0f);
    Coin(bottom, {0.0f, 1.0f}, {30.0f, -14.0f}, 80.0f);
    engine::Text* money = Label(bottom, "Money", {0.0f, 1.0f}, {126.0f, -10.0f}, {420.0f, 88.0f}, "0", 76.0f, kGold);
    money->alignment = engine::TextAnchor::MiddleLeft;
    // The HUD is given this wrapper rather than the raw text, and "0" stands until it writes a
    // balance.
    auto* moneyField = money->gameObject()->AddComponent<UITextInside>();
    moneyField->_text = money;
    hud->moneyField = moneyField;

    // Caption, plus sign and number are laid end to end: 30 to 196, 196 to 230, and from 230 on.
    // The plus is a label of its own, so the income field holds nothing but the number.
    Label(bottom, "IncomeCaption", {0.0f, 0.0f}, {30.0f, 98.0f}, {166.0f, 46.0f}, "INCOME", 38.0f, kGrey)->alignment =
        engine::TextAnchor::MiddleLeft;
    Label(bottom, "IncomePlus", {0.0f, 0.0f}, {196.0f, 94.0f}, {34.0f, 56.0f}, "+", 50.0f, kGreen);
    engine::Text* income = Label(bottom, "Income", {0.0f, 0.0f}, {230.0f, 94.0f}, {200.0f, 56.0f}, "0", 50.0f, kGreen);
    income->alignment = engine::TextAnchor::MiddleLeft;
    auto* incomeField = income->gameObject()->AddComponent<UITextInside>();
    incomeField->_text = income;
    hud->incomeField = incomeField;
    // The pulse is bound to the number's text alone; the caption and the plus sign are not part of
    // it.
    auto* pulse = income->gameObject()->AddComponent<TextPulse>();
    pulse->text = income;
    pulse->flashColor = kWhite;
    hud->incomePulse = pulse;

    RectTransform* track = eui::CreateRect(bottom, "IncomeProgress", {0.0f, 0.0f}, {30.0f, 36.0f}, {540.0f, 40.0f});
    eui::CreatePanel(track, kTrack, 20.0f)->raycastTarget = false;
    auto* fill = eui::CreatePanel(eui::CreateStretched(track, "Fill", 5.0f), kGreen, 15.0f);
    fill->type = engine::ImageType::Filled;
    // Starts empty, so no full bar shows before the first progress is set.
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    // No _text is assigned here: this bar tells its progress by the fill alone.
    auto* progress = track->gameObject()->AddComponent<FillableTextInside>();
    progress->_fill = fill;
    hud->incomeProgress = progress;

    // A child of the panel, not of the plate, because kBuyPosition is measured from the canvas
    // corner. It covers x 636 to 1036 and y 34 to 214, inside the plate, and is drawn over it
    // because it is created later.
    engine::Button* buy =
        HudButton(panel, "Buy", kBuyAnchor, kBuyPosition, kBuySize, "", kGreen, ref, &GameWithBoardUI::ClickBuy);
    Label(buy->transform(), "Caption", {0.5f, 1.0f}, {0.0f, -16.0f}, {380.0f, 60.0f}, "BUY UNIT", 48.0f, kWhite);
    Coin(buy->transform(), {0.5f, 0.0f}, {-70.0f, 30.0f}, 68.0f);
    // The coin covers -104 to -36 from the button's centre and this label -20 to 180. Aligned
    // left, the price keeps its distance from the coin and longer numbers grow to the right.
    engine::Text* price =
        Label(buy->transform(), "Price", {0.5f, 0.0f}, {80.0f, 22.0f}, {200.0f, 90.0f}, "10", 80.0f, kWhite);
    price->alignment = engine::TextAnchor::MiddleLeft;
    auto* buyButton = buy->gameObject()->AddComponent<ButtonTextInside>();
    buyButton->_button = buy;
    buyButton->_text = price;
    hud->buyButton = buyButton;
}

// The "+N" of each payment: bright gold with a dark rim, rising from just
// over the bottom plate above the balance, clear of the plate's own figures.
void BuildMoneyGain(Transform* canvas, GameWithBoardUI* hud) {
    // Parented to the canvas and not to HudPanel, so it does not belong to the panel that
    // basicUIHidable controls. Its bottom is 18 units above the plate's top edge at 244, and its
    // left edge at 150 nearly lines up with the balance text at 20 + 126 = 146.
    RectTransform* rt = eui::CreateRect(canvas, "MoneyGain", {0.0f, 0.0f}, {150.0f, 262.0f}, {300.0f, 84.0f});
    engine::Text* text =
        Label(rt, "Text", {0.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 84.0f}, "+0", 72.0f, {1.0f, 0.86f, 0.22f, 1.0f});
    text->alignment = engine::TextAnchor::MiddleLeft;
    OutlinedText::Add(text, kOutlineColor, 5.0f);
    auto* label = rt->gameObject()->AddComponent<UITextInside>();
    label->_text = text;
    auto* crutch = rt->gameObject()->AddComponent<MoneyGainCrutch>();
    crutch->Text = label;
    crutch->offset = {0.0f, 60.0f};
    crutch->duration = 1.6f;
    hud->moneyGainText = crutch;
}

// A victory or defeat screen: dimmer, card with a banner, the level's number,
// a line that says what happened, a middle row of its own (the chest slots,
// the enemy's wall) and its two buttons (the first one: next level or retry).
struct EndScreenParts {
    GameObject* screen = nullptr;
    RectTransform* card = nullptr;
    // Left empty by EndScreen; Celebrate and WallLeftBar each rename it and fill it.
    RectTransform* middle = nullptr;
    engine::Text* level = nullptr;
    engine::Text* line = nullptr;
    engine::Button* menu = nullptr;
};

// Lays out one end screen and returns the pieces its caller still has to fill or store. Children
// are drawn in the order they are created, so the dimmer has to come before the card.
EndScreenParts EndScreen(Transform* canvas, const std::string& name, const std::string& title,
                         const glm::vec4& bannerColor, const std::string& line, const std::string& firstButton,
                         GameWithBoardUI* hud, Click firstClick) {
    engine::Ref<GameWithBoardUI> ref(hud);
    EndScreenParts parts;
    RectTransform* screen = eui::CreateStretched(canvas, name);
    Dimmer(screen, "Dimmer");
    RectTransform* card = eui::CreateRect(screen, "Card", {0.5f, 0.5f}, kEndCardPosition, kEndCardSize);
    eui::CreatePanel(card, kCard, 56.0f);
    // Hung from the card's top edge and raised by 70, the 180 high banner stands 70 above the card
    // and covers its first 110 units. The level text starts at 122, just under it.
    RectTransform* banner = eui::CreateRect(card, "Banner", {0.5f, 1.0f}, {0.0f, 70.0f}, {720.0f, 180.0f});
    eui::CreatePanel(banner, bannerColor, 60.0f);
    // Dark letters on the light gold banner, white on the red one.
    const glm::vec4 titleColor = bannerColor == kGold ? kInk : kWhite;
    Label(banner, "Title", {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 170.0f}, title, 104.0f, titleColor);
    parts.level = Label(card, "Level", {0.5f, 1.0f}, {0.0f, -122.0f}, {800.0f, 56.0f}, "", 42.0f, kGrey);
    parts.line = Label(card, "Line", {0.5f, 1.0f}, {0.0f, -180.0f}, {810.0f, 100.0f}, line, 38.0f, kInk, false);
    parts.line->wrap = true;
    // The row takes up 300 to 520 below the card's top. The first button's top is at 545, so a
    // taller row would soon run into it.
    parts.middle = eui::CreateRect(card, "Middle", {0.5f, 1.0f}, {0.0f, -300.0f}, {780.0f, 220.0f});
    // The screen sits at the canvas centre; the buttons are placed from the card's centre.
    const glm::vec2 toCard = -kEndCardPosition;
    // The card's centre is 20 above the canvas centre, so the button's y of -170 becomes -190 from
    // the card and lands at -170 on the canvas. The object's name is picked by comparing the
    // label: changing the text "RETRY" in one place only would name the button "NextLevel".
    HudButton(card, firstButton == "RETRY" ? "Retry" : "NextLevel", {0.5f, 0.5f}, kEndFirstButtonPosition + toCard,
              kEndFirstButtonSize, firstButton, kGreen, ref, firstClick);
    parts.menu = HudButton(card, "Menu", {0.5f, 0.5f}, kEndMenuButtonPosition + toCard, kEndMenuButtonSize, "MENU",
                           kBlue, ref, &GameWithBoardUI::ClickMenu);
    // Esc leaves a finished round as MENU does.
    screen->gameObject()->AddComponent<BackClosable>()->close = [ref] {
        // The Ref is tested when the callback runs, as in HudButton, because the HUD component
        // lives on another canvas than this screen.
        if (ref) ref->ClickMenu();
    };
    // Both end screens are built in advance and stay hidden until the round is decided.
    screen->gameObject()->SetActive(false);
    parts.screen = screen->gameObject();
    parts.card = card;
    return parts;
}

// VictoryCelebration reads this colour back from the first slot's plate and returns to it after
// the gold flash.
const glm::vec4 kSlotPlate{0.16f, 0.15f, 0.30f, 1.0f};

// Ghosts, held chests and the chest won share one sprite and differ only in size and tint; a ghost
// is the same picture at 0.18 alpha.
engine::Image* ChestImage(Transform* parent, const std::string& name, float size, const glm::vec4& color) {
    RectTransform* rt = eui::CreateRect(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
    auto* picture = rt->gameObject()->AddComponent<engine::Image>();
    picture->sprite = VictoryChestSprite();
    picture->color = color;
    picture->raycastTarget = false;
    return picture;
}

// Confetti over the victory screen; the card's row of the four chest slots
// and the chest won, which flies into its slot.
VictoryCelebration* Celebrate(const EndScreenParts& victory, GameWithBoardUI* hud) {
    auto* celebration = victory.screen->AddComponent<VictoryCelebration>();
    celebration->hud = hud;
    RectTransform* confetti = eui::CreateStretched(victory.screen->transform(), "Confetti");
    confetti->SetSiblingIndex(1);  // over the dimmer, under the card
    celebration->confettiRoot = confetti;

    RectTransform* row = victory.middle;
    row->gameObject()->SetName("Slots");
    // Slots are 30 apart. With four of them x is -270, -90, 90 and 270, which makes the row 690
    // wide inside its 780. The rise of 25 puts them at 60 to 210 above the row's bottom, and the
    // 60 high tag fills the space beneath.
    constexpr float kSlotSize = 150.0f, kSlotPitch = 180.0f, kSlotsRise = 25.0f;  // the tag goes under them
    for (int i = 0; i < VictoryCelebration::kSlots; ++i) {
        const float x = (float(i) - (VictoryCelebration::kSlots - 1) * 0.5f) * kSlotPitch;
        RectTransform* slot =
            eui::CreateRect(row, "Slot" + std::to_string(i), {0.5f, 0.5f}, {x, kSlotsRise}, {kSlotSize, kSlotSize});
        // A reference into the celebration's own array, so the assignments below fill it in place.
        VictorySlotView& view = celebration->slots[size_t(i)];
        view.rect = slot;
        view.plate = eui::CreatePanel(slot, kSlotPlate, 30.0f);
        view.plate->raycastTarget = false;
        view.ghost = ChestImage(slot, "Ghost", 110.0f, {0.7f, 0.72f, 1.0f, 0.18f})->gameObject();
        view.chest = ChestImage(slot, "Chest", 120.0f, kWhite)->rectTransform();
        // Ghost and chest share the slot's centre; ShowSlots decides which of the two is visible.
        view.chest->gameObject()->SetActive(false);
    }
    RectTransform* full = eui::CreateRect(row, "Full", {0.5f, 0.0f}, {0.0f, 0.0f}, {330.0f, 60.0f});
    eui::CreatePanel(full, kRed, 30.0f)->raycastTarget = false;
    Label(full, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {330.0f, 60.0f}, "SLOTS FULL", 38.0f, kWhite);
    full->gameObject()->SetActive(false);
    celebration->fullTag = full;

    // The chest won shows big over the row, then goes into its slot.
    RectTransform* chest = ChestImage(victory.card, "ChestWon", 200.0f, kWhite)->rectTransform();
    // Converts the slots' centre line to an offset from the card's centre, where the chest is
    // anchored: -300 + 430 - 110 + 25 = 45. The celebration takes this position as the chest's
    // home the first time it is enabled.
    const glm::vec2 rowCentre =
        row->anchoredPosition + glm::vec2(0.0f, kEndCardSize.y * 0.5f - row->sizeDelta.y * 0.5f + kSlotsRise);
    chest->anchoredPosition = rowCentre;
    celebration->chest = chest;
    // Disabled until a victory: enabling it is what starts the show, through OnEnable.
    celebration->SetEnabled(false);
    return celebration;
}

// The defeat's middle row: the enemy's wall health as it was left.
FillableTextInside* WallLeftBar(const EndScreenParts& defeat) {
    // In the 220 high row the caption takes 20 to 70 from the top and the track 100 to 180. The
    // value stays empty until the HUD writes to the returned bar.
    RectTransform* row = defeat.middle;
    row->gameObject()->SetName("EnemyWall");
    Label(row, "Caption", {0.5f, 1.0f}, {0.0f, -20.0f}, {600.0f, 50.0f}, "ENEMY WALL", 36.0f, kGrey);
    RectTransform* track = eui::CreateRect(row, "Track", {0.5f, 0.0f}, {0.0f, 40.0f}, {640.0f, 80.0f});
    eui::CreatePanel(track, kTrack, 40.0f)->raycastTarget = false;
    auto* fill = eui::CreatePanel(eui::CreateStretched(track, "Fill", 7.0f), kRed, 33.0f);
    fill->type = engine::ImageType::Filled;
    fill->raycastTarget = false;
    auto* bar = track->gameObject()->AddComponent<FillableTextInside>();
    bar->_fill = fill;
    bar->_text = Label(track, "Value", {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 80.0f}, "", 46.0f, kWhite);
    return bar;
}

// Reuses the existing root only if it is a RectTransform, and leaves its sort order alone.
// Otherwise it makes a new one with a canvas of its own.
RectTransform* UnitLabelRoot(GameObject* boardRoot) {
    if (Transform* existing = boardRoot->transform()->Find("UnitUIRoot"))
        if (auto* rt = dynamic_cast<RectTransform*>(existing)) return rt;
    auto* go = GameObject::Create<RectTransform>("UnitUIRoot", boardRoot->transform());
    go->AddComponent<engine::Canvas>()->sortOrder = -10;  // under the HUD's own widgets
    return go->transformAs<RectTransform>();
}

}  // namespace

GameWithBoardUI* BuildRoundHud(GlobalUIManager& ui, GameWithBoardController* controller) {
    GameObject* root = ui.boardUIGO.Get();
    // Without a board root nothing is built, ui.settingsScreenBoard keeps its value and the caller
    // gets null.
    if (!root) return nullptr;
    engine::Canvas* canvas = eui::CreateCanvas("RoundHud", kHudCanvasOrder, root->transform());
    auto* hud = canvas->gameObject()->AddComponent<GameWithBoardUI>();
    hud->controller = controller;
    hud->unitUIRoot = UnitLabelRoot(root);
    BuildHudPanel(canvas->transform(), hud);
    BuildMoneyGain(canvas->transform(), hud);

    // A canvas of its own gives the end screens their own sort order, apart from the HUD's.
    engine::Canvas* ends = eui::CreateCanvas("RoundEndScreens", kEndScreenCanvasOrder, root->transform());
    const EndScreenParts victory =
        EndScreen(ends->transform(), "VictoryScreen", "VICTORY!", kGold, GameWithBoardUI::VictoryLine(true),
                  "NEXT LEVEL", hud, &GameWithBoardUI::ClickNextLevel);
    hud->victoryScreen = victory.screen;
    hud->victoryLevelText = victory.level;
    hud->victoryLineText = victory.line;
    hud->victoryChestFlight = Celebrate(victory, hud);
    const EndScreenParts defeat = EndScreen(ends->transform(), "DefeatScreen", "DEFEAT", kRed, "Your wall has fallen",
                                            "RETRY", hud, &GameWithBoardUI::ClickRestart);
    hud->defeatScreen = defeat.screen;
    hud->defeatLevelText = defeat.level;
    // The line under the level is kept as the text for what the enemy has left, so "Your wall has
    // fallen" is only its starting text.
    hud->defeatEnemyLeftText = defeat.line;
    hud->defeatEnemyWall = WallLeftBar(defeat);

    ui.settingsScreenBoard = BuildSettingsScreen(root->transform(), "SettingsBoard", true);
    return hud;
}

}  // namespace gumbrawl
