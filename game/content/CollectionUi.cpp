/*
 * Builds, in code, the collection page, the unit details page and the two kinds of card, and hands
 * each controller the texts, panels and buttons it works with through its fields.
 * RegisterCollectionContent puts the card builders into the asset database under their names, and
 * the collection page looks those names up while it is being built, so registration comes first.
 * Both pages share one frame with a title and a back button. Button listeners hold an engine::Ref
 * to their target and test it before calling, so a click after the target is gone does nothing.
 */
#include "game/content/CollectionUi.h"

#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "game/content/MenuPictures.h"
#include "game/content/MenuUi.h"
#include "game/content/Palette.h"
#include "game/content/PieceBurst.h"
#include "game/content/UnitPreviewUi.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UnitCardVisual.h"

namespace gumbrawl {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
namespace eui = engine::ui;
using namespace ui_style;

namespace {

// Shared by the card's portrait and the preview area of the details page, so the unit stands on
// the same ground in both.
const glm::vec4 kPortraitBack{0.78f, 0.84f, 1.0f, 1.0f};
const glm::vec4 kLockedCard{0.30f, 0.28f, 0.46f, 1.0f};

// Both card kinds start from this root, so an owned and a locked card take up the same space and
// can sit side by side in one grid.
RectTransform* CardRoot(Transform* parent, const std::string& name) {
    RectTransform* rt = eui::CreateRect(parent, name, {0.5f, 1.0f}, {0.0f, 0.0f}, {kUnitCardWidth, kUnitCardHeight});
    return rt;
}

// The image gets no sprite here; the caller keeps the pointer for that. With raycastTarget off, a
// tap on the picture goes through to the card behind it.
engine::Image* Picture(RectTransform* rect) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

// A round badge with a word on it, in a corner of the card.
GameObject* Badge(Transform* card, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                  const glm::vec4& color, const std::string& word) {
    RectTransform* rt = eui::CreateRect(card, name, anchor, position, size);
    // A corner radius of half the height gives fully round ends: a badge 56 high gets a radius of
    // 28, and its word a size of 30.8.
    eui::CreatePanel(rt, color, size.y * 0.5f)->raycastTarget = false;
    Label(rt, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, size, word, size.y * 0.55f, kWhite);
    // Badges start hidden. The caller stores the returned object so that the card can switch it on
    // when it applies.
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// The root object carries the back panel, the UnitCardVisual and the Button together; everything
// below it is decoration whose parts are stored in the visual's fields. Name and parts count are
// built empty, because the template knows no unit yet.
GameObject* BuildOwnedCard(Transform* parent) {
    RectTransform* rt = CardRoot(parent, "UnitCard");
    engine::Image* back = eui::CreatePanel(rt, kCard, 36.0f);
    auto* card = rt->gameObject()->AddComponent<UnitCardVisual>();
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The back panel is the button's graphic and, unlike the other panels of this card, keeps its
    // default raycastTarget, so the whole card is the tap area.
    button->targetGraphic = back;
    engine::Ref<UnitCardVisual> cardRef(card);
    button->onClick.AddListener([cardRef] {
        if (cardRef) cardRef->Click();
    });

    RectTransform* frame = eui::CreateRect(rt, "Portrait", {0.5f, 1.0f}, {0.0f, -18.0f}, {264.0f, 240.0f});
    card->_portraitBack = eui::CreatePanel(frame, kPortraitBack, 26.0f);
    card->_portraitBack->raycastTarget = false;
    card->_unitImage = Picture(eui::CreateStretched(frame, "Picture", 6.0f));

    engine::Text* name = Label(rt, "Name", {0.5f, 0.0f}, {0.0f, 82.0f}, {290.0f, 56.0f}, "", 36.0f, kInk);
    // The name has a single line of 290 units; wrapping would push a second line into the parts
    // pill below.
    name->wrap = false;
    card->_nameText = name;

    RectTransform* pill = eui::CreateRect(rt, "Parts", {0.5f, 0.0f}, {0.0f, 18.0f}, {220.0f, 56.0f});
    eui::CreatePanel(pill, kPanel, 28.0f)->raycastTarget = false;
    card->_partsText = Label(pill, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 56.0f}, "", 38.0f, kWhite);
    card->_partsEnoughColor = kGreen;
    card->_partsNotEnoughColor = kWhite;

    // The two badges hang on the card root, not on the portrait, and are moved 14 units outwards
    // from the upper corners, so they stick out over the card's edge.
    card->_alertNewGO = Badge(rt, "New", {0.0f, 1.0f}, {-14.0f, 14.0f}, {120.0f, 56.0f}, kPink, "NEW");
    card->_alertLvlGO = Badge(rt, "LevelUp", {1.0f, 1.0f}, {14.0f, 14.0f}, {110.0f, 56.0f}, kGreen, "UP!");
    // The field gets the whole card object, not just the back panel: whatever is done to it also
    // affects the portrait, the texts and the badges.
    card->_background = rt->gameObject();
    return rt->gameObject();
}

// Has neither a UnitCardVisual nor a Button, so code that makes cards from this template must not
// look for either on it.
GameObject* BuildLockedCard(Transform* parent) {
    RectTransform* rt = CardRoot(parent, "LockedCard");
    eui::CreatePanel(rt, kLockedCard, 36.0f);  // takes the pointer, does nothing
    // Same place and size as the portrait of the owned card, so the frames line up in a row that
    // mixes both kinds.
    RectTransform* frame = eui::CreateRect(rt, "Portrait", {0.5f, 1.0f}, {0.0f, -18.0f}, {264.0f, 240.0f});
    eui::CreatePanel(frame, {0.22f, 0.20f, 0.36f, 1.0f}, 26.0f)->raycastTarget = false;
    AddMenuPicture(eui::CreateRect(frame, "Lock", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}), MenuPicture::Lock,
                   {1.0f, 1.0f, 1.0f, 0.55f});
    Label(rt, "Caption", {0.5f, 0.0f}, {0.0f, 60.0f}, {290.0f, 60.0f}, "LOCKED", 38.0f, {1.0f, 1.0f, 1.0f, 0.6f});
    return rt->gameObject();
}

// A full-screen violet page with a title, carrying the screen `Screen`,
// whose ClickBack the page's back button calls.
template <class Screen> Screen* Page(Transform* canvas, const std::string& name, const std::string& title) {
    // The page is returned still active. Each builder fills it, wires the fields and switches it
    // off as its last step.
    RectTransform* page = eui::CreateStretched(canvas, name);
    eui::CreatePanel(page, kScreenBack, 0.0f);  // nothing behind takes the pointer
    // Moved 90 units right to clear the back button, which ends at 30 + 220 = 250. On a page 1080
    // units wide the title would run from 540 + 90 - 350 = 280 to 980.
    Label(page, "Title", {0.5f, 1.0f}, {90.0f, -70.0f}, {700.0f, 120.0f}, title, 80.0f, kGold);
    auto* screen = page->gameObject()->AddComponent<Screen>();
    engine::Ref<Screen> ref(screen);
    Button(page, "Back", {0.0f, 1.0f}, {30.0f, -64.0f}, {220.0f, 130.0f}, "BACK", kBlue)->onClick.AddListener([ref] {
        if (ref) ref->ClickBack();
    });
    return screen;
}

// The viewport is the fixed window that clips and takes drags; the content under it is what the
// ScrollRect moves. The controller gets both, along with the card templates it fills the content
// from.
CollectionScreenController* BuildCollectionScreen(Transform* canvas) {
    auto* collection = Page<CollectionScreenController>(canvas, "CollectionScreen", "COLLECTION");
    auto* page = collection->gameObject()->transformAs<RectTransform>();

    RectTransform* viewport = eui::CreateStretched(page, "Viewport");
    // The size change is shared by both ends: 290 less height leaves 145 above and 145 below.
    // Moving the rect down by 105 then turns that into 250 above and 40 below, so the two values
    // have to change together.
    viewport->sizeDelta = {-60.0f, -290.0f};  // 30 at the sides, 250 at the top, 40 at the bottom
    viewport->anchoredPosition = {0.0f, -105.0f};
    eui::CreatePanel(viewport, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);  // drags on the gaps scroll too
    viewport->gameObject()->AddComponent<engine::RectMask>();
    // The height starts at 0 because the number of cards is not known here. The width of 1000
    // holds three cards: 3 * 300 + 2 * 30 = 960, while a fourth would need 1290.
    RectTransform* content = eui::CreateRect(viewport, "Content", {0.5f, 1.0f}, {0.0f, -20.0f}, {1000.0f, 0.0f});
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;

    auto& assets = engine::AssetDatabase::Get();
    // Both names must already be registered at this point, see RegisterCollectionContent.
    collection->_ownedCardTemplate = assets.GetTemplate(kUnitCardTemplate);
    collection->_lockedCardTemplate = assets.GetTemplate(kLockedUnitCardTemplate);
    collection->_intercardSpacing = {30.0f, 36.0f};
    collection->_content = content;
    collection->_viewport = viewport;
    page->gameObject()->SetActive(false);
    return collection;
}

// One stat line: a coloured icon disc, the caption, and the value on the right.
DetailsStatField* StatLine(Transform* parent, const std::string& name, glm::vec2 position, const glm::vec4& color,
                           const std::string& caption, MenuPicture glyph) {
    RectTransform* row = eui::CreateRect(parent, name, {0.5f, 1.0f}, position, {430.0f, 96.0f});
    eui::CreatePanel(row, {0.88f, 0.87f, 0.96f, 1.0f}, 30.0f)->raycastTarget = false;
    auto* field = row->gameObject()->AddComponent<DetailsStatField>();
    RectTransform* icon = eui::CreateRect(row, "Icon", {0.0f, 0.5f}, {12.0f, 0.0f}, {72.0f, 72.0f});
    // A radius of 36 on a 72-unit square makes the panel a full disc; the two numbers belong
    // together.
    field->Icon = eui::CreatePanel(icon, color, 36.0f);
    field->Icon->raycastTarget = false;
    AddMenuPicture(eui::CreateRect(icon, "Glyph", {0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f}), glyph);
    // The caption and the value share the row without overlapping, however long their words.
    engine::Text* label = Label(row, "Label", {0.0f, 0.5f}, {100.0f, 0.0f}, {170.0f, 80.0f}, caption, 30.0f, kGrey);
    label->alignment = engine::TextAnchor::MiddleLeft;
    field->Label = label;
    // In the 430-unit row the caption takes 100 to 270 and the value, 20 from the right edge,
    // takes 270 to 410. They meet exactly, so widening one means narrowing the other.
    engine::Text* value = Label(row, "Value", {1.0f, 0.5f}, {-20.0f, 0.0f}, {140.0f, 80.0f}, "", 46.0f, kInk);
    value->alignment = engine::TextAnchor::MiddleRight;
    field->_text = value;
    return field;
}

DetailsScreenController* BuildDetailsScreen(Transform* canvas) {
    // The title stays empty because the unit's name has its own label at the top of the card.
    auto* details = Page<DetailsScreenController>(canvas, "DetailsScreen", "");
    auto* page = details->gameObject()->transformAs<RectTransform>();
    engine::Ref<DetailsScreenController> ref(details);
    // The player's gold, top right: an upgrade counts it down.
    RectTransform* goldPlate = eui::CreateRect(page, "Gold", {1.0f, 1.0f}, {-30.0f, -64.0f}, {300.0f, 110.0f});
    eui::CreatePanel(goldPlate, kPanel, 55.0f)->raycastTarget = false;
    AddMenuPicture(eui::CreateRect(goldPlate, "Coin", {0.0f, 0.5f}, {14.0f, 0.0f}, {80.0f, 80.0f}), MenuPicture::Coin);
    engine::Text* gold = Label(goldPlate, "Amount", {0.0f, 0.5f}, {104.0f, 0.0f}, {180.0f, 90.0f}, "0", 60.0f, kGold);
    gold->alignment = engine::TextAnchor::MiddleLeft;
    details->_goldText = gold;

    // The parts are stacked by fixed distances from the card's top: name to 136, level 140 to 210,
    // preview 230 to 790, description 805 to 925, stats 945 to 1261, parts 1280 to 1360. The
    // buttons hang from the bottom and begin at 1560 - 190 = 1370, only 10 below the parts, so
    // making one part taller means moving those after it.
    RectTransform* card = eui::CreateRect(page, "Card", {0.5f, 1.0f}, {0.0f, -220.0f}, {1000.0f, 1560.0f});
    eui::CreatePanel(card, kCard, 48.0f)->raycastTarget = false;
    details->_unitNameText = Label(card, "Name", {0.5f, 1.0f}, {0.0f, -26.0f}, {900.0f, 110.0f}, "", 84.0f, kInk);

    RectTransform* level = eui::CreateRect(card, "Level", {0.5f, 1.0f}, {0.0f, -140.0f}, {300.0f, 70.0f});
    details->_levelPlate = eui::CreatePanel(level, kGold, 35.0f);
    details->_levelPlate->raycastTarget = false;
    Label(level, "Caption", {0.0f, 0.5f}, {30.0f, 0.0f}, {160.0f, 60.0f}, "LEVEL", 38.0f, kInk)->alignment =
        engine::TextAnchor::MiddleLeft;
    engine::Text* levelText = Label(level, "Value", {1.0f, 0.5f}, {-30.0f, 0.0f}, {90.0f, 60.0f}, "", 46.0f, kInk);
    levelText->alignment = engine::TextAnchor::MiddleRight;
    details->_levelText = levelText;

    // The turning model stands here (the unit preview widget fills it).
    RectTransform* preview = eui::CreateRect(card, "PreviewArea", {0.5f, 1.0f}, {0.0f, -230.0f}, {620.0f, 560.0f});
    details->_previewBack = eui::CreatePanel(preview, kPortraitBack, 40.0f);
    details->_previewBack->raycastTarget = false;
    // The preview is 20 units smaller than its area both ways, which leaves a 10-unit rim of the
    // back panel around it.
    details->modelRenderer = BuildUnitPreview(preview, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 540.0f});
    details->_upgradeBurstRoot = preview;

    engine::Text* description =
        Label(card, "Description", {0.5f, 1.0f}, {0.0f, -805.0f}, {880.0f, 120.0f}, "", 38.0f, kGrey, false);
    description->wrap = true;
    details->_descriptionText = description;

    // Column centres. With rows 430 wide, the left column spans -440 to -10 and the right one 10
    // to 440, leaving a gap of 20. Rows are 96 high and step by 110, leaving 14 between them.
    const float left = -225.0f, right = 225.0f;
    details->_healthField = StatLine(card, "Health", {left, -945.0f}, kRed, "HEALTH", MenuPicture::Heart);
    details->_unitDamageField = StatLine(card, "UnitDamage", {right, -945.0f}, kBlue, "DAMAGE", MenuPicture::Sword);
    details->_siegeDamageField = StatLine(card, "SiegeDamage", {left, -1055.0f}, kPink, "SIEGE", MenuPicture::Tower);
    details->_speedField = StatLine(card, "Speed", {right, -1055.0f}, kGreen, "SPEED", MenuPicture::Bolt);
    details->_incomeField = StatLine(card, "Income", {left, -1165.0f}, kGold, "INCOME", MenuPicture::Coin);
    details->_rangeField = StatLine(card, "Range", {right, -1165.0f}, kGrey, "RANGE", MenuPicture::Reach);

    RectTransform* parts = eui::CreateRect(card, "Parts", {0.5f, 1.0f}, {0.0f, -1280.0f}, {360.0f, 80.0f});
    eui::CreatePanel(parts, kPanel, 40.0f)->raycastTarget = false;
    RectTransform* arrow = eui::CreateRect(parts, "Arrow", {0.0f, 0.5f}, {18.0f, 0.0f}, {56.0f, 56.0f});
    // Starts with the "not enough" arrow; both sprites are stored so that the controller can swap
    // them without loading anything.
    details->_partsArrowImage = AddMenuPicture(arrow, MenuPicture::ArrowNotEnough);
    details->_partsArrowEnough = MenuSprite(MenuPicture::ArrowEnough);
    details->_partsArrowNotEnough = MenuSprite(MenuPicture::ArrowNotEnough);
    engine::Text* partsText = Label(parts, "Text", {0.5f, 0.5f}, {30.0f, 0.0f}, {260.0f, 70.0f}, "", 46.0f, kWhite);
    details->_partsAmountText = partsText;
    details->_partsColorEnough = kGreen;
    details->_partsColorNotEnough = kWhite;
    // The arrow belongs to the parts line: it goes with the text at the top level.
    arrow->SetParent(partsText->transform(), false);

    // Built without a caption of its own, since it needs two lines: the word above, the coin and
    // price below. It spans -450 to -10 from the card's centre and the equip button 50 to 450, so
    // both keep 50 units from the card's edges.
    engine::Button* upgrade = Button(card, "Upgrade", {0.5f, 0.0f}, {-230.0f, 40.0f}, {440.0f, 150.0f}, "", kGreen);
    Label(upgrade->transform(), "Caption", {0.5f, 1.0f}, {0.0f, -12.0f}, {400.0f, 60.0f}, "UPGRADE", 44.0f, kWhite);
    RectTransform* coin = eui::CreateRect(upgrade->transform(), "Coin", {0.5f, 0.0f}, {-62.0f, 22.0f}, {56.0f, 56.0f});
    AddMenuPicture(coin, MenuPicture::Coin);
    engine::Text* price =
        Label(upgrade->transform(), "Price", {0.5f, 0.0f}, {82.0f, 16.0f}, {200.0f, 66.0f}, "", 54.0f, kWhite);
    // Left-aligned so the number always starts right after the coin: the coin ends at -62 + 28 =
    // -34, the price box begins at 82 - 100 = -18, whatever the number of digits.
    price->alignment = engine::TextAnchor::MiddleLeft;
    // Ties the button and its price text together, so the controller reaches both through the one
    // _upgradeButton field.
    auto* upgradeText = upgrade->gameObject()->AddComponent<ButtonTextInside>();
    upgradeText->_button = upgrade;
    upgradeText->_text = price;
    upgrade->onClick.AddListener([ref] {
        if (ref) ref->ClickUpgrade();
    });
    details->_upgradeButton = upgradeText;

    engine::Button* equip = Button(card, "Equip", {0.5f, 0.0f}, {250.0f, 40.0f}, {400.0f, 150.0f}, "EQUIP", kBlue);
    equip->onClick.AddListener([ref] {
        if (ref) ref->ClickEquip();
    });
    // The field takes the Button component itself, not its GameObject.
    details->_equipButtonGO = equip;

    page->gameObject()->SetActive(false);
    return details;
}

}  // namespace

// The builders capture nothing and make a new tree under the given parent on each call, so cards
// share no objects with each other.
void RegisterCollectionContent(engine::AssetDatabase& assets) {
    assets.RegisterTemplate(kUnitCardTemplate, [](Transform* parent) { return BuildOwnedCard(parent); });
    assets.RegisterTemplate(kLockedUnitCardTemplate, [](Transform* parent) { return BuildLockedCard(parent); });
}

void BuildCollectionScreens(Transform* menuCanvas, MainMenuScreen& screen) {
    // Created first, so the details page is the later sibling on the same canvas and lies over the
    // collection.
    screen.collectionScreen = BuildCollectionScreen(menuCanvas);
    screen.detailsScreen = BuildDetailsScreen(menuCanvas);
    // An equip from the details greets the new unit with pieces of its slot's colour.
    MainMenuUnitSlot::equipBurst = [](Transform* platform, int slot) {
        // The hook is a static member, one for all slots, and the lambda captures nothing, so it
        // does not depend on the screens built above.
        BurstStyle pieces;
        pieces.count = 22;
        pieces.speed = 3.4f;
        pieces.rise = 4.6f;
        pieces.gravity = 9.0f;
        pieces.size = 0.3f;
        pieces.lifetime = 0.8f;
        pieces.unscaledTime = true;
        // Starts a quarter of a unit above the platform's origin, so the pieces do not begin
        // inside its base.
        PieceBurst::Spawn(platform, platform->position() + glm::vec3(0.0f, 0.25f, 0.0f), pieces,
                          palette::SlotColor(slot));
    };
}

}  // namespace gumbrawl
