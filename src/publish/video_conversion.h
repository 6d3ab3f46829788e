// The two converter jobs of a video slide: taking its first frame as a picture and converting it to FLV,
// sized for the movie or the chosen video size.
#pragma once

#include "project/snapshot.h"
#include "publish/image_scaling.h"
#include "imaging/picture_io.h"
#include "publish/publish_context.h"

#include <QString>

#include <stdexcept>

// A video the converter could not turn into an FLV file; the message names the video and gives the
// converter's own last words.
class EConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder prepared media go to: the temp folder in slideshow mode, else the output folder's subfolder.
QString MediaFolder(const TProjectSnapshot& snapshot, const TPublishContext& context);

// True when the slide names its own preview picture and that file exists.
bool HasOwnPreview(const TSlide& slide);

// The frame size a conversion asks for, from the first frame's size: (-1, -1) when videos keep their
// size (the hidden switch, resize mode 0, no frame, or the slide's scale mode 2); otherwise the frame scaled
// to fill (mode 0) or fit (mode 1) the target, each odd side made even by adding 1.
TScaledSize ConverterFrameSize(const TProjectSnapshot& snapshot, const TSlide& slide, const TPictureSize* frame);

// Why the FLV file cannot go into a movie or gallery as it is: a video codec the SWF video tag cannot carry
// (such as H.264), sound the movie cannot play (such as AAC), or no video frames. Empty when it can.
QString FlvUnplayableReason(const QString& file);

// Writes source's first frame to destination. False only when the converter program is missing (after
// reporting kMissingConverterText); a converter that fails leaves no picture behind and still gives true.
bool ExtractVideoFrame(const QString& source, const QString& destination, const TPublishContext& context);

// Converts source to the FLV file destination, reporting "Converting <name>" with the percentage while it
// runs. Its first frame goes to "pv_<base of destination>.jpg" in the temp folder (slideshow mode, or the slide has its
// own preview) or the media subfolder, and sizes the conversion. False when the converter is missing.
// A converter that fails, writes no FLV file or one without video frames (a file of sound only) throws
// EConversionError.
bool ConvertToFLV(const QString& source, const QString& destination, const TProjectSnapshot& snapshot,
                  const TSlide& slide, const TPublishContext& context);
