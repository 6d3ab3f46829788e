// The movie and publish options of a project.
#pragma once

#include "base/colors.h"
#include "project/placeholder_address.h"

#include <QString>

struct TParamsDefine;  // a style or preloader parameter set, owned by its catalogue

// Movie options. The member defaults are those of a fresh main window; the style and preloader names and
// parameter sets are filled in from the catalogues.
struct TMovieOptions {
    int Width = 400;     // 1..10000
    int Height = 300;    // 1..10000
    int FrameRate = 24;  // 1..100
    int VersionIndex = 2;  // 0, 1, 2 = SWF version 6, 7, 8
    bool SoundEnabled = false;
    QString SoundFile;  // MP3 or WAV
    bool SoundLoopEnabled = false;
    int SoundLoopCount = 1;  // 1..100
    bool SoundExternal = false;
    bool PreloaderEnabled = false;
    QString PreloaderName;
    const TParamsDefine* Preloader = nullptr;
    bool PreloaderExternal = false;
    bool LoopEnabled = false;
    int LoopCount = 1;  // 1..100
    bool JpegQualityEnabled = false;
    int JpegQuality = 75;  // 1..100
    int BackgroundMode = 0;  // 0 transparent, 1 solid colour
    TColor BackgroundColor = 0x00663300;  // red 0x00, green 0x33, blue 0x66
    bool PauseOnMouseOver = false;
    bool VideoGalleryWithPreview = false;
    bool MovieLinkEnabled = false;
    QString MovieLinkURL;
    QString MovieLinkTarget;
    QString StyleName;
    const TParamsDefine* Style = nullptr;

    bool operator==(const TMovieOptions&) const = default;
};

// Publish options as a snapshot carries them (normalised; see BuildProjectSnapshot).
struct TPublishOptions {
    QString OutputFolder;  // with a trailing separator
    QString OutputName = QStringLiteral("slide");  // without extension
    QString Subfolder = QStringLiteral("images");
    bool NotResizeImages = false;
    bool NotResizeVideos = false;
    bool NotProcessImages = false;
    bool OnlyFlashFile = false;
    bool OnlyFlashAndXml = true;
    int Kind = 0;  // 0 gallery, 1 slideshow
    bool FullUrlEnabled = false;
    QString FullUrl = QString::fromLatin1(kPlaceholderSiteAddress) + QLatin1Char('/');  // ends in "/" unless empty
    int ImageResizeMode = 1;  // 0 none, 1 to the movie size, 2 to the given size
    int ImageResizeWidth = 800;
    int ImageResizeHeight = 600;
    int VideoResizeMode = 0;
    int VideoResizeWidth = 800;
    int VideoResizeHeight = 600;
    // The page loads the self-hosted web player copied beside it, so the show plays without Flash.
    bool WebPlayer = true;

    // Slideshow mode embeds every medium in the movie; gallery mode leaves them in the subfolder.
    bool IsSlideshow() const { return Kind == 1; }

    bool operator==(const TPublishOptions&) const = default;
};
