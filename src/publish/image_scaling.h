// Picture sizes for scale-to-fill and scale-to-fit, and the resize and save steps every prepared picture
// goes through.
#pragma once

#include <QString>

#include <cstdint>

#include "imaging/picture_io.h"

// The scale-mode indexes of the project: 0 fill, 1 fit, 2 no scaling.
enum class TScaleRule { Fill, Fit, Unchanged };

// The rule of a picture whose scale switch and mode are given: fit for (on, 1), unchanged for (on, 2),
// fill otherwise.
TScaleRule ScaleRuleOf(bool scaleEnabled, int scaleMode);

// num / den rounded to the nearest integer, halves to the even neighbour; den > 0.
std::int64_t RoundHalfEven(std::int64_t num, std::int64_t den);

struct TScaledSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TScaledSize&) const = default;
};

// A width x height picture scaled by max (fill) or min (fit) of target/width and target/height, each side
// rounded halves-to-even. The target is (targetWidth / divisor) x (targetHeight / divisor), so fractional
// targets stay exact. Sides are at least 1 pixel. The rule must be Fill or Fit.
TScaledSize ScaledSize(int width, int height, TScaleRule rule, std::int64_t targetWidth, std::int64_t targetHeight,
                       std::int64_t divisor = 1);

// The picture resampled with Lanczos-3 to exactly the given size.
vips::VImage ResizePicture(const vips::VImage& picture, TScaledSize size);

// Applies the rule towards the target (as in ScaledSize) and saves the result: resized pictures at the
// given quality, unchanged ones with the library's settings. Returns what was saved.
vips::VImage SaveScaled(const vips::VImage& picture, TScaleRule rule, std::int64_t targetWidth,
                        std::int64_t targetHeight, const QString& path, int quality, std::int64_t divisor = 1);

// One output of a picture: its rule and target as ScaledSize takes them.
struct TScaleTarget {
    TScaleRule Rule = TScaleRule::Fill;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t Divisor = 1;

    // The size this output has for a picture of the given size: that size itself when unchanged.
    TScaledSize SizeFor(TPictureSize picture) const;
};

// As SaveScaled, for a picture decoded smaller than the photo it shows: the saved size is that of the photo's
// full size (the rounding stays the photo's), resampled from what was decoded. An unchanged picture is saved
// as decoded, so it must have been decoded at full size.
vips::VImage SaveScaled(const vips::VImage& picture, TPictureSize fullSize, const TScaleTarget& target,
                        const QString& path, int quality);

// The picture file saved as SaveScaled saves it, decoded once at the smallest scale the output needs.
vips::VImage SaveScaledFromFile(const QString& source, const TScaleTarget& target, const QString& path, int quality);

inline constexpr int kThumbnailWidth = 160;
inline constexpr int kThumbnailHeight = 120;
