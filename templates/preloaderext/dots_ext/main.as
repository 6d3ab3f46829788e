// External preloader "Dots_Ext", published beside the movie as preloader.swf: the look of "Dots" with its
// default number and size of dots, in the colours of its address (preloader.swf?swffile=NAME.swf&
// bgcolor=0xRRGGBB&color=0xRRGGBB&width=W&height=H). It loads the movie into level 1 and then gets out of
// the movie's way.
#include "../../common/params.as"
#include "../../common/ui.as"
#include "../../preloader/shared.as"
#include "../../preloader/dots/params_define.as"
#include "../../preloader/dots/dots.as"
#include "../external.as"

stop();
Stage.scaleMode = "noScale";
Stage.align = "TL";
var lvTimeline = this;
var lvParams = lvReadParams(DOTS_PARAMS_DEFINE, "");
var lvQuery = lvReadQuery(lvParams);
var lvScreen = lvTimeline.createEmptyMovieClip("screen", 1);
lvDrawRect(lvScreen, 0, 0, lvQuery.width, lvQuery.height, lvQuery.background, 100);
var lvDotsState = lvNewDots(lvScreen, 1, lvQuery.width / 2, lvQuery.height / 2, lvQuery.width - 20,
                            lvParams, lvQuery.color, lvQuery.background);
var lvLoading = lvLoadExternal(lvTimeline, "Dots_Ext", lvQuery.file, function (share) {
    lvShowDots(lvDotsState, share);
}, function () {
    lvScreen.removeMovieClip();
});
if (!lvLoading) lvShowNotice(lvScreen, 2, lvQuery.height / 2 + 20, lvQuery.width, "No movie", lvQuery.color);
