// Inline @PCode blocks: hand-written actions in assembly text.
#include "ascript/codegen_impl.h"

namespace ascript::detail {

void CodeGenerator::genInlinePCode(const InlinePCode&, SourcePos pos)
{
    fail(pos, "inline P-code is not supported");
}

}  // namespace ascript::detail
