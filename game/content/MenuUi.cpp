/*
 * Builds the main menu's widget trees and wires their clicks to the controllers. The small helpers
 * for labels, buttons and dimmers set the look and language hookup, and the panel builders compose
 * them; BuildMenuUi then assembles the menu canvas and hands the created texts, panels and
 * controllers to MainMenuScreen and GlobalUIManager. Click listeners capture engine::Ref handles
 * and test them when the click arrives, instead of keeping raw pointers to the controllers.
 * Siblings draw in creation order, so the order of the build calls also decides what covers what.
 * The two lookup functions find the finished canvas and the chest band by name, so they give a
 * result only after BuildMenuUi has run.
 */
#include "game/content/MenuUi.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"
#include "game/content/CollectionUi.h"
#include "game/content/MenuPictures.h"
#include "game/content/OpponentSearchUi.h"
#include "game/content/TitleLogo.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/PlayerProfileCustomisation.h"
#include "game/meta/SettingsScreen.h"
#include "game/ui/BackClosable.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Toast.h"

namespace gumbrawl {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
namespace eui = engine::ui;

namespace ui_style {

// The same string serves as first text and as the key given to LocalizedText. Pass an empty string
// when other code fills the label later, as the balance amount and the toast do.
engine::Text* Label(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                    const std::string& text, float fontSize, const glm::vec4& color, bool bold) {
    RectTransform* rt = eui::CreateRect(parent, name, anchor, position, size);
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    // The floor scales with the size asked for: the 120 unit loading title may shrink to 72, a 60
    // unit caption to 36.
    t->minFontSize = fontSize * kTextFloor;
    t->color = color;
    t->bold = bold;
    t->wrap = false;
    LocalizedText::Attach(t, text);
    return t;
}

// Inside ui_style the plain name Button is this function, so the component type is written
// engine::Button throughout.
engine::Button* Button(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                       const std::string& label, const glm::vec4& color) {
    engine::Button* b = eui::CreateButton(parent, name, anchor, position, size, label, {}, color);
    // The button tints its target graphic, so this points it at the plate's own Image.
    b->targetGraphic = b->GetComponent<engine::Image>();
    // The search passes true to take in inactive children as well, and a button without a text
    // child skips this step.
    if (auto* text = b->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        text->wrap = false;
        text->minFontSize = text->fontSize * kTextFloor;
        LocalizedText::Attach(text, label);
    }
    return b;
}

RectTransform* Dimmer(Transform* parent, const std::string& name) {
    RectTransform* rt = eui::CreateStretched(parent, name);
    eui::CreatePanel(rt, kDim, 0.0f);  // a raycast target: presses stop here
    return rt;
}

// Bars are centred at +0.28, 0 and -0.28 of the width. For the 130 unit settings button that is
// 36.4, 0 and -36.4, with each bar 71.5 by 15.6 units.
void MenuGlyph(Transform* button, float width) {
    for (int i = 0; i < 3; ++i) {
        RectTransform* bar = eui::CreateRect(button, "Bar", {0.5f, 0.5f}, {0.0f, (1 - i) * width * 0.28f},
                                             {width * 0.55f, width * 0.12f});
        // The radius is half the bar's height, which gives round ends. Raycasts are off so that a
        // press on a bar lands on the button beneath it.
        eui::CreatePanel(bar, kWhite, width * 0.06f)->raycastTarget = false;
    }
}

}  // namespace ui_style

namespace {

using namespace ui_style;

// One switch row of the settings panel: an on/off lamp and its caption.
engine::Button* SettingsSwitch(Transform* card, const std::string& name, float y, engine::Image*& lamp,
                               engine::Text*& caption) {
    // The button gets an empty label because the row has its own left-aligned caption beside the
    // lamp. The lamp and caption go back through the reference parameters, for the caller to store
    // in its screen.
    engine::Button* b = Button(card, name, {0.5f, 1.0f}, {0.0f, y}, {680.0f, 140.0f}, "", kInk);
    RectTransform* lampRect = eui::CreateRect(b->transform(), "Lamp", {0.0f, 0.5f}, {40.0f, 0.0f}, {70.0f, 70.0f});
    lamp = eui::CreatePanel(lampRect, kGreen, 35.0f);
    // The lamp lies on top of the button and would otherwise catch the press itself.
    lamp->raycastTarget = false;
    caption = Label(b->transform(), "Caption", {0.0f, 0.5f}, {140.0f, 0.0f}, {500.0f, 100.0f}, "", 54.0f, kWhite);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    return b;
}

void BuildLoadingScreen(GameObject* loadingRoot) {
    // A missing root just leaves the loading screen unbuilt.
    if (!loadingRoot) return;
    engine::Canvas* canvas = eui::CreateCanvas("LoadingCanvas", kLoadingCanvasOrder, loadingRoot->transform());
    RectTransform* back = eui::CreateStretched(canvas->transform(), "Background");
    eui::CreatePanel(back, kScreenBack, 0.0f);
    Label(canvas->transform(), "Title", {0.5f, 0.5f}, {0.0f, 120.0f}, {900.0f, 160.0f}, "GUMBRAWL", 120.0f, kGold);
    Label(canvas->transform(), "Caption", {0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 100.0f}, "LOADING...", 60.0f, kWhite);
}

// The profile dialog: the face (tap to open the chooser), the choices that
// slide out below it, and the name field.
GameObject* BuildProfilePanel(Transform* canvas) {
    // The panel stretches over the whole canvas so that its dimmer does too. The dimmer is created
    // before the card and therefore lies behind it, leaving the card's controls reachable.
    RectTransform* panelRect = eui::CreateStretched(canvas, "ProfilePanel");
    GameObject* panel = panelRect->gameObject();
    Dimmer(panelRect, "Dimmer");
    RectTransform* card = eui::CreateRect(panelRect, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 760.0f});
    eui::CreatePanel(card, kCard, 48.0f);
    Label(card, "Title", {0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 100.0f}, "PROFILE", 72.0f, kInk);

    auto* profile = panel->AddComponent<PlayerProfileCustomisation>();
    profile->iconSprites = PlayerIconSprites();
    engine::Ref<PlayerProfileCustomisation> profileRef(profile);

    // Face and choices share anchors and a centred pivot: closed, a choice
    // stands right behind the face; open, they line up below it. Choices come
    // first so that, stacked, they draw behind the face.
    auto iconRect = [card](const std::string& name, float size) {
        // Offsets are measured from the card's top left corner. With the pivot centred, rectangles
        // of different sizes share one middle: the 160 unit face spans x 70 to 230 and a 130 unit
        // choice 85 to 215, so a closed choice is fully covered.
        RectTransform* rt = eui::CreateRect(card, name, {0.0f, 1.0f}, {150.0f, -240.0f}, {size, size});
        rt->pivot = {0.5f, 0.5f};
        return rt;
    };
    for (int i = 0; i < 2; ++i) {
        RectTransform* rt = iconRect("Choice" + std::to_string(i), 130.0f);
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        auto* button = rt->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic = image;
        engine::Ref<engine::Image> imageRef(image);
        // The clicked image is passed along, so one handler can tell the two choices apart.
        button->onClick.AddListener([profileRef, imageRef] {
            if (profileRef && imageRef) profileRef->ChooserClicked(imageRef.Get());
        });
        // The list keeps creation order, Choice0 before Choice1.
        profile->iconChoosers.emplace_back(image);
    }
    RectTransform* faceRect = iconRect("Face", 160.0f);
    auto* face = faceRect->gameObject()->AddComponent<engine::Image>();
    auto* faceButton = faceRect->gameObject()->AddComponent<engine::Button>();
    faceButton->targetGraphic = face;
    faceButton->onClick.AddListener([profileRef] {
        if (profileRef) profileRef->ClickFace();
    });
    profile->iconImage = face;

    Label(card, "NameCaption", {0.0f, 1.0f}, {290.0f, -150.0f}, {540.0f, 60.0f}, "NAME", 40.0f, kGrey)->alignment =
        engine::TextAnchor::MiddleLeft;
    // Caption, field and hint share x 290 and width 540, forming one column to the right of the
    // face that ends at 830 of the card's 900 units.
    RectTransform* fieldRect = eui::CreateRect(card, "NameField", {0.0f, 1.0f}, {290.0f, -215.0f}, {540.0f, 110.0f});
    auto* fieldBack = eui::CreatePanel(fieldRect, {0.86f, 0.85f, 0.93f, 1.0f}, 24.0f);
    auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();
    field->targetGraphic = fieldBack;
    // Text and placeholder have the same rectangle, so the typed name appears where the
    // placeholder stood.
    engine::Text* fieldText = Label(fieldRect, "Text", {0.0f, 0.5f}, {24.0f, 0.0f}, {500.0f, 90.0f}, "", 52.0f, kInk);
    fieldText->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* placeholder =
        Label(fieldRect, "Placeholder", {0.0f, 0.5f}, {24.0f, 0.0f}, {500.0f, 90.0f}, "your name", 48.0f, kGrey, false);
    placeholder->alignment = engine::TextAnchor::MiddleLeft;
    field->textComponent = fieldText;
    field->placeholder = placeholder;
    // The name arrives by value, so it can be moved on to the controller without another copy.
    field->onValueChanged.AddListener([profileRef](std::string name) {
        if (profileRef) profileRef->PlayerNameChanged(std::move(name));
    });
    profile->_nameField = field;
    Label(card, "Hint", {0.0f, 1.0f}, {290.0f, -350.0f}, {540.0f, 60.0f}, "Tap your face to change it", 36.0f, kGrey,
          false)
        ->alignment = engine::TextAnchor::MiddleLeft;

    engine::Ref<GameObject> panelRef(panel);
    // One closure serves both the Done button and the back action, so the two ways out behave
    // alike. It hides the panel without destroying it, and the profile button can show the same
    // panel again.
    auto close = [panelRef] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(false);
        if (panelRef) panelRef->SetActive(false);
    };
    Button(card, "Done", {0.5f, 0.0f}, {0.0f, 40.0f}, {360.0f, 120.0f}, "DONE", kGreen)->onClick.AddListener(close);
    panel->AddComponent<BackClosable>()->close = close;
    // Deactivated last, once the whole tree and its listeners are in place; the dialog starts
    // closed.
    panel->SetActive(false);
    return panel;
}

}  // namespace

// Builds a settings canvas and returns its root object inactive. The SettingsScreen component sits
// on that same object, and the listeners reach it through a Ref.
GameObject* BuildSettingsScreen(Transform* root, const std::string& name, bool withMenuButton) {
    engine::Canvas* canvas = eui::CreateCanvas(name, kSettingsCanvasOrder, root);
    GameObject* go = canvas->gameObject();
    auto* screen = go->AddComponent<SettingsScreen>();
    // The ui_style names are visible here, outside the unnamed namespace, because the using
    // directive written inside it carries over to the enclosing namespace.
    screen->colorTextOn = kWhite;
    screen->colorTextOff = kGrey;
    Dimmer(canvas->transform(), "Dimmer");
    // The card is 140 units taller with the menu button, which stands 150 above Close. Both are
    // anchored to the bottom edge, so Close keeps its distance from it in either form.
    const float height = withMenuButton ? 1070.0f : 930.0f;
    RectTransform* card = eui::CreateRect(canvas->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, height});
    eui::CreatePanel(card, kCard, 48.0f);
    Label(card, "Title", {0.5f, 1.0f}, {0.0f, -30.0f}, {700.0f, 100.0f}, "SETTINGS", 72.0f, kInk);

    engine::Ref<SettingsScreen> ref(screen);
    // These two locals are reused for each switch row. The next SettingsSwitch call overwrites
    // them, so they must be copied into the screen's fields before it; otherwise two rows would
    // share one lamp and caption.
    engine::Image* lamp = nullptr;
    engine::Text* caption = nullptr;
    // The rows step down by 170 units and are 140 high, which leaves 30 between them: -170, -340,
    // then -510 for the language row.
    SettingsSwitch(card, "Sound", -170.0f, lamp, caption)->onClick.AddListener([ref] {
        if (ref) ref->SwitchSound();
    });
    screen->soundImage = lamp;
    screen->soundTextContainer = caption;
    SettingsSwitch(card, "Vibration", -340.0f, lamp, caption)->onClick.AddListener([ref] {
        if (ref) ref->SwitchVibration();
    });
    screen->vibrationImage = lamp;
    screen->vibrationTextContainer = caption;
    engine::Button* language = Button(card, "Language", {0.5f, 1.0f}, {0.0f, -510.0f}, {680.0f, 140.0f}, "", kInk);
    language->onClick.AddListener([ref] {
        if (ref) ref->SwitchLanguage();
    });
    // The caption starts empty and is handed to SettingsScreen, since its text depends on the
    // current state and is not a fixed string.
    screen->languageTextContainer =
        Label(language->transform(), "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 100.0f}, "", 50.0f, kWhite);
    if (withMenuButton)
        Button(card, "Menu", {0.5f, 0.0f}, {0.0f, 190.0f}, {480.0f, 120.0f}, "MENU", kBlue)->onClick.AddListener([ref] {
            if (ref) ref->ClickMenu();
        });
    Button(card, "Close", {0.5f, 0.0f}, {0.0f, 40.0f}, {480.0f, 120.0f}, "CLOSE", kGreen)->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    go->SetActive(false);
    return go;
}

namespace {

using namespace ui_style;

// The "coming soon" toast: a dark pill at the lineup's feet, hidden until shown.
Toast* BuildToast(Transform* canvas) {
    // Anchored to the bottom edge like the chest slots band. The band's offset is 490 and its
    // height 320, so an offset of 880 puts the toast above it.
    RectTransform* rt = eui::CreateRect(canvas, "Toast", {0.5f, 0.0f}, {0.0f, 880.0f}, {800.0f, 110.0f});
    auto* toast = rt->gameObject()->AddComponent<Toast>();
    toast->_backing = eui::CreatePanel(rt, {0.08f, 0.07f, 0.18f, 0.92f}, 55.0f);
    // Neither the pill nor its text takes the pointer, so a visible toast does not block what lies
    // under it.
    toast->_backing->raycastTarget = false;
    toast->_text = Label(rt, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {780.0f, 100.0f}, "", 46.0f, kWhite);
    toast->_text->raycastTarget = false;
    rt->gameObject()->SetActive(false);
    return toast;
}

// A menu button that calls a MainMenuScreen handler.
engine::Button* ScreenButton(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, const std::string& label, const glm::vec4& color,
                             engine::Ref<MainMenuScreen> screen, void (MainMenuScreen::*handler)()) {
    // The handler is a pointer to a member function, called on whatever the Ref yields at click
    // time. If the screen is gone, the click does nothing.
    engine::Button* b = Button(parent, name, anchor, position, size, label, color);
    b->onClick.AddListener([screen, handler] {
        if (MainMenuScreen* s = screen.Get()) (s->*handler)();
    });
    return b;
}

// A dark balance plate: the currency's picture, the amount, and a "+" button.
engine::Text* BalancePlate(Transform* canvas, const std::string& name, glm::vec2 position, MenuPicture picture,
                           const std::string& buttonName, engine::Ref<MainMenuScreen> screen,
                           void (MainMenuScreen::*handler)()) {
    // The corner radius of 55 is half the plate's height of 110, so its ends are round.
    RectTransform* plate = eui::CreateRect(canvas, name, {1.0f, 1.0f}, position, {340.0f, 110.0f});
    eui::CreatePanel(plate, kPanel, 55.0f);
    AddMenuPicture(eui::CreateRect(plate, "Picture", {0.0f, 0.5f}, {8.0f, 0.0f}, {96.0f, 96.0f}), picture);
    // Starts empty and is returned to the caller, which stores it where the balance can be written
    // later.
    engine::Text* amount = Label(plate, "Amount", {0.0f, 0.5f}, {116.0f, 0.0f}, {130.0f, 90.0f}, "", 52.0f, kWhite);
    amount->alignment = engine::TextAnchor::MiddleLeft;
    engine::Button* plus =
        ScreenButton(plate, buttonName, {1.0f, 0.5f}, {-10.0f, 0.0f}, {90.0f, 90.0f}, "+", kGreen, screen, handler);
    // Half of the 90 unit side, which turns the square button into a circle.
    plus->GetComponent<engine::Image>()->cornerRadius = 45.0f;
    return amount;
}

}  // namespace

// Looks the canvas up by name on each call instead of caching it, so the name given in BuildMenuUi
// and the one searched for must stay the same constant.
engine::Transform* MainMenuCanvas(const GlobalUIManager& ui) {
    GameObject* root = ui.mainMenuUIGO.Get();
    return root ? root->transform()->Find(kMainMenuCanvasName) : nullptr;
}

// Goes from root to canvas to band, and a missing step gives null. Callers therefore have to check
// the result before building on it.
RectTransform* MainMenuChestSlotsArea(const GlobalUIManager& ui) {
    Transform* canvas = MainMenuCanvas(ui);
    Transform* area = canvas ? canvas->Find(kChestSlotsAreaName) : nullptr;
    return area ? area->gameObject()->transformAs<RectTransform>() : nullptr;
}

void BuildMenuUi(GlobalUIManager& ui) {
    // Runs before the root check, so the loading screen is built even when there is no main-menu
    // root. In that case nothing else is built and settingsScreenMenu is left as it was.
    BuildLoadingScreen(ui.loadingScreen.Get());
    GameObject* root = ui.mainMenuUIGO.Get();
    if (!root) return;
    engine::Canvas* canvas = eui::CreateCanvas(kMainMenuCanvasName, kMenuCanvasOrder, root->transform());
    Transform* c = canvas->transform();
    auto* screen = canvas->gameObject()->AddComponent<MainMenuScreen>();
    engine::Ref<MainMenuScreen> screenRef(screen);

    // The top bar: profile, gold, gems and settings.
    GameObject* profilePanel = BuildProfilePanel(c);
    // The panel is built before its button so that the button's listener can capture it. Opening
    // it needs no MainMenuScreen handler, just the click sound and SetActive.
    engine::Ref<GameObject> profileRef(profilePanel);
    Button(c, "Profile", kProfileButtonAnchor, kProfileButtonPosition, kProfileButtonSize, "PROFILE", kPink)
        ->onClick.AddListener([profileRef] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(true);
            if (profileRef) profileRef->SetActive(true);
        });
    screen->_moneyText = BalancePlate(c, "GoldPlate", {-185.0f, -74.0f}, MenuPicture::Coin, "Gold", screenRef,
                                      &MainMenuScreen::ClickGold);
    // The whole gem plate is one button with a fixed caption. It shares the gold plate's x offset
    // and width, so the two line up in a column.
    engine::Button* gems = ScreenButton(c, "Gems", {1.0f, 1.0f}, {-185.0f, -210.0f}, {340.0f, 100.0f}, "", kPanel,
                                        screenRef, &MainMenuScreen::ClickGems);
    AddMenuPicture(eui::CreateRect(gems->transform(), "Picture", {0.0f, 0.5f}, {12.0f, 0.0f}, {84.0f, 84.0f}),
                   MenuPicture::Gem);
    Label(gems->transform(), "Caption", {0.0f, 0.5f}, {112.0f, 0.0f}, {200.0f, 80.0f}, "GEMS", 46.0f, kWhite)
        ->alignment = engine::TextAnchor::MiddleLeft;
    engine::Button* settings =
        ScreenButton(c, "Settings", kMenuSettingsButtonAnchor, kMenuSettingsButtonPosition, kMenuSettingsButtonSize, "",
                     kInk, screenRef, &MainMenuScreen::ClickSettings);
    // Fills the button that was given an empty label above.
    MenuGlyph(settings->transform(), kMenuSettingsButtonSize.x);
    BuildTitleLogo(c, {0.5f, 1.0f}, {0.0f, -340.0f}, {1000.0f, 140.0f});

    // The lineup stands in the middle of the screen (the menu scene's
    // platforms); under it, the chest slots band, left empty here.
    eui::CreateRect(c, kChestSlotsAreaName, kChestSlotsAreaAnchor, kChestSlotsAreaPosition, kChestSlotsAreaSize);

    // The bottom block stacks without overlap: Collection and Shop are 150 high from offset 50,
    // Play is 220 high from 230, and the chest band starts at 490. The two lower buttons, 500 wide
    // at -262 and 262, leave 24 units between them.
    ScreenButton(c, "Play", kPlayButtonAnchor, kPlayButtonPosition, kPlayButtonSize, "PLAY", kGreen, screenRef,
                 &MainMenuScreen::ClickPlay);
    ScreenButton(c, "Collection", {0.5f, 0.0f}, {-262.0f, 50.0f}, {500.0f, 150.0f}, "COLLECTION", kBlue, screenRef,
                 &MainMenuScreen::ClickCollection);
    ScreenButton(c, "Shop", {0.5f, 0.0f}, {262.0f, 50.0f}, {500.0f, 150.0f}, "SHOP", {0.98f, 0.58f, 0.20f, 1.0f},
                 screenRef, &MainMenuScreen::ClickShop);

    // Has to come before the two blocks below, which read collectionScreen and detailsScreen from
    // the screen passed in here.
    BuildCollectionScreens(c, *screen);
    // Esc goes back from the collection and the details as their back buttons do.
    if (CollectionScreenController* collection = screen->collectionScreen.Get()) {
        engine::Ref<CollectionScreenController> ref(collection);
        // Attached to the controller's own object, and it calls the same ClickBack as the
        // on-screen button.
        collection->gameObject()->AddComponent<BackClosable>()->close = [ref] {
            if (ref) ref->ClickBack();
        };
    }
    if (DetailsScreenController* details = screen->detailsScreen.Get()) {
        engine::Ref<DetailsScreenController> ref(details);
        details->gameObject()->AddComponent<BackClosable>()->close = [ref] {
            if (ref) ref->ClickBack();
        };
    }
    // The profile dialog draws above the buttons and screens, the toast above all.
    profilePanel->transform()->SetAsLastSibling();
    screen->comingSoon = BuildToast(c);
    screen->profileCustomisation = profilePanel->GetComponent<PlayerProfileCustomisation>();

    // This canvas is a sibling of the menu canvas, not a child, and its sort order of 50 puts it
    // above the menu's 10. It is built without the menu button.
    ui.settingsScreenMenu = BuildSettingsScreen(root->transform(), "SettingsMenu", false);
}

}  // namespace gumbrawl
