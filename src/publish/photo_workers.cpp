#include "publish/photo_workers.h"

#include "base/file_kind.h"
#include "publish/media_preparation.h"
#include "publish/photo_files.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <mutex>

// One photo given to the pool: the files its work has begun, in order, for the progress messages the run
// gives when it takes the photo.
struct TPhotoWorkers::TJob {
    TKey Key;
    TSlideMediaNames Names;
    std::future<void> Done;
    std::mutex Mutex;
    QStringList Begun;
};

TPhotoWorkers::TPhotoWorkers(const TProjectSnapshot& snapshot, const TMediaNames& names, const TPublishContext& context)
    : snapshot_(snapshot), names_(names), context_(context), folder_(MediaFolder(snapshot, context))
{
    for (std::size_t a = 0; a < snapshot.Albums.size(); ++a) {
        const auto& slides = snapshot.Albums[a].Slides;
        for (std::size_t s = 0; s < slides.size(); ++s) {
            if (ClassifyFile(slides[s].File) == fkImage)
                photos_.emplace_back(a, s);
        }
    }
    if (photos_.empty())
        return;
    QDir().mkpath(folder_);
    const int workers = context.PictureWorkers > 0 ? context.PictureWorkers : TWorkerPool::CoreCount();
    // One photo waiting per worker keeps every worker busy while the run takes the results; each photo in
    // hand holds one reduced decode at most.
    window_ = 2 * static_cast<std::size_t>(workers);
    pool_ = std::make_unique<TWorkerPool>(workers, workers);
    while (submitted_ < photos_.size() && running_.size() < window_)
        submitNext();
}

void TPhotoWorkers::submitNext()
{
    auto job = std::make_shared<TJob>();
    job->Key = photos_[submitted_];
    job->Names = names_.Slide(job->Key.first, job->Key.second);
    ++submitted_;
    const TSlide& slide = snapshot_.Albums[job->Key.first].Slides[job->Key.second];
    const TProjectSnapshot& snapshot = snapshot_;
    const std::atomic<bool>* cancel = context_.Cancel;
    const QString folder = folder_;
    TJob* state = job.get();
    job->Done = pool_->Submit([&snapshot, &slide, state, cancel, folder] {
        if (cancel && cancel->load())
            throw EPublishInterruptedError("Publishing was interrupted; the files written are complete");
        MakePhotoFiles(snapshot, slide, state->Names, folder, [state](const QString& file) {
            const std::lock_guard lock(state->Mutex);
            state->Begun << file;
        });
    });
    running_.push_back(std::move(job));
}

void TPhotoWorkers::PrepareSlide(std::size_t album, std::size_t slide, TResultItems* result)
{
    const TKey key(album, slide);
    const auto at = std::lower_bound(photos_.begin(), photos_.end(), key);
    const TSlide& media = snapshot_.Albums[album].Slides[slide];
    if (at == photos_.end() || *at != key) {
        PrepareSlideMedia(snapshot_, media, names_.Slide(album, slide), result, context_);
        return;
    }
    // Photos passed over are finished first; a photo not yet given out is given out now.
    const std::size_t index = static_cast<std::size_t>(at - photos_.begin());
    while (!running_.empty() && running_.front()->Key < key) {
        running_.front()->Done.wait();
        running_.pop_front();
    }
    while (submitted_ <= index)
        submitNext();
    if (running_.empty() || running_.front()->Key != key) {
        // Taken once already: made again here, as a slide outside the pool.
        PrepareSlideMedia(snapshot_, media, names_.Slide(album, slide), result, context_);
        return;
    }
    const std::shared_ptr<TJob> job = running_.front();
    running_.pop_front();
    while (submitted_ < photos_.size() && running_.size() < window_)
        submitNext();
    takePhoto(*job, result);
}

void TPhotoWorkers::takePhoto(TJob& job, TResultItems* result)
{
    // The first message and the names come at once, as in a photo prepared here and now; the other messages
    // follow once the work has got that far.
    if (result)
        result->SubfolderFiles << job.Names.Name << job.Names.Thumbnail();
    ReportCreating(context_, job.Names.Name);
    job.Done.wait();
    QStringList begun;
    {
        const std::lock_guard lock(job.Mutex);
        begun = job.Begun;
    }
    for (qsizetype i = 1; i < begun.size(); ++i)
        ReportCreating(context_, begun.at(i));
    job.Done.get();
}
