// Palette: every colour the generated art uses, in one place. The game's own are cobalt, its
// light and deep shades, ice and white; the rest are the accents of single pictures (grades,
// difficulties, songs, covers), named for what they show.
#pragma once

struct Rgb {
  double r, g, b;
};

// The blend of a and b: a at t = 0, b at t = 1.
constexpr Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// The colour with each channel multiplied by k: below 1 darker.
constexpr Rgb Shade(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }

// ---- the game's colours
inline constexpr Rgb kCobalt{0.0, 0.28, 0.67};
inline constexpr Rgb kCobaltLight{0.38, 0.62, 1.0};
inline constexpr Rgb kIce{0.82, 0.92, 1.0};
inline constexpr Rgb kNavy{0.02, 0.04, 0.14};
inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kSilver{0.55, 0.62, 0.75};   // the shaded foot of a silver rim
inline constexpr Rgb kSteel{0.55, 0.6, 0.7};      // an unlit target's ring, mixed with cobalt
inline constexpr Rgb kGlassTop{0.0, 0.02, 0.08};  // dark glass behind the life pills
inline constexpr Rgb kGlassBottom{0.04, 0.10, 0.26};

// ---- accents
inline constexpr Rgb kGold{1.0, 0.78, 0.22};
inline constexpr Rgb kPaleGold{1.0, 0.92, 0.55};
inline constexpr Rgb kMagenta{0.92, 0.25, 0.72};
inline constexpr Rgb kViolet{0.85, 0.3, 1.0};
inline constexpr Rgb kTeal{0.1, 0.78, 0.78};
inline constexpr Rgb kSunrise{1.0, 0.55, 0.25};
inline constexpr Rgb kRose{0.95, 0.32, 0.55};
inline constexpr Rgb kNeon{0.2, 0.95, 0.9};
inline constexpr Rgb kEmber{1.0, 0.35, 0.12};
inline constexpr Rgb kSkin{0.98, 0.84, 0.72};

// ---- the grades: each word's colour and the glow around it
inline constexpr Rgb kPerfect{1.0, 0.86, 0.25};
inline constexpr Rgb kPerfectGlow{1.0, 0.6, 0.1};
inline constexpr Rgb kGreat{0.1, 0.95, 0.45};
inline constexpr Rgb kGreatGlow{0.0, 0.6, 0.3};
inline constexpr Rgb kGood{0.3, 0.75, 1.0};
inline constexpr Rgb kBad{0.8, 0.2, 0.7};
inline constexpr Rgb kBadGlow{0.5, 0.0, 0.45};
inline constexpr Rgb kMiss{0.95, 0.2, 0.2};
inline constexpr Rgb kMissGlow{0.6, 0.0, 0.0};
inline constexpr Rgb kHereWeGoGlow{1.0, 0.5, 0.1};
inline constexpr Rgb kClearedGlow{0.0, 0.5, 0.8};
inline constexpr Rgb kFailedGlow{0.5, 0.0, 0.1};

// ---- the difficulties of the steps screen
inline constexpr Rgb kBasic{1.0, 0.82, 0.1};
inline constexpr Rgb kTrick{0.92, 0.16, 0.2};
inline constexpr Rgb kManiac{0.16, 0.82, 0.3};
inline constexpr Rgb kOtherSteps{0.7, 0.72, 0.78};

// ---- the note field's rims: dim between beats, bright on the beat
inline constexpr Rgb kRimDim{0.30, 0.34, 0.42};
inline constexpr Rgb kRimBright{0.95, 0.97, 1.0};
inline constexpr Rgb kBodyEdge{0.62, 0.62, 0.66};  // the tinted arrow body's rim

// ---- the closing star of the star wipe
inline constexpr Rgb kStarYellow{1.0, 0.86, 0.3};
inline constexpr Rgb kStarAmber{0.85, 0.5, 0.05};
inline constexpr Rgb kStarGlow{1.0, 0.75, 0.2};

// ---- the intro's album covers: the sky of each from top to bottom
inline constexpr Rgb kCoverBlue{0.1, 0.5, 0.9};
inline constexpr Rgb kCoverDeepBlue{0.05, 0.05, 0.3};
inline constexpr Rgb kCoverPurple{0.6, 0.2, 0.8};
inline constexpr Rgb kCoverOrange{0.95, 0.6, 0.1};
inline constexpr Rgb kCoverMaroon{0.3, 0.1, 0.1};
inline constexpr Rgb kCoverGreen{0.2, 0.8, 0.5};
inline constexpr Rgb kCoverDeepTeal{0.02, 0.15, 0.2};
inline constexpr Rgb kCoverPeriwinkle{0.3, 0.4, 1.0};
inline constexpr Rgb kCoverNight{0.0, 0.0, 0.1};
inline constexpr Rgb kCoverCrimson{0.9, 0.15, 0.3};
inline constexpr Rgb kCoverPlum{0.1, 0.0, 0.15};
inline constexpr Rgb kCoverMidnight{0.15, 0.2, 0.5};
inline constexpr Rgb kCoverInk{0.0, 0.0, 0.05};
