// The names a run gives the prepared files of its albums and slides, in the media folder and as export
// names in the movie: each slide's own file name, with "_2", "_3", ... after its base name when another
// album or slide of the run already took one of its names, so no two slides share a file.
#pragma once

#include "project/snapshot.h"

#include <QString>

#include <cstddef>
#include <vector>

// The files of one slide: the copy of a photo or SWF file, its thumbnail, and for a video the FLV file and
// its preview picture.
struct TSlideMediaNames {
    QString Name;  // the copy: Base + the slide file's extension
    QString Base;
    QString Thumbnail() const { return QStringLiteral("tn_") + Base + QStringLiteral(".jpg"); }
    QString Preview() const { return QStringLiteral("pv_") + Base + QStringLiteral(".jpg"); }
    QString Flv() const { return Base + QStringLiteral(".flv"); }

    // The slide file's own names, unchanged.
    static TSlideMediaNames Of(const QString& file);
};

// Names for every slide and album thumbnail of a snapshot, handed out to the slides in album order, then
// to the album thumbnails. Names are compared without regard to case, as a web server on another system
// may.
class TMediaNames {
public:
    // preparedSamples: the style preview's sample pictures, whose files were made once with their plain
    // names; an album picture that is one of the samples then uses the sample's own thumbnail.
    explicit TMediaNames(const TProjectSnapshot& snapshot, bool preparedSamples = false);

    // "tn_<base>.jpg" for the album's picture; empty when the album names none.
    QString AlbumThumbnail(std::size_t album) const { return albums_.at(album).Thumbnail; }
    const TSlideMediaNames& Slide(std::size_t album, std::size_t slide) const
    {
        return albums_.at(album).Slides.at(slide);
    }

    // A slide whose media could not be made: the gallery leaves it out. Its names stay taken, so the other
    // slides keep the names their files were written under.
    void LeaveOut(std::size_t album, std::size_t slide) { albums_.at(album).LeftOut.at(slide) = true; }
    // An album picture whose thumbnail could not be made: the album is shown without one.
    void LeaveOutAlbumThumbnail(std::size_t album) { albums_.at(album).Thumbnail.clear(); }
    bool LeftOut(std::size_t album, std::size_t slide) const { return albums_.at(album).LeftOut.at(slide); }

private:
    struct TAlbumNames {
        QString Thumbnail;
        std::vector<TSlideMediaNames> Slides;
        std::vector<bool> LeftOut;
    };
    std::vector<TAlbumNames> albums_;
};
