/*
 * Checks text from glyph widths up to typed input, against real font metrics and a world stepped
 * frame by frame. The font cases measure and lay out strings directly. The widget cases place a
 * Text in a rectangle and judge the vertices that Populate emits or the size that Fit picks, often
 * by measuring again with the same font. The input cases click and type through the world's input
 * state and then compare the field, its label and the events recorded. Cases that measure or draw
 * glyphs skip themselves when the default font cannot be had.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

using namespace engine;
using namespace ui_fixture;

namespace {

// May return null, so each caller tests the result before using it. The skip has to stand in the
// test body, because GTEST_SKIP returns only from the function it is written in.
const Font* RequireFont() {
    const Font* f = Font::Default(false);
    return f;
}

TEST(Font, MeasuresAndWrapsByWords) {
    const Font* f = RequireFont();
    if (!f) GTEST_SKIP() << "DejaVu Sans not installed";
    const float w1 = f->MeasureWidth("Play", 40);
    EXPECT_GT(w1, 40);
    // Twice the width holds only while a string's width is the plain sum of its letters' advances,
    // with no kerning across the "yP" in the middle.
    EXPECT_NEAR(f->MeasureWidth("PlayPlay", 40), 2 * w1, 1e-3);
    EXPECT_NEAR(f->MeasureWidth("Play", 80), 2 * w1, 1e-3);  // widths scale with the size
    EXPECT_NEAR(f->MeasureWidth("Play\nPl", 40), w1, 1e-3);  // the widest line
    EXPECT_GT(f->MeasureWidth("WWW", 40), f->MeasureWidth("iii", 40));

    const float space = f->Advance(' ', 40);
    // Room for exactly "Play Play" but not a third word.
    auto lines = f->Layout("Play Play Play", 40, 2 * w1 + space + 0.5f);
    // The first line holds 4 + 1 + 4 = 9 code points and the second 4, so 13 of the 14 are kept:
    // the space at the break belongs to neither line and adds no width. The assert guards the
    // indexing below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].codepoints.size(), 9u);
    EXPECT_NEAR(lines[0].width, 2 * w1 + space, 1e-3);
    EXPECT_EQ(lines[1].codepoints.size(), 4u);
    // No wrapping: one line per '\n' and spaces are kept.
    EXPECT_EQ(f->Layout("a b\n\nc", 40, 0).size(), 3u);
    // A word wider than the line is broken between letters, never lost.
    lines = f->Layout("Supercalifragilistic", 40, w1);
    // Adding up the pieces shows that no letter is dropped or doubled at a break: the word has 20
    // letters, and the lines together must hold 20.
    size_t total = 0;
    for (const auto& l : lines) {
        EXPECT_LE(l.width, w1 + 1e-3);
        total += l.codepoints.size();
    }
    EXPECT_GT(lines.size(), 2u);
    EXPECT_EQ(total, 20u);
}

TEST(Font, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9"), (std::vector<uint32_t>{'A', 0xE9}));
    EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));  // truncated
    // The literal is split because a hex escape takes every hex digit after it, so "\xFFb" would
    // read as one oversized escape. The bad byte costs one replacement character and decoding goes
    // on with the 'b'.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              (std::vector<uint32_t>{0xFFFD, 'b'}));
    // U+20AC takes three bytes in UTF-8, so this round trip covers a longer sequence than the
    // two-byte letter above.
    std::string s;
    AppendUtf8(s, 0x20AC);
    EXPECT_EQ(DecodeUtf8(s), (std::vector<uint32_t>{0x20AC}));
}

TEST(TextWidget, AlignsLinesInsideItsRectangle) {
    if (!RequireFont()) GTEST_SKIP() << "DejaVu Sans not installed";
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, 1080, 1920);
    // The rectangle spans x 100 to 700 and y 100 to 400, with y growing upwards: upper-left text
    // must touch x = 100 and y = 400, and centred text lies around (400, 250).
    auto* rt = MakeRect(root, "Label", {100, 100}, {600, 300});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = "Hi";
    t->fontSize = 50;
    auto bounds = [&] {
        UiDrawList list;
        t->Populate(list, rt->screenRect(), 1.0f);
        // Starts inside out, so the first vertex replaces both corners. If nothing were drawn it
        // would stay inverted, and the checks on its edges would fail.
        UiRect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const auto& v : list.vertices()) {
            b.min = glm::min(b.min, v.pos);
            b.max = glm::max(b.max, v.pos);
        }
        return b;
    };
    t->alignment = TextAnchor::UpperLeft;
    UiRect b = bounds();
    EXPECT_GE(b.min.x, 100);
    EXPECT_LT(b.min.x, 110);
    EXPECT_LE(b.max.y, 400);
    EXPECT_GT(b.max.y, 400 - 50);
    t->alignment = TextAnchor::LowerRight;
    b = bounds();
    EXPECT_LE(b.max.x, 700 + 1e-3);
    EXPECT_GT(b.max.x, 680);
    EXPECT_GE(b.min.y, 100 - 1e-3);
    t->alignment = TextAnchor::MiddleCenter;
    b = bounds();
    EXPECT_NEAR(b.center().x, 400, 8);
    EXPECT_NEAR(b.center().y, 250, 15);
    EXPECT_GT(t->preferredSize().x, 40);
}

TEST(TextWidget, AnUnwrappedLineTooWideEndsInAnEllipsisInsideItsRectangle) {
    if (!RequireFont()) GTEST_SKIP() << "DejaVu Sans not installed";
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, 1080, 1920);
    auto* rt = MakeRect(root, "Name", {100, 100}, {300, 80});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = 50;
    t->wrap = false;
    t->alignment = TextAnchor::MiddleCenter;
    struct Drawn {
        UiRect bounds{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        size_t vertices = 0;
    };
    auto draw = [&] {
        UiDrawList list;
        t->Populate(list, rt->screenRect(), 1.0f);
        Drawn d;
        d.vertices = list.vertices().size();
        for (const auto& v : list.vertices()) {
            d.bounds.min = glm::min(d.bounds.min, v.pos);
            d.bounds.max = glm::max(d.bounds.max, v.pos);
        }
        return d;
    };
    t->text = "Maximilianwolfgang";
    const Drawn whole = draw();
    EXPECT_GT(whole.bounds.max.x, 400.0f) << "without the ellipsis the name runs out of its box";
    t->ellipsis = true;
    const Drawn cut = draw();
    EXPECT_GE(cut.bounds.min.x, 100.0f - 1e-3f);
    EXPECT_LE(cut.bounds.max.x, 400.0f + 1e-3f);
    EXPECT_LT(cut.vertices, whole.vertices) << "fewer glyphs";
    EXPECT_EQ(t->text, "Maximilianwolfgang") << "the text itself stays whole";
    // The cut is where the dots fit: one more letter would not.
    const Font* f = t->font();
    // Each glyph is one quad of four vertices, so 40 vertices would mean 10 quads: nine letters
    // and the ellipsis. The name is plain ASCII, so this count also serves as a byte length for
    // substr.
    const size_t kept = cut.vertices / 4 - 1;  // quads, less the ellipsis
    const std::string name = t->text;
    EXPECT_LE(f->MeasureWidth(name.substr(0, kept), 50) + f->Advance(0x2026, 50), 300.0f + 1e-3f);
    EXPECT_GT(f->MeasureWidth(name.substr(0, kept + 1), 50) + f->Advance(0x2026, 50), 300.0f);

    t->text = "Bob";
    t->ellipsis = false;
    const Drawn shortPlain = draw();
    t->ellipsis = true;
    const Drawn shortCut = draw();
    EXPECT_EQ(shortCut.vertices, shortPlain.vertices) << "a name that fits is drawn as it is";
}

TEST(TextWidget, ATextTooBigShrinksToItsFloorBeforeItIsCut) {
    if (!RequireFont()) GTEST_SKIP() << "DejaVu Sans not installed";
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, 1080, 1920);
    auto* rt = MakeRect(root, "Caption", {100, 100}, {300, 80});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = 50;
    t->wrap = false;
    const Font* f = t->font();
    t->text = "EINSTELLUNGEN";
    const float natural = f->MeasureWidth(t->text, 50);
    ASSERT_GT(natural, 300.0f);
    EXPECT_FALSE(t->Fit().fits()) << "no floor: it stays at its size";
    EXPECT_EQ(t->Fit().fontSize, 50.0f);

    t->minFontSize = 25.0f;
    const TextFit shrunk = t->Fit();
    EXPECT_TRUE(shrunk.fits());
    EXPECT_LT(shrunk.fontSize, 50.0f);
    EXPECT_LE(f->MeasureWidth(t->text, shrunk.fontSize), 300.5f);
    // Dividing by 0.96 tries a size about 4% larger, which must overflow the 300-wide box. A
    // shrink that went much further than needed would fail here.
    EXPECT_GT(f->MeasureWidth(t->text, shrunk.fontSize / 0.96f), 300.0f) << "no smaller than it must be";
    UiDrawList list;
    t->Populate(list, rt->screenRect(), 1.0f);
    float right = 0.0f;
    for (const auto& v : list.vertices()) right = std::max(right, v.pos.x);
    EXPECT_LE(right, 400.5f) << "drawn at the shrunk size, inside its box";

    t->text = "EINSTELLUNGEN UND NOCH MEHR";  // too long even at the floor
    const TextFit floor = t->Fit();
    EXPECT_EQ(floor.fontSize, 25.0f);
    EXPECT_TRUE(floor.tooWide);
    t->text = "PLAY";
    EXPECT_EQ(t->Fit().fontSize, 50.0f) << "a text that fits keeps its size";

    // Wrapped lines shrink until they stand in the box's height, a word no wider than a line.
    t->wrap = true;
    t->text = "Drag a unit onto its twin to merge them";
    const TextFit wrapped = t->Fit();
    EXPECT_TRUE(wrapped.fits());
    EXPECT_LT(wrapped.fontSize, 50.0f);
    const auto lines = f->Layout(t->text, wrapped.fontSize, 300.0f);
    // The last line counts with its font size only, not a full line height. Three lines at size 20
    // with a line height of 24 would take 2 * 24 + 20 = 68 of the box's 80.
    EXPECT_LE(f->LineHeight(wrapped.fontSize) * float(lines.size() - 1) + wrapped.fontSize, 80.5f);
}

// Builds a field with a five-character limit and a label of the same size inside it, and records
// each event in order. The field covers x 100 to 700 and y 100 to 200, so a click at (200, 150)
// hits it and one at (900, 900) misses.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeCanvas(tw, 1080, 1920);
        auto* rt = MakeRect(root, "Name", {100, 100}, {600, 100});
        rt->gameObject()->AddComponent<Image>();
        label = MakeRect(rt, "Text", {0, 0}, {600, 100})->gameObject()->AddComponent<Text>();
        field = rt->gameObject()->AddComponent<InputField>();
        field->textComponent = label;
        field->characterLimit = 5;
        field->onValueChanged.AddListener([this](std::string v) { changes.push_back(std::move(v)); });
        field->onEndEdit.AddListener([this](std::string v) { ended.push_back(std::move(v)); });
    }
    // Hands over the whole string as one frame's input, so a call yields at most one entry in
    // `changes`, however many letters it carries.
    void Type(const std::string& s) {
        tw.world().input().textInput = s;
        tw.Step();
    }
    // Declared before the world: its teardown ends the edit, which still reports here.
    std::vector<std::string> changes, ended;
    testing_support::TestWorld tw;
    // Plain pointers to objects living in the world above, filled in by SetUp.
    RectTransform* root = nullptr;
    Text* label = nullptr;
    InputField* field = nullptr;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndRespectsTheLimit) {
    Type("abc");
    EXPECT_EQ(field->text(), "");  // not focused yet
    tw.Click({200, 150});
    EXPECT_TRUE(field->isFocused());
    Type("B\xC3\xA9");
    // Two characters are in already. 'b', 'o' and 'b' bring the text to five, and both exclamation
    // marks fall away.
    Type("bo\tb!!");  // the tab is dropped, the limit cuts the rest
    EXPECT_EQ(field->text(),
              "B\xC3\xA9"
              "bob");
    // Caret and limit count characters, not bytes: the text is six bytes long here.
    EXPECT_EQ(field->caretPosition(), 5);
    EXPECT_EQ(label->text, field->text());
    EXPECT_EQ(changes, (std::vector<std::string>{"B\xC3\xA9",
                                                 "B\xC3\xA9"
                                                 "bob"}));
    // The flag is set again before each step, as one step deletes one character. Four steps take
    // off "bob" and the accented letter.
    tw.world().input().backspace = true;
    tw.Step();
    tw.world().input().backspace = true;
    tw.Step();
    tw.world().input().backspace = true;
    tw.Step();
    tw.world().input().backspace = true;
    tw.Step();
    EXPECT_EQ(field->text(), "B");  // a two-byte letter goes in one backspace
    tw.world().input().enter = true;
    tw.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"B"}));
    Type("x");
    EXPECT_EQ(field->text(), "B");
}

TEST_F(InputFieldTest, PressElsewhereEndsEditingAndDisabledFieldIgnoresClicks) {
    tw.Click({200, 150});
    Type("ab");
    tw.Click({900, 900});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
    field->SetInteractable(false);
    tw.Click({200, 150});
    EXPECT_FALSE(field->isFocused());
    // SetText works on a disabled field too, and the character limit still applies to it.
    field->SetText("toolongname");
    EXPECT_EQ(field->text(), "toolo");
}

TEST_F(InputFieldTest, SelectAllOnFocusLetsTypingReplaceTheText) {
    field->selectAllOnFocus = true;
    field->SetText("Bob");
    // Drops whatever SetText may have reported, so that the list compared below holds typed
    // changes only.
    changes.clear();
    tw.Click({200, 150});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(field->isAllSelected());
    EXPECT_TRUE(label->selected) << "drawn highlighted";
    EXPECT_EQ(label->caretIndex, -1) << "no caret over a selection";
    Type("Z");
    EXPECT_EQ(field->text(), "Z") << "the first letter replaces the whole name";
    EXPECT_FALSE(field->isAllSelected());
    Type("oe");
    EXPECT_EQ(field->text(), "Zoe") << "and later letters add to it";
    EXPECT_EQ(changes, (std::vector<std::string>{"Z", "Zoe"}));

    tw.Click({200, 150});  // a second tap while editing keeps the caret
    EXPECT_FALSE(field->isAllSelected());
    tw.Click({900, 900});
    tw.Click({200, 150});
    EXPECT_TRUE(field->isAllSelected()) << "every new focus selects again";
    tw.world().input().backspace = true;
    tw.Step();
    EXPECT_EQ(field->text(), "") << "a backspace clears the selection";

    field->SetText("Amy");
    // The field still has focus after the backspace, so it must lose it first: only a new focus
    // selects the text.
    tw.Click({900, 900});
    tw.Click({200, 150});
    tw.world().input().enter = true;
    tw.Step();
    EXPECT_EQ(field->text(), "Amy") << "enter keeps the selected text";
    EXPECT_FALSE(field->isFocused());

    // Enter has ended the edit, so the next click is a new focus and meets the option switched
    // off.
    field->selectAllOnFocus = false;
    tw.Click({200, 150});
    EXPECT_FALSE(field->isAllSelected());
    Type("s");
    EXPECT_EQ(field->text(), "Amys") << "without the option typing appends";
}

}  // namespace
