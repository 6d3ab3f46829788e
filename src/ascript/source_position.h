// Where a token or a syntax node starts: the file (an index into the program's file table) and its
// 1-based line and column. Columns count characters (UTF-8 code points), a tab counts as one.
#pragma once

namespace ascript {

struct SourcePos {
    int file = 0;
    int line = 1;
    int column = 1;
};

}  // namespace ascript
