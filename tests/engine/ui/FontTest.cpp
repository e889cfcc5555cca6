#include <gtest/gtest.h>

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
        const testing_support::DrawDataOff off;
        metricsOnly = std::make_unique<Font>(shared->path());
    }
    EXPECT_EQ(kept.atlasPixels().size(), size_t(kept.atlasWidth()) * size_t(kept.atlasHeight()));
    EXPECT_EQ(metricsOnly->atlasPixels().capacity(), 0u);
    EXPECT_EQ(metricsOnly->atlasWidth(), kept.atlasWidth());
    EXPECT_EQ(metricsOnly->LineHeight(30.0f), kept.LineHeight(30.0f));
    for (const char* text : {"PLAY", "Überraschung!", "Сундук открыт", "12 345 €"})
        EXPECT_EQ(metricsOnly->MeasureWidth(text, 27.0f), kept.MeasureWidth(text, 27.0f)) << text;
    const auto a = kept.Layout("drag two equal units onto each other", 30.0f, 200.0f);
    const auto b = metricsOnly->Layout("drag two equal units onto each other", 30.0f, 200.0f);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].codepoints, b[i].codepoints) << i;
    const GlyphInfo &ga = kept.Glyph('g'), &gb = metricsOnly->Glyph('g');
    EXPECT_EQ(ga.uv0, gb.uv0);
    EXPECT_EQ(ga.size, gb.size);
    EXPECT_EQ(ga.offset, gb.offset);
}

}  // namespace
