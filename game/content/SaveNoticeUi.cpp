/*
 * Builds the strip that shows a save notice on a canvas of its own and hands its panel and label
 * to the SaveNotice component.
 */
#include "game/content/SaveNoticeUi.h"

#include "engine/ui/UiFactory.h"
#include "game/content/MenuUi.h"
#include "game/ui/SaveNotice.h"

namespace gumbrawl {
namespace eui = engine::ui;

SaveNotice* BuildSaveNotice(engine::Transform* uiRoot) {
    // Ten above the loading canvas's order, so the strip also shows while a level loads.
    engine::Canvas* canvas = eui::CreateCanvas("SaveNoticeCanvas", kLoadingCanvasOrder + 10, uiRoot);
    auto* notice = canvas->gameObject()->AddComponent<SaveNotice>();
    engine::RectTransform* strip =
        eui::CreateRect(canvas->transform(), "SaveNotice", {0.5f, 1.0f}, {0.0f, -4.0f}, {1040.0f, 58.0f});
    eui::CreatePanel(strip, {0.12f, 0.06f, 0.10f, 0.88f}, 29.0f)->raycastTarget = false;  // never takes a tap
    engine::Text* label = eui::CreateLabel(strip, "", 30.0f, {1.0f, 0.86f, 0.55f, 1.0f});
    label->ellipsis = true;
    label->wrap = false;  // one line: a long notice shrinks, then ends in "…"
    label->minFontSize = 20.0f;
    notice->panel = strip->gameObject();
    notice->text = label;
    // The component sits on the canvas, not the strip, so hiding the strip leaves it active.
    strip->gameObject()->SetActive(false);
    return notice;
}

}  // namespace gumbrawl
