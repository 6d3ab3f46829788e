/*
 * Works out and applies the sizes of scaled pictures. ScaleRuleOf turns a slide's switches into a
 * rule. ScaledSize finds the target size in integer arithmetic, using RoundHalfEven. ResizePicture
 * resamples with libvips to exactly that size. The SaveScaled overloads join these steps to
 * SavePicture, and SaveScaledFromFile first decodes the file at the output's size and then scales
 * from the full size.
 */
#include "publish/image_scaling.h"

#include "imaging/picture_io.h"

#include <algorithm>

using vips::VImage;

TScaleRule ScaleRuleOf(bool scaleEnabled, int scaleMode)
{
    // With scaling switched off the mode is ignored and the rule is Fill.
    if (scaleEnabled && scaleMode == 1)
        return TScaleRule::Fit;
    if (scaleEnabled && scaleMode == 2)
        return TScaleRule::Unchanged;
    return TScaleRule::Fill;
}

std::int64_t RoundHalfEven(std::int64_t num, std::int64_t den)
{
    // C++ division truncates toward zero. For a negative num this moves to floor division. For
    // example, -7 / 2 gives q -3, r -1, which becomes q -4, r 1.
    std::int64_t quotient = num / den;
    std::int64_t remainder = num % den;
    if (remainder < 0) {
        remainder += den;
        --quotient;
    }
    // 5 / 2 gives q 2, r 1: a half with an even q, so it stays 2. 7 / 2 gives q 3, which is odd,
    // so it becomes 4. -7 / 2 stays -4.
    if (2 * remainder > den || (2 * remainder == den && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

TScaledSize ScaledSize(int width, int height, TScaleRule rule, std::int64_t targetWidth, std::int64_t targetHeight,
                       std::int64_t divisor)
{
    if (width <= 0 || height <= 0)
        return {};
    // Compare targetWidth / width with targetHeight / height without leaving integers.
    const bool widthFactorLarger = targetWidth * height > targetHeight * width;
    // Fill takes the larger factor so the picture covers the target; Fit takes the smaller so it
    // fits inside. For 400x200 towards 160x120, 32000 > 48000 is false, so Fill scales by height
    // to 240x120 and Fit scales by width to 160x80.
    const bool byWidth = rule == TScaleRule::Fill ? widthFactorLarger : !widthFactorLarger;
    const std::int64_t factorNum = byWidth ? targetWidth : targetHeight;
    // Folding the divisor into the denominator keeps a fractional target exact.
    const std::int64_t factorDen = (byWidth ? width : height) * divisor;
    const auto side = [&](int length) {
        // A very thin picture keeps a side: 1000x1 fitted into 160x120 rounds its height to 0,
        // which is raised to 1.
        return static_cast<int>(std::max<std::int64_t>(1, RoundHalfEven(length * factorNum, factorDen)));
    };
    return {side(width), side(height)};
}

VImage ResizePicture(const VImage& picture, TScaledSize size)
{
    // The two scales are separate so that each side aims at its own rounded length, even when the
    // rounding changes the aspect ratio slightly.
    const double hscale = static_cast<double>(size.Width) / picture.width();
    const double vscale = static_cast<double>(size.Height) / picture.height();
    try {
        VImage resized =
            picture.resize(hscale, VImage::option()->set("vscale", vscale)->set("kernel", VIPS_KERNEL_LANCZOS3));
        // The resampler rounds its own output size; trim or extend the last row or column to the size asked for.
        if (resized.width() != size.Width || resized.height() != size.Height)
            resized = resized.embed(0, 0, size.Width, size.Height, VImage::option()->set("extend", VIPS_EXTEND_COPY));
        return resized;
    } catch (const vips::VError& e) {
        const std::string reason = e.what();
        vips_error_clear();  // the process's one message buffer, which the next failure would repeat
        throw EPictureError("Cannot resize a picture: " + reason);
    }
}

TScaledSize TScaleTarget::SizeFor(TPictureSize picture) const
{
    // Unchanged never reaches ScaledSize, which accepts only Fill or Fit.
    if (Rule == TScaleRule::Unchanged)
        return {picture.Width, picture.Height};
    return ScaledSize(picture.Width, picture.Height, Rule, Width, Height, Divisor);
}

VImage SaveScaled(const VImage& picture, TPictureSize fullSize, const TScaleTarget& target, const QString& path,
                  int quality)
{
    if (target.Rule == TScaleRule::Unchanged) {
        // No quality is passed, so an unchanged picture is saved with the library's settings.
        SavePicture(picture, path);
        return picture;
    }
    // The size comes from fullSize, not from the decoded picture, so a reduced decode still gets
    // the full-size rounding.
    const VImage resized = ResizePicture(picture, target.SizeFor(fullSize));
    SavePicture(resized, path, quality);
    return resized;
}

VImage SaveScaled(const VImage& picture, TScaleRule rule, std::int64_t targetWidth, std::int64_t targetHeight,
                  const QString& path, int quality, std::int64_t divisor)
{
    // Here the picture's own dimensions count as its full size.
    return SaveScaled(picture, {picture.width(), picture.height()}, {rule, targetWidth, targetHeight, divisor}, path,
                      quality);
}

VImage SaveScaledFromFile(const QString& source, const TScaleTarget& target, const QString& path, int quality)
{
    const TPictureFile file(source);
    const TPictureSize full = file.Size();
    const TScaledSize size = target.SizeFor(full);
    // The output size goes to Decode so that it can decode smaller. An Unchanged target asks for
    // the full size, which that overload needs.
    return SaveScaled(file.Decode({size.Width, size.Height}), full, target, path, quality);
}
