#pragma once

#include <QRgb>
#include <QStringView>

#include <array>
#include <cstdint>

namespace velto::assistant {

// The hair (or the hijab) a character wears; the painter picks its layers from it.
enum class HairStyle { longBob, shortTextured, hijab, greySidePart, curly };

// The garment drawn on the torso and on the gesturing arms.
enum class Outfit { blazer, shirtLanyard, blazerUnderHijab, batik, polo };

// Everything that makes one desk character look and move unlike the others. The painter draws
// a character from these numbers alone; there are no image assets.
struct AvatarLook
{
    QStringView id;
    QStringView name;
    QStringView role;
    QStringView specialty;
    bool female;
    std::int64_t age;
    QRgb accent;
    QRgb skin;
    QRgb skinShadow;
    QRgb lips;
    QRgb hair;      // for the hijab: its main colour
    QRgb hairLight; // for the hijab: its light colour
    QRgb iris;
    QRgb browColor;
    HairStyle hairStyle;
    Outfit outfit;
    QRgb outfitColor;
    QRgb outfitInner;
    QRgb outfitAccent;
    double headWidth;  // half-width = headWidth x 76 design units
    double headHeight; // height = headHeight x 96 design units
    double jawWidth;
    double shoulderWidth; // half-span = shoulderWidth x 128 design units
    bool glasses;
    bool headset;
    bool earrings;
    bool mustache;
    bool ageLines;
    double browWeight;
    double tempo;
    double expressiveness;
    std::array<QStringView, 3> gestures;
    std::array<QStringView, 3> suggestions;
    QStringView greeting;
};

// The five desk characters in their fixed order; the first is the fallback.
[[nodiscard]] const std::array<AvatarLook, 5> &avatarLooks();

// The character with exactly this id. The conversation's server names the fourth and fifth
// characters "ozen" and "riwe"; those names find them too. Anything else gives the first.
[[nodiscard]] const AvatarLook &lookFor(QStringView id);

} // namespace velto::assistant
