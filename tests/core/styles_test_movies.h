// Test helper: small movies whose frame scripts carry constant pools, written with our own SWF classes.
#pragma once

#include "swf/action_basic.h"
#include "swf/action_body.h"
#include "swf/action_tags.h"
#include "swf/based_stream.h"
#include "swf/bits_engine.h"
#include "swf/control_tags.h"
#include "swf/sprite_tags.h"
#include "swf/stream.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using TPools = std::vector<std::vector<std::string>>;

// A frame script of one ConstantPool per entry of pools, each followed by a Stop.
template <class TTag = TSWFDoAction>
std::unique_ptr<TTag> ScriptWithPools(const TPools& pools)
{
    auto tag = std::make_unique<TTag>();
    for (const auto& constants : pools) {
        tag->Actions().template Add<TSWFActionConstantPool>()->ConstantPool = constants;
        tag->Actions().template Add<TSWFActionStop>();
    }
    return tag;
}

// A sprite whose only frame runs the given script.
inline std::unique_ptr<TSWFDefineSprite> SpriteWith(std::unique_ptr<TSWFObject> script)
{
    auto sprite = std::make_unique<TSWFDefineSprite>();
    sprite->SpriteID = 1;
    sprite->FrameCount = 1;
    sprite->AddTag(std::move(script));
    sprite->AddTag(std::make_unique<TSWFShowFrame>());
    sprite->AddTag(std::make_unique<TSWFEnd>());
    return sprite;
}

// A version 6 movie of the given tags, one ShowFrame and End, as file bytes.
inline std::vector<std::uint8_t> MovieBytes(const std::vector<std::unique_ptr<TSWFObject>>& tags)
{
    TBasedSWFStream movie(0, 0, 550, 400, 12, true);
    movie.SetVersion(6);
    movie.SetFramesCount(1);
    {
        TBitsEngine be(movie.BodyStream());
        for (const auto& tag : tags)
            tag->WriteToStream(be);
        TSWFShowFrame().WriteToStream(be);
        TSWFEnd().WriteToStream(be);
        be.FlushLastByte(true);
    }
    TMemoryStream out;
    movie.SaveToStream(out);
    return out.TakeBytes();
}

inline void WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// A movie file with one top-level DoAction holding xml in its pool.
inline void WriteStyleMovie(const QString& path, const std::string& xml)
{
    std::vector<std::unique_ptr<TSWFObject>> tags;
    tags.push_back(ScriptWithPools({{"x", xml}}));
    WriteBytes(path, MovieBytes(tags));
}
