// The action-writing end of the code generator: typed pushes that put their strings into the
// script's one constant pool, labels for branches, and the version the actions are written for.
#pragma once

#include "ascript/source_position.h"
#include "movie/action_script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ascript::detail {

class Emitter {
public:
    Emitter(TFlashActionScript& out, int version);

    TFlashActionScript& as() { return out_; }
    int version() const { return version_; }

    // Pushes; consecutive pushes share one ActionPush (the builder merges them).
    void pushString(const std::string& value);
    void pushNumber(double value);
    void pushInt(std::int32_t value);
    void pushBool(bool value);
    void pushNull();
    void pushUndefined();
    void pushRegister(std::uint8_t number);

    // A forward target: made now, placed later with place().
    TSWFOffsetMarker* label() { return traced(out_.NewMarker()); }
    void place(TSWFOffsetMarker* label) { out_.SetMarker(label, false); }
    // A backward target placed here, for loops.
    TSWFOffsetMarker* here() { return traced(out_.SetMarker(nullptr, true)); }

    // The source the next markers belong to: a jump or block too long for the format is reported there.
    void setSource(SourcePos pos) { source_ = pos; }
    // Labels the marker with the current source; returns it.
    TSWFOffsetMarker* traced(TSWFOffsetMarker* marker);
    // The source of a marker labelled by traced(), from its label.
    std::optional<SourcePos> sourceOf(const std::string& label) const;
    void jump(TSWFOffsetMarker* target) { out_.Jump(target); }
    void jumpIf(TSWFOffsetMarker* target) { out_.If(target); }

    // Writes the pool's strings, or takes the pool out when nothing used it.
    void finish();

private:
    TFlashActionScript& out_;
    int version_;
    TSWFActionConstantPool* pool_ = nullptr;
    std::unordered_map<std::string, std::uint16_t> indexes_;
    std::vector<std::string> strings_;
    std::size_t poolBytes_ = 2;
    SourcePos source_;
    std::vector<SourcePos> markerSources_;
};

}  // namespace ascript::detail
