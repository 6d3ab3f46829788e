#include "publish/image_scaling.h"

#include "imaging/picture_io.h"

#include <algorithm>

using vips::VImage;

TScaleRule ScaleRuleOf(bool scaleEnabled, int scaleMode)
{
    if (scaleEnabled && scaleMode == 1)
        return TScaleRule::Fit;
    if (scaleEnabled && scaleMode == 2)
        return TScaleRule::Unchanged;
    return TScaleRule::Fill;
}

std::int64_t RoundHalfEven(std::int64_t num, std::int64_t den)
{
    std::int64_t quotient = num / den;
    std::int64_t remainder = num % den;
    if (remainder < 0) {
        remainder += den;
        --quotient;
    }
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
    const bool byWidth = rule == TScaleRule::Fill ? widthFactorLarger : !widthFactorLarger;
    const std::int64_t factorNum = byWidth ? targetWidth : targetHeight;
    const std::int64_t factorDen = (byWidth ? width : height) * divisor;
    const auto side = [&](int length) {
        return static_cast<int>(std::max<std::int64_t>(1, RoundHalfEven(length * factorNum, factorDen)));
    };
    return {side(width), side(height)};
}

VImage ResizePicture(const VImage& picture, TScaledSize size)
{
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
        throw EPictureError(std::string("Cannot resize a picture: ") + e.what());
    }
}

VImage SaveScaled(const VImage& picture, TScaleRule rule, std::int64_t targetWidth, std::int64_t targetHeight,
                  const QString& path, int quality, std::int64_t divisor)
{
    if (rule == TScaleRule::Unchanged) {
        SavePicture(picture, path);
        return picture;
    }
    const TScaledSize size = ScaledSize(picture.width(), picture.height(), rule, targetWidth, targetHeight, divisor);
    const VImage resized = ResizePicture(picture, size);
    SavePicture(resized, path, quality);
    return resized;
}
