// An embedded video: an FLV file written as one DefineVideoStream, whose frames its placements write one
// VideoFrame at a time along their timeline.
#pragma once

#include "movie/flash_object.h"
#include "movie/flv_data.h"

#include <memory>
#include <string>

class TFlashVideo : public TFlashVisualObject {
public:
    // data must not be null.
    TFlashVideo(TFlashMovie& owner, std::unique_ptr<TFLVData> data);
    ~TFlashVideo() override;

    TFLVData& Data() const { return *data_; }

    // 6 for Sorenson H.263, 7 for screen video, 8 for VP6 and screen video 2, 9 for any other codec.
    int MinVersion() const override;
    void WriteToStream(TBitsEngine& be) override;

private:
    std::unique_ptr<TFLVData> data_;
};

