/*
 * Maps each tag code of the display-list and control group to a new, default-constructed object of
 * its class, using one switch. A code outside the group gives nullptr, so the caller can try
 * another group or keep the tag raw. Filling the object, by ReadFromStream or Assign, is left to
 * the caller.
 */
#include "swf/tag_by_code.h"

#include "swf/action_tags.h"
#include "swf/asset_tags.h"
#include "swf/button_tags.h"
#include "swf/control_tags.h"
#include "swf/data_tags.h"
#include "swf/place_tags.h"
#include "swf/protect_tags.h"
#include "swf/sprite_tags.h"

std::unique_ptr<TSWFObject> CreateDisplayListTag(std::uint16_t code)
{
    // Each case pairs a code constant with its class. Adding a tag here also needs its name in
    // kClassNames of the factory; otherwise TagClassName reports TSWFByteCodeTag for a code that
    // does get its own class.
    switch (code) {
    case tagEnd:
        return std::make_unique<TSWFEnd>();
    case tagShowFrame:
        return std::make_unique<TSWFShowFrame>();
    case tagPlaceObject:
        return std::make_unique<TSWFPlaceObject>();
    case tagRemoveObject:
        return std::make_unique<TSWFRemoveObject>();
    case tagDefineButton:
        return std::make_unique<TSWFDefineButton>();
    case tagSetBackgroundColor:
        return std::make_unique<TSWFSetBackgroundColor>();
    case tagDoAction:
        return std::make_unique<TSWFDoAction>();
    case tagDefineButtonSound:
        return std::make_unique<TSWFDefineButtonSound>();
    case tagDefineButtonCxform:
        return std::make_unique<TSWFDefineButtonCxform>();
    case tagProtect:
        return std::make_unique<TSWFProtect>();
    case tagPlaceObject2:
        return std::make_unique<TSWFPlaceObject2>();
    case tagRemoveObject2:
        return std::make_unique<TSWFRemoveObject2>();
    case tagDefineButton2:
        return std::make_unique<TSWFDefineButton2>();
    case tagDefineSprite:
        return std::make_unique<TSWFDefineSprite>();
    case tagProductInfo:
        return std::make_unique<TSWFProductInfo>();
    case tagFrameLabel:
        return std::make_unique<TSWFFrameLabel>();
    case tagExportAssets:
        return std::make_unique<TSWFExportAssets>();
    case tagImportAssets:
        return std::make_unique<TSWFImportAssets>();
    case tagEnableDebugger:
        return std::make_unique<TSWFEnableDebugger>();
    case tagDoInitAction:
        return std::make_unique<TSWFDoInitAction>();
    case tagEnableDebugger2:
        return std::make_unique<TSWFEnableDebugger2>();
    case tagScriptLimits:
        return std::make_unique<TSWFScriptLimits>();
    case tagSetTabIndex:
        return std::make_unique<TSWFSetTabIndex>();
    case tagFileAttributes:
        return std::make_unique<TSWFFileAttributes>();
    case tagPlaceObject3:
        return std::make_unique<TSWFPlaceObject3>();
    case tagImportAssets2:
        return std::make_unique<TSWFImportAssets2>();
    case tagSymbolClass:
        return std::make_unique<TSWFSymbolClass>();
    case tagMetadata:
        return std::make_unique<TSWFMetadata>();
    case tagDefineScalingGrid:
        return std::make_unique<TSWFDefineScalingGrid>();
    case tagDoABC:
        return std::make_unique<TSWFDoABC>();
    case tagDefineSceneAndFrameLabelData:
        return std::make_unique<TSWFDefineSceneAndFrameLabelData>();
    case tagDefineBinaryData:
        return std::make_unique<TSWFDefineBinaryData>();
    // The nullptr return lets CreateTagByID go on to the media group. It also lets a sprite that
    // has no factory keep such a tag raw.
    default:
        return nullptr;
    }
}
