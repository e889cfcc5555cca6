/*
 * Builds the main menu's row of chest slots and the full-screen chest opening view, and wires
 * their taps. The opening screen is made first, because the slots' controller keeps a pointer to
 * it. Each slot gets three overlapping state roots, all switched off, and the builders store those
 * roots and their widgets in the ChestSlot's fields. Nothing here decides which state shows; taps
 * are only forwarded to the slot or the screen through an engine::Ref tested at the moment of the
 * tap.
 */
#include "game/content/ChestUi.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/content/ChestSprites.h"
#include "game/content/CollectionUi.h"
#include "game/content/MenuPictures.h"
#include "game/content/MenuUi.h"
#include "game/meta/ChestOpenScreen.h"
#include "game/meta/ChestSlot.h"
#include "game/meta/ChestsController.h"
#include "game/ui/BackClosable.h"

namespace gumbrawl {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
namespace eui = engine::ui;
using namespace ui_style;

namespace {

const glm::vec4 kSocket{0.10f, 0.11f, 0.24f, 0.78f};     // the slot's own plate
const glm::vec4 kSocketRim{0.42f, 0.45f, 0.66f, 0.55f};  // an empty slot's outline
const glm::vec4 kTimerFill{0.98f, 0.72f, 0.20f, 1.0f};

// The anchor also serves as the picture's pivot, so a top anchor with a negative y hangs it that
// far below the parent's top edge. It takes no raycasts, so a tap on the chest goes to the button
// behind it.
engine::Image* ChestPicture(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                            float size, const engine::Sprite& sprite) {
    RectTransform* rt = eui::CreateRect(parent, name, anchor, position, {size, size});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

// Covers the whole slot and starts inactive, so a new slot shows nothing until one of its roots is
// switched on.
RectTransform* StateRoot(Transform* slot, const std::string& name) {
    RectTransform* rt = eui::CreateStretched(slot, name);
    rt->gameObject()->SetActive(false);
    return rt;
}

void BuildEmptyState(Transform* slot, ChestSlot& chestSlot) {
    RectTransform* root = StateRoot(slot, "Empty");
    // The same outer size as a filled tile's plate, so the band does not jump.
    eui::CreatePanel(eui::CreateStretched(root, "Rim", 0.0f), kSocketRim, 30.0f)->raycastTarget = false;
    // Inset by 6 units so that much of the rim stays visible around it. Its alpha of 0.78 also
    // lets a little of the rim colour through.
    eui::CreatePanel(eui::CreateStretched(root, "Inside", 6.0f), kSocket, 26.0f)->raycastTarget = false;
    // The same closed chest as in the other states, turned into a faint ghost by a bluish tint at
    // 0.16 alpha.
    ChestPicture(root, "Ghost", {0.5f, 1.0f}, {0.0f, -40.0f}, 150.0f, ChestPictures().closed)->color = {0.6f, 0.65f,
                                                                                                        1.0f, 0.16f};
    Label(root, "Caption", {0.5f, 0.0f}, {0.0f, 40.0f}, {220.0f, 60.0f}, "EMPTY", 36.0f, {0.65f, 0.68f, 0.82f, 0.8f});
    chestSlot.stateEmptyGO = root->gameObject();
}

// The whole plate is the button here. The chest picture and the time pill's panel give up their
// raycasts so that they do not block it.
void BuildLockedState(Transform* slot, ChestSlot& chestSlot, const engine::Ref<ChestSlot>& ref) {
    RectTransform* root = StateRoot(slot, "Locked");
    engine::Image* plate = eui::CreatePanel(root, kSocket, 30.0f);
    auto* button = root->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = plate;
    button->onClick.AddListener([ref] {
        if (ref) ref->ClickSetUnlocking();
    });
    chestSlot.chestInactiveImage =
        ChestPicture(root, "Chest", {0.5f, 1.0f}, {0.0f, -14.0f}, 200.0f, ChestPictures().closed);
    // The pill's corner radius of 38 is half its height of 76, which makes the ends fully round;
    // change the two together.
    RectTransform* pill = eui::CreateRect(root, "Time", {0.5f, 0.0f}, {0.0f, 22.0f}, {200.0f, 76.0f});
    eui::CreatePanel(pill, kInk, 38.0f)->raycastTarget = false;
    chestSlot.closedForText = Label(pill, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 76.0f}, "", 44.0f, kWhite);
    chestSlot.buttonLockedChest = button;
    chestSlot.stateLockedGO = root->gameObject();
}

// Unlike the locked state, the plate takes no taps: only the OpenNow button acts.
void BuildInProgressState(Transform* slot, ChestSlot& chestSlot, const engine::Ref<ChestSlot>& ref) {
    RectTransform* root = StateRoot(slot, "InProgress");
    eui::CreatePanel(root, {0.20f, 0.16f, 0.38f, 0.92f}, 30.0f)->raycastTarget = false;
    chestSlot.chestImage = ChestPicture(root, "Chest", {0.5f, 1.0f}, {0.0f, -6.0f}, 170.0f, ChestPictures().closed);

    RectTransform* track = eui::CreateRect(root, "Timer", {0.5f, 0.0f}, {0.0f, 104.0f}, {220.0f, 50.0f});
    eui::CreatePanel(track, kTrack, 25.0f)->raycastTarget = false;
    // The inset of 5 turns the 220 by 50 track into a 210 by 40 bar, so a radius of 20 keeps its
    // ends as round as the track's 25.
    engine::Image* fill = eui::CreatePanel(eui::CreateStretched(track, "Fill", 5.0f), kTimerFill, 20.0f);
    // Filled makes fillAmount decide how much of the bar is drawn; it starts empty.
    fill->type = engine::ImageType::Filled;
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    auto* timer = track->gameObject()->AddComponent<FillableTextInside>();
    timer->_fill = fill;
    timer->_text = Label(track, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 50.0f}, "", 34.0f, kWhite);
    chestSlot.timerFillable = timer;

    // The button's own caption is left empty because the price is a separate label, which can then
    // be shifted to make room for the coin.
    engine::Button* open = Button(root, "OpenNow", {0.5f, 0.0f}, {0.0f, 12.0f}, {220.0f, 84.0f}, "", kGreen);
    open->onClick.AddListener([ref] {
        if (ref) ref->ClickOpen();
    });
    RectTransform* coin = eui::CreateRect(open->transform(), "Coin", {0.0f, 0.5f}, {16.0f, 0.0f}, {58.0f, 58.0f});
    AddMenuPicture(coin, MenuPicture::Coin);
    engine::Text* price =
        Label(open->transform(), "Price", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 84.0f}, "", 46.0f, kWhite);
    auto* priceButton = open->gameObject()->AddComponent<ButtonTextInside>();
    priceButton->_button = open;
    priceButton->_text = price;
    chestSlot.openNowButton = priceButton;
    chestSlot.openNowCoinGO = coin->gameObject();
    // The button is 220 wide, so its centre is at 110; the coin starts at 16 and is 58 wide,
    // ending at 74. Work this shift out again if any of those sizes change.
    chestSlot.priceShiftBesideCoin = 34.0f;  // the coin ends 36 left of the centre
    chestSlot.stateInProgressGO = root->gameObject();
}

}  // namespace

// Slots are appended from left to right, so the index in _slots matches the position in the row.
// The area must not be null; BuildChestUi checks that first.
ChestsController* BuildChestSlots(RectTransform* area, ChestOpenScreen* screen) {
    auto* controller = area->gameObject()->AddComponent<ChestsController>();
    controller->openScreen = screen;
    for (int i = 0; i < ChestsController::_slotsLimit; ++i) {
        // Centres the row on the area: with four slots, for example, the offsets would be -1.5,
        // -0.5, 0.5 and 1.5 pitches.
        const float x = (static_cast<float>(i) - (ChestsController::_slotsLimit - 1) * 0.5f) * kChestSlotPitch;
        RectTransform* rt = eui::CreateRect(area, "ChestSlot" + std::to_string(i), {0.5f, 0.5f}, {x, 0.0f},
                                            {kChestSlotWidth, kChestSlotHeight});
        auto* slot = rt->gameObject()->AddComponent<ChestSlot>();
        slot->controller = controller;
        const engine::Ref<ChestSlot> ref(slot);
        BuildEmptyState(rt, *slot);
        BuildLockedState(rt, *slot, ref);
        BuildInProgressState(rt, *slot, ref);
        controller->_slots.emplace_back(slot);
    }
    return controller;
}

// Children are added from back to front, starting with the dimmer, and the object is switched off
// only once all its fields are filled.
ChestOpenScreen* BuildChestOpenScreen(Transform* canvas) {
    RectTransform* panel = eui::CreateStretched(canvas, "ChestOpenScreen");
    GameObject* go = panel->gameObject();
    auto* screen = go->AddComponent<ChestOpenScreen>();
    // The whole screen is the tap surface: skip the slide, then close.
    eui::CreatePanel(eui::CreateStretched(panel, "Dimmer"), {0.05f, 0.04f, 0.12f, 0.90f}, 0.0f);
    // The button sits on the panel itself, while the dimmer below it keeps its raycasts and so
    // catches taps across the screen.
    auto* tap = go->AddComponent<engine::Button>();
    const engine::Ref<ChestOpenScreen> ref(screen);
    tap->onClick.AddListener([ref] {
        if (ref) ref->Click();
    });
    // Esc goes back as a tap does: past the reveal, then out.
    go->AddComponent<BackClosable>()->close = [ref] {
        if (ref) ref->Click();
    };

    // Markers have no graphic; they only hold positions for the screen to read.
    auto marker = [panel](const std::string& name, glm::vec2 position) {
        return eui::CreateRect(panel, name, {0.5f, 0.5f}, position, {10.0f, 10.0f});
    };
    // From start to end the chest travels 1880 units upwards, and the caption 680.
    screen->_chestStartPos = marker("ChestStart", {0.0f, -1400.0f});
    screen->_chestEndPos = marker("ChestEnd", {0.0f, 480.0f});
    screen->_textCollectStartPos = marker("CaptionStart", {0.0f, -1500.0f});
    screen->_textCollectEndPos = marker("CaptionEnd", {0.0f, -820.0f});

    // Placed at the same height as the ChestEnd marker, as the caption is with CaptionEnd; move
    // each pair together.
    screen->_chestImage = ChestPicture(panel, "Chest", {0.5f, 0.5f}, {0.0f, 480.0f}, 480.0f, ChestPictures().closed);
    // Both pictures are stored so that the screen can swap the image's sprite from closed to open.
    screen->_chestClosedSprite = ChestPictures().closed;
    screen->_chestOpenSprite = ChestPictures().open;
    engine::Text* caption =
        Label(panel, "Caption", {0.5f, 0.5f}, {0.0f, -820.0f}, {900.0f, 90.0f}, "TAP TO COLLECT", 60.0f, kWhite);
    screen->_textCollectRT = caption->rectTransform();

    RectTransform* gold = eui::CreateRect(panel, "Gold", {0.5f, 0.5f}, {0.0f, 170.0f}, {420.0f, 130.0f});
    eui::CreatePanel(gold, kPanel, 65.0f)->raycastTarget = false;
    AddMenuPicture(eui::CreateRect(gold, "Coin", {0.0f, 0.5f}, {20.0f, 0.0f}, {100.0f, 100.0f}), MenuPicture::Coin);
    engine::Text* amount = Label(gold, "Amount", {0.0f, 0.5f}, {140.0f, 0.0f}, {260.0f, 110.0f}, "0", 80.0f, kGold);
    // Left alignment keeps the number's first digit in place as it gets longer: the coin ends at
    // 120 and the text starts at 140.
    amount->alignment = engine::TextAnchor::MiddleLeft;
    auto* goldField = gold->gameObject()->AddComponent<UITextInside>();
    goldField->_text = amount;
    screen->_goldField = goldField;
    // The root is the whole pill, so hiding it takes the plate and coin along with the number.
    screen->_currencyRootGO = gold->gameObject();

    screen->_cardsRoot = eui::CreateRect(panel, "Cards", {0.5f, 0.5f}, {0.0f, -300.0f}, {1000.0f, 420.0f});
    // Looked up by name once, here, so the card template has to be registered before this builder
    // runs.
    screen->_cardTemplate = engine::AssetDatabase::Get().FindTemplate(kUnitCardTemplate);
    // The spacing runs from one card to the same point on the next, so it is the card's size plus
    // a gap of 24.
    screen->_cardSpacing = {kUnitCardWidth + 24.0f, kUnitCardHeight + 24.0f};
    go->SetActive(false);
    return screen;
}

// Without the canvas or the area neither part is built, so there is no ChestsController either.
void BuildChestUi(const GlobalUIManager& ui) {
    Transform* canvas = MainMenuCanvas(ui);
    RectTransform* area = MainMenuChestSlotsArea(ui);
    if (!canvas || !area) return;
    BuildChestSlots(area, BuildChestOpenScreen(canvas));
}

}  // namespace gumbrawl
