// External preloader "Percent_Ext", published beside the movie as preloader.swf: the look of "Percent"
// with its default size and caption, in the colours of its address (preloader.swf?swffile=NAME.swf&
// bgcolor=0xRRGGBB&color=0xRRGGBB&width=W&height=H). It loads the movie into level 1 and then gets out of
// the movie's way.
#include "../../common/params.as"
#include "../../common/ui.as"
#include "../../preloader/shared.as"
#include "../../preloader/percent/params_define.as"
#include "../../preloader/percent/percent.as"
#include "../external.as"

stop();
Stage.scaleMode = "noScale";
Stage.align = "TL";
var lvTimeline = this;
var lvParams = lvReadParams(PERCENT_PARAMS_DEFINE, "");
var lvQuery = lvReadQuery(lvParams);
var lvScreen = lvTimeline.createEmptyMovieClip("screen", 1);
lvDrawRect(lvScreen, 0, 0, lvQuery.width, lvQuery.height, lvQuery.background, 100);
var lvPercentState = lvNewPercent(lvScreen, 1, lvQuery.width / 2, lvQuery.height / 2,
                                  lvParams, lvQuery.color, lvQuery.background);
var lvLoading = lvLoadExternal(lvTimeline, "Percent_Ext", lvQuery.file, function (share) {
    lvShowPercent(lvPercentState, share);
}, function () {
    lvScreen.removeMovieClip();
});
if (!lvLoading) lvShowNotice(lvScreen, 2, lvQuery.height / 2 + 44, lvQuery.width, "No movie", lvQuery.color);
