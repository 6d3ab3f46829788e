// Test helper: small preloader template movies written with our own SWF classes.
#pragma once

#include "common/white_background.h"
#include "movie/action_script.h"
#include "styles/param_defs.h"
#include "swf/action_tags.h"
#include "swf/based_stream.h"
#include "swf/bits_engine.h"
#include "swf/control_tags.h"

#include <memory>
#include <string>
#include <vector>

// A preloader's parameters: the colour "Bg.Color" and a free-text "Caption".
inline TParamsDefine PreloaderParams(const QString& color, const QString& caption)
{
    TParamsDefine set;
    TParamDef colorParam;
    colorParam.Name = QStringLiteral("Bg.Color");
    colorParam.Type = QStringLiteral("color");
    colorParam.Value = color;
    TParamDef captionParam;
    captionParam.Name = QStringLiteral("Caption");
    captionParam.Value = caption;
    set.Params = {colorParam, captionParam};
    return set;
}

// 200 x 100 pixels at 12 frames per second, version 8.
inline TRect TemplateRectTwips()
{
    return TRect{0, 0, 4000, 2000};
}

// A frame script that traces the given text, then the variable when one is named.
inline std::unique_ptr<TSWFDoAction> TracingScript(const std::string& text, const std::string& variable = {},
                                                   bool quit = false)
{
    TFlashActionScript script;
    script.Push({text});
    script.Trace();
    if (!variable.empty()) {
        script.Push({variable});
        script.GetVariable();
        script.Trace();
    }
    if (quit)
        script.FSCommand("quit", "");
    return script.MakeDoAction();
}

// A white background, then one frame per entry: its script (none when null) and a ShowFrame; then End.
inline void WriteTemplateMovie(const std::string& fileName, std::vector<std::unique_ptr<TSWFDoAction>> frames)
{
    TBasedSWFStream movie(0, 0, 200, 100, 12.0f, true);
    movie.SetVersion(8);
    TBitsEngine be(movie.BodyStream());
    testcommon::WriteWhiteBackground(be);
    for (auto& script : frames) {
        if (script)
            script->WriteToStream(be);
        TSWFShowFrame().WriteToStream(be);
    }
    TSWFEnd().WriteToStream(be);
    movie.SetFramesCount(static_cast<std::uint16_t>(frames.size()));
    movie.SaveToFile(fileName);
}
