#pragma once
// The case of a report read back from the report's own text, for documents that lost their
// case record (a report re-saved by another word processor, a plain-text copy): the header
// lines (求测人, the birth lines, 乾造/坤造 with the place), the verdict line and the four
// pillars, in either layout. Tags and note cannot be recovered and stay empty.
#include <optional>
#include <string_view>

#include "cases/case_record.h"

namespace tess::cases {

// Nothing when the text lacks the person line, the standard-time birth line or the pillars.
std::optional<CaseRecord> caseFromReportText(std::string_view text);

}  // namespace tess::cases
