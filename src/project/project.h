// The project being edited: albums with their slides, and the movie options, publish panel and resize
// dialog exactly as the user left them. BuildProjectSnapshot turns this into the normalised form.
#pragma once

#include "project/option_records.h"
#include "project/slide_records.h"

#include <QString>

#include <vector>

// One choice of the resize dialog, for images or for videos.
enum class TResizeChoice { NotResize, ResizeToMovie, ResizeTo };

// The resize dialog's state; the sizes matter only with TResizeChoice::ResizeTo.
struct TResizeChoices {
    TResizeChoice Image = TResizeChoice::ResizeToMovie;
    int ImageWidth = 800;  // 2..5000
    int ImageHeight = 600;
    TResizeChoice Video = TResizeChoice::NotResize;
    int VideoWidth = 800;
    int VideoHeight = 600;

    bool operator==(const TResizeChoices&) const = default;
};

// The publish panel's fields as typed: untrimmed texts, the file name with its extension.
struct TPublishInput {
    QString OutputFolder;
    QString OutputName = QStringLiteral("slide.swf");
    QString Subfolder = QStringLiteral("images");
    bool NotResizeImages = false;
    bool NotResizeVideos = false;
    bool NotProcessImages = false;
    bool OnlyFlashFile = false;
    bool OnlyFlashAndXml = true;
    bool Slideshow = false;  // the slideshow choice; otherwise gallery
    bool FullUrlEnabled = false;
    QString FullUrl = QString::fromLatin1(kPlaceholderSiteAddress) + QLatin1Char('/');
    bool WebPlayer = true;  // copy the self-hosted web player beside the page and load it there

    bool operator==(const TPublishInput&) const = default;
};

// The model behind the editor windows. Albums are kept in publishing order and there is always at least
// one; the option records are plain data the windows write into.
class TProject {
public:
    // A new project: default options, one default album, output folder workFolder + "output/".
    explicit TProject(const QString& workFolder);

    // Movie options as entered: SoundEnabled is the ticked box, texts are untrimmed.
    TMovieOptions movie;
    TPublishInput publish;
    TResizeChoices resize;

    const QString& workFolder() const { return workFolder_; }

    const std::vector<TAlbum>& albums() const { return albums_; }
    int albumCount() const { return static_cast<int>(albums_.size()); }
    const TAlbum& album(int index) const { return albums_.at(static_cast<size_t>(index)); }
    TAlbum& album(int index) { return albums_.at(static_cast<size_t>(index)); }

    // Appends album as the last one and returns its index.
    int appendAlbum(TAlbum album);
    // Removes the album and its slides; refuses (false) to remove the only album.
    bool removeAlbum(int index);
    // Swaps the album with its neighbour before / after it; false when there is none.
    bool moveAlbumUp(int index);
    bool moveAlbumDown(int index);
    // Replaces every album (a loaded project); an empty list leaves one default album.
    void replaceAlbums(std::vector<TAlbum> albums);

    // Appends slide to the album and returns its index within the album.
    int appendSlide(int albumIndex, TSlide slide);
    void removeSlide(int albumIndex, int slideIndex);
    bool moveSlideUp(int albumIndex, int slideIndex);
    bool moveSlideDown(int albumIndex, int slideIndex);

private:
    QString workFolder_;
    std::vector<TAlbum> albums_;
};
