#pragma once
#include "platform/line_list.h"

// Folds every lone tool-change block into the rapid-move ("G00") block before it, directly or
// across one optional-stop or program-stop block ("M01", "M00"), and deletes the lone block.
// A lone block without such a target, or whose target already holds "M06", stays.
void FoldLoneToolChanges(platform::LineList& lines);
