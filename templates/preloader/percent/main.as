// Preloader "Percent": the share of the published movie that has arrived, as one large figure. The
// published movie places it in its first frame; it holds the movie there until every byte has arrived.
#include "params_define.as"
#include "../../common/params.as"
#include "../../common/ui.as"
#include "../shared.as"
#include "percent.as"

stop();
var lvTimeline = this;
var lvParams = lvReadParams(PERCENT_PARAMS_DEFINE, ParamsValue);
var lvForeground = lvParamColor(lvParams, "Bg.Color");
var lvBackdrop = lvParamColor(lvParams, "Bg.BgColor");
// The movie's frame (compiled at 240 x 130), painted for when the preloader plays alone.
lvDrawRect(lvTimeline.createEmptyMovieClip("plate", 1), 0, 0, 240, 130, lvBackdrop, 100);
var lvPercentState = lvNewPercent(lvTimeline, 2, 120, 65, lvParams, lvForeground, lvBackdrop);
lvHoldUntilLoaded(lvTimeline, "Percent", function (share) {
    lvShowPercent(lvPercentState, share);
});
