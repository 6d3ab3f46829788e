/*
 * Edits the project's album and slide lists. Each public method checks its index first and throws
 * std::out_of_range when it is bad. Moves swap two neighbours and return false at either end of
 * the list. The constructor, removeAlbum and replaceAlbums keep at least one album in the list.
 */
#include "project/project.h"

#include "base/paths.h"
#include "project/defaults.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A negative index, or one not below the size, throws with a message such as "No slide at index
// 5".
template <typename T>
void checkIndex(const std::vector<T>& items, int index, const char* what)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw std::out_of_range(std::string("No ") + what + " at index " + std::to_string(index));
}

template <typename T>
bool swapWithNext(std::vector<T>& items, int index)
{
    // Both index and index + 1 must exist. A move up passes index - 1, so moving item 0 up gives
    // -1 and returns false without swapping.
    if (index < 0 || index + 1 >= static_cast<int>(items.size())) return false;
    std::swap(items[static_cast<size_t>(index)], items[static_cast<size_t>(index + 1)]);
    return true;
}

} // namespace

TProject::TProject(const QString& workFolder)
    : workFolder_(withTrailingSlash(workFolder))
{
    // workFolder_ comes from withTrailingSlash, so the output folder is the work folder followed
    // by "output/".
    publish.OutputFolder = workFolder_ + QStringLiteral("output/");
    albums_.push_back(NewAlbum());
}

int TProject::appendAlbum(TAlbum album)
{
    albums_.push_back(std::move(album));
    return albumCount() - 1;
}

bool TProject::removeAlbum(int index)
{
    checkIndex(albums_, index, "album");
    // The index is checked first, so a bad index throws even when one album is left. A valid index
    // on the only album returns false and keeps it.
    if (albums_.size() == 1) return false;
    albums_.erase(albums_.begin() + index);
    return true;
}

bool TProject::moveAlbumUp(int index)
{
    checkIndex(albums_, index, "album");
    return swapWithNext(albums_, index - 1);
}

bool TProject::moveAlbumDown(int index)
{
    checkIndex(albums_, index, "album");
    return swapWithNext(albums_, index);
}

void TProject::replaceAlbums(std::vector<TAlbum> albums)
{
    albums_ = std::move(albums);
    if (albums_.empty()) albums_.push_back(NewAlbum());
}

int TProject::appendSlide(int albumIndex, TSlide slide)
{
    // album() uses vector::at, so a bad album index throws std::out_of_range before anything is
    // appended.
    TAlbum& target = album(albumIndex);
    target.Slides.push_back(std::move(slide));
    return target.SlideCount() - 1;
}

void TProject::removeSlide(int albumIndex, int slideIndex)
{
    std::vector<TSlide>& slides = album(albumIndex).Slides;
    checkIndex(slides, slideIndex, "slide");
    // Unlike albums, an album may be left with no slides.
    slides.erase(slides.begin() + slideIndex);
}

bool TProject::moveSlideUp(int albumIndex, int slideIndex)
{
    std::vector<TSlide>& slides = album(albumIndex).Slides;
    checkIndex(slides, slideIndex, "slide");
    return swapWithNext(slides, slideIndex - 1);
}

bool TProject::moveSlideDown(int albumIndex, int slideIndex)
{
    std::vector<TSlide>& slides = album(albumIndex).Slides;
    checkIndex(slides, slideIndex, "slide");
    return swapWithNext(slides, slideIndex);
}
