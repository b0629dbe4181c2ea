/*
 * Checks that just full white in a 15-bit layer turns transparent, and that the cache returns the
 * same image until the layer's pixels change.
 */
#include <gtest/gtest.h>

#include "operations/layertransparency.h"

namespace {

TEST(LayerTransparency, OnlyPureWhiteBecomesTransparentAndTheDrawableIsKept)
{
    QImage layer(3, 1, QImage::Format_RGB555);
    auto* words = reinterpret_cast<quint16*>(layer.scanLine(0));
    words[0] = 0x7FFF;
    // White with its blue one step down, 30 of 31, must stay opaque.
    words[1] = 0x7FFE;
    words[2] = 0x001F;
    const QImage drawable = WhiteTransparent(layer);
    EXPECT_EQ(drawable.pixel(0, 0), 0u);
    EXPECT_EQ(qAlpha(drawable.pixel(1, 0)), 255);
    // Five-bit blue 31 is expected as 31 × 8 = 248.
    EXPECT_EQ(drawable.pixel(2, 0), qRgb(0, 0, 248));

    WhiteTransparentCache cache;
    const qint64 first = cache.Drawable(layer).cacheKey();
    EXPECT_EQ(cache.Drawable(layer).cacheKey(), first);
    words = reinterpret_cast<quint16*>(layer.scanLine(0)); // a change of pixels gives a new key
    words[0] = 0;
    EXPECT_NE(cache.Drawable(layer).cacheKey(), first);
    EXPECT_EQ(cache.Drawable(layer).pixel(0, 0), qRgb(0, 0, 0));
}

} // namespace
