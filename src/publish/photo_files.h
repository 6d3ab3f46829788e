// The two files of a photo slide, the picture and its thumbnail, written from one decode of the photo at the
// smallest scale that serves both. Nothing is reported from here, so the work can run on a worker thread.
#pragma once

#include "project/snapshot.h"
#include "publish/media_names.h"

#include <QString>

#include <functional>

// Writes names.Name and names.Thumbnail() into the folder (trailing "/"), calling begin with each file's name
// before it starts on that file. A picture that cannot be read or written throws EPictureError.
void MakePhotoFiles(const TProjectSnapshot& snapshot, const TSlide& slide, const TSlideMediaNames& names,
                    const QString& folder, const std::function<void(const QString&)>& begin);
