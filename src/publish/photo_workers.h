// The photo slides of a run prepared ahead of it on a worker pool, a bounded number at a time, while the run
// takes each slide in slide order and gets its progress messages, result names and failure then, as if the
// photo had been prepared at that moment. Other slides are prepared on the run's thread, one at a time.
#pragma once

#include "base/worker_pool.h"
#include "project/snapshot.h"
#include "publish/media_names.h"
#include "publish/publish_context.h"
#include "publish/result_items.h"

#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <utility>
#include <vector>

class TPhotoWorkers {
public:
    // Starts on the first photos at once. The snapshot, names and context must outlive this object.
    TPhotoWorkers(const TProjectSnapshot& snapshot, const TMediaNames& names, const TPublishContext& context);
    // Photos begun are finished, each file whole; the others are not begun.
    ~TPhotoWorkers() = default;

    // As PrepareSlideMedia for the slide. The slides of a run are taken in album and slide order.
    void PrepareSlide(std::size_t album, std::size_t slide, TResultItems* result);

private:
    using TKey = std::pair<std::size_t, std::size_t>;
    struct TJob;

    void submitNext();
    void takePhoto(TJob& job, TResultItems* result);

    const TProjectSnapshot& snapshot_;
    const TMediaNames& names_;
    const TPublishContext& context_;
    QString folder_;
    std::vector<TKey> photos_;                     // every photo slide, in order
    std::size_t submitted_ = 0;                    // photos_ given to the pool so far
    std::size_t window_ = 1;                       // at most this many given out and not yet taken
    std::deque<std::shared_ptr<TJob>> running_;    // given out, not yet taken, in order
    std::unique_ptr<TWorkerPool> pool_;            // last: its workers stop before the rest goes away
};
