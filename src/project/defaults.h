// New albums, new slides and their default pan-and-zoom path.
#pragma once

#include "project/slide_records.h"

#include <QString>

TAlbum NewAlbum();

// A slide for file, with the defaults of its file kind; width and height are the movie size at the
// moment the slide is added and place the default pan-and-zoom points.
TSlide NewSlide(const QString& file, int width, int height);

// Two points: (35 % of width, 35 % of height) at zoom 150, then the centre at zoom 100. The coordinates
// are rounded to the nearest integer with halves going to the even neighbour.
TPanZoomPath DefaultPanZoomPath(int width, int height);

// Makes destination an independent copy of source: count, image zoom and every point with its texts.
void CopyPanZoomPath(const TPanZoomPath& source, TPanZoomPath& destination);
