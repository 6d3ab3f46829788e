// The small shared helpers of the core in one include: folders, settings, languages, file kinds, colour
// texts and text utilities.
#pragma once

#include "app/colors.h"
#include "app/file_kind.h"
#include "app/file_ops.h"
#include "app/folders.h"
#include "app/languages.h"
#include "app/paths.h"
#include "app/settings.h"
#include "app/text_helpers.h"
