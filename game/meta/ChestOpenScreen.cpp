/*
 * Draws a chest's reward, grants and saves it, and only then plays it back as a timed sequence.
 * OpenChest runs the whole chain: the drawn lists feed the grant and the cards, and the cards with
 * their resting places feed BuildReveal. The sequence calls back into BurstOpen, ShowGold and
 * finally Revealed, which sets the end state again so that a skipped reveal looks the same as a
 * finished one. The menu's gold display is held when the chest opens and released by ShowGold,
 * Revealed or the closing tap.
 */
#include "game/meta/ChestOpenScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/SaveController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/UiSparkBurst.h"
#include "game/meta/UnitCardVisual.h"

namespace gumbrawl {

namespace {

// A uniform integer in x..y, both ends included (ends in either order).
int DrawInclusive(glm::ivec2 range) {
    const int lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
    // Equal ends give the value straight away, without using up a random number.
    if (lo == hi) return lo;
    // Random::Range is [min, max): draw an offset below the span in 64 bits.
    const int64_t span = static_cast<int64_t>(hi) - lo + 1;
    // For 2..5 the span is 4, the remainder is 0..3 and the result 2..5.
    const auto offset = static_cast<int64_t>(engine::Random::NextBits() % static_cast<uint64_t>(span));
    return static_cast<int>(lo + offset);
}

int AddClamped(int a, int b) {
    // The sum is made in 64 bits and then cut to the int range: 2147483600 + 100 stays at
    // 2147483647 instead of overflowing.
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

std::string ChestName(const ChestConfiguration& chest) {
    if (!chest.chestImageInactive.empty()) return chest.chestImageInactive;
    if (!chest.chestImageActive.empty()) return chest.chestImageActive;
    return "(unnamed chest)";
}

// A bad definition is reported once per run, not at every opening.
void ReportOnce(const std::string& name, const std::string& what) {
    // The key holds the message as well as the name, so a chest whose drawn count varies can
    // report once for each different count.
    static std::set<std::string> reported;
    if (reported.insert(name + "|" + what).second) engine::LogWarning("Chest '{}': {}", name, what);
}

}  // namespace

const UnitDatabase& ChestOpenScreen::DB() { return BlorbCollectionController::Database(); }

void ChestOpenScreen::GenerateReward(const ChestConfiguration& chest) {
    // The clamp comes after the draw, so a range reaching below zero makes zero more likely:
    // -5..10 gives 0 for six of its sixteen values.
    _goldReward = std::max(0, DrawInclusive(chest.moneyGainedRange));
    int count = std::max(0, DrawInclusive(chest.cardTypesGainedRange));
    cardTypesReward.clear();
    cardPartsAmountReward.clear();

    // Counts the different classes in the pool. The redraw loop below ends only because the count
    // is capped to this number; asking for more would leave it searching forever for a class not
    // yet drawn.
    const std::set<UnitClass> distinct(chest.cardTypesAvailable.begin(), chest.cardTypesAvailable.end());
    if (count > static_cast<int>(distinct.size())) {
        ReportOnce(ChestName(chest), distinct.empty()
                                         ? "its card pool is empty; it gives gold only"
                                         : "asks for " + std::to_string(count) + " card classes but its pool holds " +
                                               std::to_string(distinct.size()) + "; capped");
        count = static_cast<int>(distinct.size());
    }
    // The draw runs over the full list, repeats included. An empty pool has already brought the
    // count to 0, so no draw is made from it.
    const int poolSize = static_cast<int>(chest.cardTypesAvailable.size());
    for (int i = 0; i < count; ++i) {
        // A class listed twice is twice as likely; redraw until it is a new one.
        UnitClass drawn;
        do {
            drawn = chest.cardTypesAvailable[static_cast<size_t>(engine::Random::Range(0, poolSize))];
        } while (std::find(cardTypesReward.begin(), cardTypesReward.end(), drawn) != cardTypesReward.end());
        cardTypesReward.push_back(drawn);
        // Parts are drawn separately for each class and pushed together with it, which keeps the
        // two lists matched by index.
        cardPartsAmountReward.push_back(std::max(0, DrawInclusive(chest.cardPartsGainedRange)));
    }
}

void ChestOpenScreen::GiveReward() {
    CardProgressTable& progress = MetaResourcesController::CardProgress();
    for (size_t i = 0; i < cardTypesReward.size(); ++i) {
        const int parts = cardPartsAmountReward[i];
        // An owned class gains parts and keeps its other progress fields. A class without an entry
        // gets one even when it drew 0 parts, since the entry itself is the unlock.
        if (CardProgressData* owned = progress.Find(cardTypesReward[i])) {
            owned->parts = AddClamped(owned->parts, parts);
        } else {
            progress[cardTypesReward[i]] =
                CardProgressData{.isUnlocked = true, .parts = parts, .level = 0, .isNew = true};
        }
    }
    MetaResourcesController::SetGold(AddClamped(MetaResourcesController::Gold(), _goldReward));
}

void ChestOpenScreen::OpenChest(const ChestConfiguration& chest, engine::RectTransform* from) {
    gameObject()->SetActive(true);
    // The menu's gold shows the reward only when the reveal shows it.
    if (MainMenuScreen* menu = MainMenuScreen::Instance()) menu->HoldGold();

    GenerateReward(chest);
    std::vector<bool> isNew;
    // Has to be read before GiveReward, which adds an entry for every rewarded class; afterwards
    // none would count as new.
    for (UnitClass c : cardTypesReward) isNew.push_back(!MetaResourcesController::CardProgress().Contains(c));
    GiveReward();
    // The reward (and the emptied slot) reach the disk now, before anything
    // is shown: closing the game during the reveal keeps them.
    if (SaveController* saves = SaveController::Instance(); saves && saves->SaveGameData()) saves->isShoudSave = false;

    glm::vec2 chestFrom = _chestStartPos ? _chestStartPos->anchoredPosition : glm::vec2(0.0f);
    // Without a slot rectangle the chest starts at zero size and grows out of the start marker.
    glm::vec2 chestFromSize{0.0f};
    if (_chestImage) {
        engine::RectTransform* rt = _chestImage->rectTransform();
        // The full size is taken once, while the picture still has it. The lines below overwrite
        // sizeDelta, so a later opening could otherwise pick up a shrunken size; zero means not
        // taken yet.
        if (_chestSize == glm::vec2(0.0f)) _chestSize = rt->sizeDelta;
        chestFromSize = _chestSize;
        auto* panel = dynamic_cast<engine::RectTransform*>(rt->parent());
        if (from && panel) {  // its slot, in the panel's space (the picture is anchored at the centre)
            chestFrom = from->rect().center() - panel->rect().center();
            // The shorter side makes a square: a 200 by 260 slot gives a 200 by 200 chest.
            chestFromSize = glm::vec2(std::min(from->rect().width(), from->rect().height()));
        }
        rt->anchoredPosition = chestFrom;
        rt->sizeDelta = chestFromSize;
        _chestImage->sprite = _chestClosedSprite;
    }
    if (_textCollectRT && _textCollectStartPos)
        _textCollectRT->anchoredPosition = _textCollectStartPos->anchoredPosition;
    if (_currencyRootGO) _currencyRootGO->SetActive(false);
    if (_goldField) _goldField->SetText(std::to_string(_goldReward));

    // The order matters: the old cards go first, ShowCards then fills the card and place lists,
    // and BuildReveal reads both to time the cards.
    ClearCards();
    if (_cardsRoot) _cardsRoot->gameObject()->SetActive(false);
    ShowCards(isNew);
    BuildReveal();
}

// The reveal, as shares of transitionDuration: the rise and the caption's
// slide, the shake, the burst, the cards one after another, the gold last.
void ChestOpenScreen::BuildReveal() {
    // The floor keeps the timings positive when the duration is zero or negative. At the default 3
    // seconds the rise takes 1.26, the shake 0.42, the burst comes at 1.68 and the gold at 2.52,
    // leaving 0.48 for its count.
    const float total = std::max(transitionDuration, 0.01f);
    const float rise = 0.42f * total, shake = 0.14f * total, openAt = rise + shake;
    const float goldAt = 0.84f * total, goldTime = total - goldAt;
    // The old sequence is killed before the new one is stored, because its OnKill handler empties
    // openingSeq.
    openingSeq.Kill();
    openingSeq = engine::NewSequence();
    if (_chestImage && _chestEndPos) {
        engine::RectTransform* rt = _chestImage->rectTransform();
        const glm::vec2 end = _chestEndPos->anchoredPosition, size = _chestSize;
        openingSeq.Insert(0.0f, engine::TweenAnchoredPosition(
                                    rt, [rt] { return rt->anchoredPosition; },
                                    [rt](glm::vec2 p) { rt->anchoredPosition = p; }, end, rise)
                                    .SetEase(engine::Ease::OutCubic));
        openingSeq.Insert(0.0f,
                          engine::TweenAnchoredPosition(
                              rt, [rt] { return rt->sizeDelta; }, [rt](glm::vec2 v) { rt->sizeDelta = v; }, size, rise)
                              .SetEase(engine::Ease::OutBack));
        // The shake: side to side, dying out, ending where it started.
        openingSeq.Insert(rise, engine::TweenValue(rt, 0.0f, 1.0f, shake, [rt, end](float k) {
                                    // Five full swings over the shake, up to 22 units wide and
                                    // shrinking with 1 - k. At k = 0.05 the sine is at its peak
                                    // and the offset is 22 * 0.95 = 20.9; at k = 1 the factor is
                                    // 0.
                                    const float swing = std::sin(k * 6.2831853f * 5.0f) * 22.0f * (1.0f - k);
                                    rt->anchoredPosition = end + glm::vec2(swing, 0.0f);
                                }).SetEase(engine::Ease::Linear));
    }
    if (_textCollectRT && _textCollectEndPos) {
        engine::RectTransform* rt = _textCollectRT.Get();
        openingSeq.Insert(
            0.0f, engine::TweenAnchoredPosition(
                      rt, [rt] { return rt->anchoredPosition; }, [rt](glm::vec2 p) { rt->anchoredPosition = p; },
                      _textCollectEndPos->anchoredPosition, rise));
    }
    // The callbacks hold a Ref and test it, so they do nothing once the screen is gone.
    engine::Ref<ChestOpenScreen> self(this);
    openingSeq.InsertCallback(openAt, [self] {
        if (self) self->BurstOpen();
    });
    // The cards come out one by one between the burst and the gold, each
    // rising into its place.
    const size_t n = _currentCards.size();
    // Shares the time before the gold among the cards, at most 0.35 seconds apart. At 3 seconds
    // there is 0.74 to share: three cards come about 0.247 apart, while one or two get the full
    // 0.35.
    const float step = n > 0 ? std::min(0.35f, (goldAt - openAt - 0.1f) / float(n)) : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* go = _currentCards[i].Get();
        auto* rt = go ? go->transformAs<engine::RectTransform>() : nullptr;
        if (!rt) continue;
        const float at = openAt + 0.08f + step * float(i);
        const glm::vec2 place = _cardPlaces[i];
        // The card waits hidden, 140 units below its place, until its own callback switches it on.
        rt->anchoredPosition = place - glm::vec2(0.0f, 140.0f);
        go->SetActive(false);
        engine::Ref<engine::GameObject> card(go);
        openingSeq.InsertCallback(at, [card] {
            if (card) card->SetActive(true);
        });
        // A card takes at least 0.2 seconds to rise, so with many cards the next one starts before
        // the last has settled.
        openingSeq.Insert(at, engine::TweenAnchoredPosition(
                                  rt, [rt] { return rt->anchoredPosition; },
                                  [rt](glm::vec2 p) { rt->anchoredPosition = p; }, place, std::max(step, 0.2f))
                                  .SetEase(engine::Ease::OutBack));
    }
    openingSeq.InsertCallback(goldAt, [self] {
        if (self) self->ShowGold();
    });
    if (_goldField) {
        UITextInside* field = _goldField.Get();
        // The count runs in float, which holds every whole number exactly only up to 16777216;
        // Revealed writes the integer reward at the end.
        openingSeq.Insert(goldAt, engine::TweenValue(field, 0.0f, float(_goldReward), goldTime, [field](float v) {
                              field->SetText(std::to_string(static_cast<int>(std::lround(v))));
                          }));
    }
    // Interface time: the reveal runs whatever the game's time scale.
    openingSeq.SetUnscaled(true)
        .OnComplete([self] {
            // Reached by running out as well as by the Complete call in Click.
            if (self) self->Revealed();
        })
        .OnKill([self] {
            if (self) self->openingSeq = {};
        });
}

void ChestOpenScreen::ShowCards(const std::vector<bool>& isNew) {
    _cardPlaces.clear();
    // Without a root or template the card lists stay empty and the reveal plays without cards; the
    // reward has already been granted.
    if (!_cardsRoot || !_cardTemplate) return;
    const int n = static_cast<int>(cardTypesReward.size());
    const int perRow = std::max(1, _cardsPerRow);
    // Division rounded up: 7 cards at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (n + perRow - 1) / perRow;
    for (int i = 0; i < n; ++i) {
        const UnitMetadata* metadata = DB().Find(cardTypesReward[static_cast<size_t>(i)]);
        // Skipping leaves a gap in the grid, as places follow the reward index, but the card and
        // place lists still match because both are pushed below.
        if (!metadata) continue;  // granted all the same; the catalogue has no picture of it
        engine::GameObject* go = engine::Instantiate(_cardTemplate, _cardsRoot.Get());
        if (auto* card = go->GetComponent<UnitCardVisual>()) {
            card->ShowUnitCard(*metadata);
            // The card shows the parts won from this chest, not the total owned.
            card->SetPartsTextForced(std::to_string(cardPartsAmountReward[static_cast<size_t>(i)]));
            if (isNew[static_cast<size_t>(i)]) card->MarkNew(true);
        }
        // Reward cards are for looking at: a tap on one reaches the panel.
        if (auto* button = go->GetComponent<engine::Button>()) button->SetEnabled(false);
        // Rows of up to perRow cards, each row centred, rows downward around the middle.
        const int row = i / perRow, inRow = std::min(perRow, n - row * perRow);
        // With 5 cards, 3 per row and 300 by 400 spacing, the first card lands at (-300, 200). The
        // fourth starts a row of two and lands at (-150, -200).
        const glm::vec2 place{(static_cast<float>(i % perRow) - (inRow - 1) * 0.5f) * _cardSpacing.x,
                              ((rows - 1) * 0.5f - static_cast<float>(row)) * _cardSpacing.y};
        if (auto* rt = go->transformAs<engine::RectTransform>()) {
            // Anchored at the centre, the card reads its place as an offset from the middle of the
            // root.
            rt->SetAnchor({0.5f, 0.5f});
            rt->anchoredPosition = place;
        }
        _cardPlaces.push_back(place);
        _currentCards.emplace_back(go);
    }
}

void ChestOpenScreen::BurstOpen() {
    if (_chestImage) {
        _chestImage->sprite = _chestOpenSprite;
        if (auto* panel = dynamic_cast<engine::RectTransform*>(_chestImage->rectTransform()->parent()))
            UiSparkBurst::Spawn(panel, _chestImage->rectTransform()->anchoredPosition, {1.0f, 0.86f, 0.32f, 1.0f},
                                {.count = 18, .distance = 360.0f, .size = 40.0f, .lifetime = 0.7f});
    }
    // Switching the root on does not show the cards yet: those the reveal has hidden wait for
    // their own callbacks.
    if (_cardsRoot) _cardsRoot->gameObject()->SetActive(true);
}

void ChestOpenScreen::ShowGold() {
    if (_currencyRootGO) _currencyRootGO->SetActive(true);
    // OpenChest wrote the full amount into this field, so it is reset before the count begins.
    if (_goldField) _goldField->SetText("0");
    const float total = std::max(transitionDuration, 0.01f);
    // The last 0.16 of the reveal is the same span as the count in BuildReveal, so both gold
    // displays run for equal time.
    if (MainMenuScreen* menu = MainMenuScreen::Instance()) menu->ReleaseGold(0.16f * total);
}

void ChestOpenScreen::Revealed() {
    // Everything at its end, also after a skip.
    if (_chestImage) _chestImage->sprite = _chestOpenSprite;
    if (_currencyRootGO) _currencyRootGO->SetActive(true);
    if (_cardsRoot) _cardsRoot->gameObject()->SetActive(true);
    if (_goldField) _goldField->SetText(std::to_string(_goldReward));
    // Puts back what a card's callback and tween would have done, so the result does not depend on
    // which of them ran.
    for (size_t i = 0; i < _currentCards.size() && i < _cardPlaces.size(); ++i)
        if (engine::GameObject* go = _currentCards[i].Get()) {
            go->SetActive(true);
            if (auto* rt = go->transformAs<engine::RectTransform>()) rt->anchoredPosition = _cardPlaces[i];
        }
    if (MainMenuScreen* menu = MainMenuScreen::Instance()) menu->ReleaseGold(0.4f);
}

bool ChestOpenScreen::IsRevealing() const {
    return openingSeq.IsValid() && openingSeq.IsPlaying() && !openingSeq.IsComplete();
}

void ChestOpenScreen::Click() {
    if (IsRevealing()) {
        // The return keeps the panel open, so the finished reward can be seen before a second tap
        // closes it.
        openingSeq.Complete();  // positions at their ends; the reveal follows
        return;
    }
    gameObject()->SetActive(false);
    // Closing also releases the menu's gold, so a hold cannot outlast the panel.
    if (MainMenuScreen* menu = MainMenuScreen::Instance()) menu->ReleaseGold(0.0f);
}

void ChestOpenScreen::ClearCards() {
    for (auto& card : _currentCards)
        if (card) engine::Object::Destroy(card.Get());
    // The places are left alone here; ShowCards clears them before laying out the next cards.
    _currentCards.clear();
}

}  // namespace gumbrawl
