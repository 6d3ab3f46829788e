// Preloader "Dots": a row of dots that fill one after another as the published movie arrives. The
// published movie places it in its first frame; it holds the movie there until every byte has arrived.
#include "params_define.as"
#include "../../common/params.as"
#include "../../common/ui.as"
#include "../shared.as"
#include "dots.as"

stop();
var lvTimeline = this;
var lvParams = lvReadParams(DOTS_PARAMS_DEFINE, ParamsValue);
var lvForeground = lvParamColor(lvParams, "Bg.Color");
var lvBackdrop = lvParamColor(lvParams, "Bg.BgColor");
// The movie's frame (compiled at 240 x 60), painted for when the preloader plays alone.
lvDrawRect(lvTimeline.createEmptyMovieClip("plate", 1), 0, 0, 240, 60, lvBackdrop, 100);
var lvDotsState = lvNewDots(lvTimeline, 2, 120, 30, 220, lvParams, lvForeground, lvBackdrop);
lvHoldUntilLoaded(lvTimeline, "Dots", function (share) {
    lvShowDots(lvDotsState, share);
});
