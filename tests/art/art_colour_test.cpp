// The five ZOK colours must stay apart for every player: with normal vision, and, with the
// colour-blind set (yellow swapped through pal_zok_yellow), under simulated protanopia,
// deuteranopia and tritanopia (Machado et al. 2009, full severity).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "tests/art/art_data.h"

namespace {

using art_data::Rgba;
using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;

// The colour a ZOK's body shows most: its most frequent opaque colour in frame 0.
Rgba body_colour(const std::string& name) {
    // The body colour is found by counting pixels, so outlines and eyes lose to the larger fill. A
    // missing sprite gives transparent black.
    const auto* s = art_data::sprite(name);
    if (!s) return {0, 0, 0, 0};
    std::map<Rgba, int> count;
    for (int y = 0; y < (*s)["h"].get<int>(); ++y)
        for (int x = 0; x < (*s)["w"].get<int>(); ++x) {
            Rgba p = art_data::frame_pixel(*s, 0, x, y);
            // Half-transparent edge pixels and the trimmed margin, which frame_pixel returns with
            // alpha 0, are left out of the count.
            if (p[3] == 255) ++count[p];
        }
    Rgba best{0, 0, 0, 0};
    int most = 0;
    // The map runs in RGBA order and the test is strict, so on a tie the lowest colour wins and
    // the result is the same on each run.
    for (const auto& [c, n] : count)
        if (n > most) most = n, best = c;
    return best;
}

// Undoes the sRGB curve, since light can only be mixed by a matrix in linear values. Byte 10
// (0.039) still takes the straight part, byte 11 (0.043) the power.
double linear(unsigned char c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Vec mul(const Mat& m, const Vec& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Vec lab(const Vec& lin_rgb) {
    const Mat to_xyz{{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
    Vec c = lin_rgb;
    // The vision matrices can leave the range: pure green under protanopia gets red 1.052583, cut
    // here to 1.
    for (double& v : c) v = std::clamp(v, 0.0, 1.0);
    Vec xyz = mul(to_xyz, c);
    const Vec white{0.95047, 1.0, 1.08883};
    Vec f;
    for (int i = 0; i < 3; ++i) {
        const double t = xyz[i] / white[i];
        // Near black the cube root is too steep, so a straight line replaces it; both give about
        // 0.207 at the threshold.
        f[i] = t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

// Compares all 10 pairs by straight-line distance in Lab and stores the closest one's names in
// pair. The names array must keep the order of zok_bodies().
double min_distance(const std::array<Rgba, 5>& colours, const Mat& vision, std::string* pair) {
    const char* names[] = {"orange", "cyan", "purple", "lime", "yellow"};
    double best = 1e9;
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) {
            // The vision matrix works on linear light, so it comes after linear() and before
            // lab().
            auto seen = [&](const Rgba& c) { return lab(mul(vision, {linear(c[0]), linear(c[1]), linear(c[2])})); };
            const Vec a = seen(colours[i]), b = seen(colours[j]);
            const double d = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                       (a[2] - b[2]) * (a[2] - b[2]));
            if (d < best) best = d, *pair = std::string(names[i]) + "/" + names[j];
        }
    return best;
}

const Mat kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row sums to 1 within rounding, so greys pass through unchanged.
const std::map<std::string, Mat> kColourBlind{
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Index 4 must stay yellow: the colour-blind test replaces that entry.
std::array<Rgba, 5> zok_bodies() {
    return {body_colour("spr_zok_orange"), body_colour("spr_zok_cyan"), body_colour("spr_zok_purple"),
            body_colour("spr_zok_lime"), body_colour("spr_zok_yellow")};
}

TEST(ZokColours, StandApartWithNormalVision) {
    std::string pair;
    EXPECT_GT(min_distance(zok_bodies(), kNormal, &pair), 30.0) << "closest pair " << pair;
}

TEST(ZokColours, ColourBlindSetStandsApartUnderEachColourBlindness) {
    auto colours = zok_bodies();
    // the colour-blind set: yellow's body as pal_zok_yellow's colour-blind column maps it
    const auto* pal = art_data::sprite("pal_zok_yellow");
    ASSERT_NE(pal, nullptr);
    bool swapped = false;
    // Frame 0, column 0 holds the source colours; a match needs all four bytes equal.
    for (int row = 0; row < (*pal)["h"].get<int>(); ++row)
        if (art_data::frame_pixel(*pal, 0, 0, row) == colours[4]) {
            colours[4] = art_data::frame_pixel(*pal, 1, 1, row);
            swapped = true;
        }
    // Without a match the loop below would measure the normal yellow.
    ASSERT_TRUE(swapped) << "yellow's body colour is not a source colour of pal_zok_yellow";
    for (const auto& [name, vision] : kColourBlind) {
        std::string pair;
        EXPECT_GT(min_distance(colours, vision, &pair), 20.0) << name << ": closest pair " << pair;
    }
}

}  // namespace
