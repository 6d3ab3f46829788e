// Preloader "Ring": a ring that closes as the published movie arrives, with the percentage inside. The
// published movie places it in its first frame; it holds the movie there until every byte has arrived.
#include "params_define.as"
#include "../../common/params.as"
#include "../../common/ui.as"
#include "../shared.as"
#include "ring.as"

stop();
var lvTimeline = this;
var lvParams = lvReadParams(RING_PARAMS_DEFINE, ParamsValue);
var lvForeground = lvParamColor(lvParams, "Bg.Color");
var lvBackdrop = lvParamColor(lvParams, "Bg.BgColor");
// The movie's frame (compiled at 120 x 120), painted for when the preloader plays alone.
lvDrawRect(lvTimeline.createEmptyMovieClip("plate", 1), 0, 0, 120, 120, lvBackdrop, 100);
var lvRingState = lvNewRing(lvTimeline, 2, 60, 60, lvParams, lvForeground, lvBackdrop);
lvHoldUntilLoaded(lvTimeline, "Ring", function (share) {
    lvShowRing(lvRingState, share);
});
