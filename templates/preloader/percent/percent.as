// The look of "Percent", shared by Percent and Percent_Ext: the loaded share as one large figure, with a
// small caption under it in a quieter shade of the same colour.

// Sets up the figure and its caption as one block centred on (centreX, centreY) of parent.
function lvNewPercent(parent, depth, centreX, centreY, params, color, backdrop) {
    var holder = parent.createEmptyMovieClip("percentHolder", depth);
    var figureSize = lvParamNumber(params, "Percent.Size", 20, 90);
    var caption = lvParamText(params, "Percent.Caption");
    var captionSize = Math.max(9, Math.round(figureSize / 5));
    // Device text lines are about 1.2 sizes high, plus the field's gutters.
    var figureHeight = Math.round(figureSize * 1.2) + 4;
    var captionHeight = caption == "" ? 0 : Math.round(captionSize * 1.3) + 4;
    var top = Math.round(centreY - (figureHeight + captionHeight) / 2);
    // Wider than any movie the preloader sits in: the figure grows from "0%" to "100%" about its centre.
    var fieldWidth = figureSize * 5;
    var state = {figure: lvNewTextField(holder, "figure", 1, centreX - fieldWidth / 2, top, fieldWidth, figureHeight),
                 figureSize: figureSize, color: color, shown: -1};
    state.figure.wordWrap = false;
    if (captionHeight > 0) {
        var label = lvNewTextField(holder, "caption", 2, centreX - fieldWidth / 2, top + figureHeight - 2, fieldWidth,
                                   captionHeight);
        label.wordWrap = false;
        lvSetText(label, caption, "", "_sans", captionSize, lvMixColor(color, backdrop, 0.6), "center");
    }
    return state;
}

function lvShowPercent(state, share) {
    var percent = Math.floor(share * 100);
    if (percent == state.shown) return;
    state.shown = percent;
    // The sign at half size keeps the eye on the number.
    var sign = "<font size=\"" + Math.round(state.figureSize / 2) + "\">%</font>";
    lvSetText(state.figure, "<b>" + percent + sign + "</b>", "", "_sans", state.figureSize, state.color, "center");
}
