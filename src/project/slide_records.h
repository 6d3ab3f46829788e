// The album and slide records of a project, with the pan-and-zoom path and video conversion options of a
// slide. Plain values: copying a slide or a path copies every point, nothing is shared.
#pragma once

#include "project/placeholder_address.h"

#include <QString>

#include <vector>

// One anchor of a pan-and-zoom path; coordinates are movie pixels.
struct TPanZoomPoint {
    int X = 0;
    int Y = 0;
    int Alpha = 100;    // percent opacity
    int Scale = 100;    // percent zoom
    int PauseTime = 1;  // seconds spent at the point
    int MoveTime = 3;   // seconds taken to move to the point
    QString Text;       // caption (HTML subset)
    bool LinkEnabled = false;
    QString Link;
    QString Target;

    bool operator==(const TPanZoomPoint&) const = default;
};

// The path a pan-and-zoom slide's camera follows. A default-constructed path has no points;
// DefaultPanZoomPath gives the two points a new slide starts with.
struct TPanZoomPath {
    int ImageZoom = 100;  // zoom of the picture in the anchor editor, percent
    std::vector<TPanZoomPoint> Points;

    int PointCount() const { return static_cast<int>(Points.size()); }
    bool operator==(const TPanZoomPath&) const = default;
};

// Conversion options of a video slide; the indexes are rows of the tables in option_tables.h.
struct TFLVOption {
    int Preset = 0;
    int FrameRate = 25;  // 1..30
    int VideoBitrateIndex = 1;
    int SampleRateIndex = 1;
    int AudioBitrateIndex = 2;
    int ChannelsIndex = 0;
    bool Reencode = false;  // convert a slide that is already an FLV file again

    bool operator==(const TFLVOption&) const = default;
};

// One image, SWF movie or video of an album. The member defaults are those of an image slide without a
// path; NewSlide fills in what depends on the file and the movie size.
struct TSlide {
    QString File;
    QString ShortDescription;  // HTML subset
    QString LongDescription;   // HTML subset
    int Effect = 2;            // -1 none, 0 pan and zoom, 1..11 row Effect - 1 of EffectTable
    int Duration = 4;          // seconds
    int EffectSpeed = 3;
    TPanZoomPath PanZoom;
    int PreviewMode = 0;  // 0 automatic preview picture, 1 PreviewFile
    QString PreviewFile;
    bool PreviewScaleEnabled = false;
    int PreviewScaleMode = 1;  // 0 or 1
    bool ImageScaleEnabled = false;
    int ImageScaleMode = 1;  // 0, 1 or 2
    TFLVOption Flv;
    bool LinkEnabled = false;
    QString LinkTarget;
    int LinkType = 0;  // 0 LinkURL, 1 the clickTAG passed to the movie
    QString LinkURL = QString::fromLatin1(kPlaceholderSiteAddress);

    bool operator==(const TSlide&) const = default;
};

// An album and, in order, the slides it owns. The member defaults are those of a new album.
struct TAlbum {
    QString Name = QStringLiteral("Album");
    QString ShortDescription = QStringLiteral("<font size=\"12\" face=\"Arial\" color=\"#FFFFFF\">Album</font>");
    QString LongDescription =
        QStringLiteral("<font size=\"12\" face=\"Arial\" color=\"#FFFFFF\">Album Description Here</font>");
    QString ImageFile;  // the album's own thumbnail picture
    int ImageScaleMode = 1;  // 0 or 1
    bool ImageScaleEnabled = false;
    std::vector<TSlide> Slides;

    int SlideCount() const { return static_cast<int>(Slides.size()); }
    bool operator==(const TAlbum&) const = default;
};

// What one row of the two-level slide list stands for: an album (Kind 0) or one of its slides (Kind 1).
// The records themselves live in the project; a row addresses them by position.
struct TSlideListItem {
    static constexpr int KindAlbum = 0;
    static constexpr int KindSlide = 1;

    int Kind = KindAlbum;
    int AlbumIndex = 0;
    int SlideIndex = -1;  // -1 for an album row

    bool operator==(const TSlideListItem&) const = default;
};
