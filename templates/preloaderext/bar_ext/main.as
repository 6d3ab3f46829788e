// External preloader "Bar_Ext", published beside the movie as preloader.swf. Its address carries the
// movie to load and the colours: preloader.swf?swffile=NAME.swf&bgcolor=0xRRGGBB&color=0xRRGGBB&width=W&height=H.
// It loads the movie into level 1, shows a progress bar meanwhile and then gets out of the movie's way.
#include "../../common/params.as"
#include "../../common/ui.as"
#include "../../preloader/bar/params_define.as"
#include "../external.as"

stop();
Stage.scaleMode = "noScale";
Stage.align = "TL";
var lvTimeline = this;
var lvParams = lvReadParams(BAR_PARAMS_DEFINE, "");
var lvQuery = lvReadQuery(lvParams);
var lvColor = lvQuery.color;

var lvScreen = lvTimeline.createEmptyMovieClip("lvScreenClip", 1);
lvDrawRect(lvScreen, 0, 0, lvQuery.width, lvQuery.height, lvQuery.background, 100);
var lvBarWidth = Math.min(160, lvQuery.width - 20);
var lvBarX = Math.round((lvQuery.width - lvBarWidth) / 2);
var lvBarY = Math.round(lvQuery.height / 2 - 3);
lvDrawFrame(lvScreen, lvBarX - 2, lvBarY - 2, lvBarWidth + 4, 10, 1, lvColor);
var lvFill = lvScreen.createEmptyMovieClip("fill", 1);
lvDrawRect(lvFill, 0, 0, lvBarWidth, 6, lvColor, 100);
lvFill._x = lvBarX;
lvFill._y = lvBarY;
lvFill._xscale = 0;
var lvLabel = lvNewTextField(lvScreen, "label", 2, 0, lvBarY + 10, lvQuery.width, 20);
lvLabel.wordWrap = false;

function lvShowLabel(text) {
    lvSetText(lvLabel, text, "", "_sans", 11, lvColor, "center");
}

var lvLoading = lvLoadExternal(lvTimeline, "Bar_Ext", lvQuery.file, function (share) {
    lvFill._xscale = share * 100;
    lvShowLabel(Math.floor(share * 100) + "%");
}, function () {
    lvScreen.removeMovieClip();
});
if (!lvLoading) lvShowLabel("No movie");
