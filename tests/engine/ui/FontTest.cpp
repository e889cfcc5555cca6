/*
 * Compares two fonts loaded from the same path, one built normally and one built while draw data
 * is switched off. The second must drop its atlas pixels yet agree exactly on metrics, text
 * widths, line layout and single glyphs. Both tests skip when the default font is not found.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DrawDataOff.h"
#include "engine/ui/Font.h"

namespace {

using namespace engine;

TEST(FontDrawData, WithoutItTheAtlasGoesAndTextMeasuresTheSame) {
    const Font* shared = Font::Default(false);
    if (!shared) GTEST_SKIP() << "DejaVu Sans not installed";
    const Font kept(shared->path());
    std::unique_ptr<Font> metricsOnly;
    {
        // The switch is held only while the font is constructed. The comparisons below run after
        // the scope has ended, so they depend on what the font kept from its construction.
        const testing_support::DrawDataOff off;
        metricsOnly = std::make_unique<Font>(shared->path());
    }
    EXPECT_EQ(kept.atlasPixels().size(), size_t(kept.atlasWidth()) * size_t(kept.atlasHeight()));
    // Capacity is checked instead of size because a cleared vector could still hold its memory.
    EXPECT_EQ(metricsOnly->atlasPixels().capacity(), 0u);
    EXPECT_EQ(metricsOnly->atlasWidth(), kept.atlasWidth());
    EXPECT_EQ(metricsOnly->LineHeight(30.0f), kept.LineHeight(30.0f));
    for (const char* text : {"PLAY", "Überraschung!", "Сундук открыт", "12 345 €"})
        EXPECT_EQ(metricsOnly->MeasureWidth(text, 27.0f), kept.MeasureWidth(text, 27.0f)) << text;
    const auto a = kept.Layout("drag two equal units onto each other", 30.0f, 200.0f);
    const auto b = metricsOnly->Layout("drag two equal units onto each other", 30.0f, 200.0f);
    // The sizes must match before the loop, which indexes both results with the same i.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].codepoints, b[i].codepoints) << i;
}

// Without draw data the glyphs are measured, not rasterised: every letter, the
// missing ones among them, measures as the baked atlas has it (bar its place).
TEST(FontDrawData, MeasuredGlyphsMatchTheBakedOnes) {
    for (const bool bold : {false, true}) {
        const Font* shared = Font::Default(bold);
        if (!shared) GTEST_SKIP() << "DejaVu Sans not installed";
        const Font kept(shared->path());
        // A pointer is used so that the font can be built inside the inner scope and still be used
        // after it.
        std::unique_ptr<Font> measured;
        {
            const testing_support::DrawDataOff off;
            measured = std::make_unique<Font>(shared->path());
        }
        EXPECT_EQ(measured->Ascent(30.0f), kept.Ascent(30.0f));
        EXPECT_EQ(measured->Descent(30.0f), kept.Descent(30.0f));
        int compared = 0;
        for (uint32_t cp = 0; cp < 0x2100; ++cp) {
            // A mismatch here ends the test at once, while differing sizes, offsets and advances
            // are gathered over the whole range.
            ASSERT_EQ(measured->HasGlyph(cp), kept.HasGlyph(cp)) << cp;
            const GlyphInfo &a = kept.Glyph(cp), &b = measured->Glyph(cp);
            EXPECT_EQ(a.size, b.size) << "U+" << std::hex << cp << (bold ? " bold" : "");
            EXPECT_EQ(a.offset, b.offset) << "U+" << std::hex << cp << (bold ? " bold" : "");
            EXPECT_EQ(a.advance, b.advance) << "U+" << std::hex << cp << (bold ? " bold" : "");
            compared += kept.HasGlyph(cp) ? 1 : 0;
        }
        // Code points without a glyph are compared as well but not counted, so a font with hardly
        // any glyphs cannot pass unnoticed.
        EXPECT_GT(compared, 600) << "the ranges were compared";
    }
}

}  // namespace
