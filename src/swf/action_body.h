// Actions whose records carry fields: frame, URL, target and label actions, registers and the constant pool.
#pragma once

#include "swf/action.h"

#include <cstdint>
#include <string>
#include <vector>

// Level-3 action whose body is one WORD, the frame number.
class TSWFActionGotoFrame : public TSWFAction {
public:
    std::uint16_t Frame = 0;
    TSWFActionGotoFrame() : TSWFAction(actGotoFrame) {}
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

// Level-3 action whose body is two strings, the URL then the target.
class TSWFActionGetUrl : public TSWFAction {
public:
    std::string UrlString;
    std::string TargetString;
    TSWFActionGetUrl() : TSWFAction(actGetUrl) {}
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

// Level-3 action whose body is a frame WORD followed by a skip-count byte.
class TSWFActionWaitForFrame : public TSWFAction {
public:
    std::uint16_t Frame = 0;
    std::uint8_t SkipCount = 0;
    TSWFActionWaitForFrame() : TSWFAction(actWaitForFrame) {}
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

// Level-3 action whose body is the single target-name string.
class TSWFActionSetTarget : public TSWFAction {
public:
    std::string TargetName;
    TSWFActionSetTarget() : TSWFAction(actSetTarget) {}
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

// Level-3 action whose body is the single label string.
class TSWFActionGoToLabel : public TSWFAction {
public:
    std::string FrameLabel;
    TSWFActionGoToLabel() : TSWFAction(actGoToLabel) {}
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

// Version-4 action whose body carries only the skip-count byte.
class TSWFActionWaitForFrame2 : public TSWFAction4 {
public:
    std::uint8_t SkipCount = 0;
    TSWFActionWaitForFrame2() : TSWFAction4(actWaitForFrame2) {}
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

// Version-5 action whose body is one byte, the register number.
class TSWFActionStoreRegister : public TSWFAction5 {
public:
    std::uint8_t RegisterNumber = 0;
    TSWFActionStoreRegister() : TSWFAction5(actStoreRegister) {}
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

// The constants are written as given. Reading sets Length to the bytes the strings really took, so a pool
// whose stored length disagrees is written back consistently.
class TSWFActionConstantPool : public TSWFAction5 {
public:
    // Written in order after a WORD count; more than 65535 entries make writing throw.
    std::vector<std::string> ConstantPool;
    TSWFActionConstantPool() : TSWFAction5(actConstantPool) {}
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

// Version-4 action whose body is a single flags byte built from the three fields below.
class TSWFActionGetURL2 : public TSWFAction4 {
public:
    bool LoadVariablesFlag = false;
    bool LoadTargetFlag = false;
    std::uint8_t SendVarsMethod = 0;  // 0 none, 1 GET, 2 POST
    TSWFActionGetURL2() : TSWFAction4(actGetURL2) {}
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

class TSWFActionGotoFrame2 : public TSWFAction4 {
public:
    // Decides whether SceneBias is part of the record, both when reading and when writing.
    bool SceneBiasFlag = false;
    bool PlayFlag = false;
    std::uint16_t SceneBias = 0;
    TSWFActionGotoFrame2() : TSWFAction4(actGotoFrame2) {}
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};
