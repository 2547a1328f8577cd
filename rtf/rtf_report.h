#pragma once
// The content of a chart report, the one both of its painters render: the report builder's
// insertions (UTF-8 text with "\r\n" line breaks, each with its bold flag) as paragraphs of runs
// in the report's one font, size and colours from the report options, every up-arrow "↑" in
// red. The report document window is filled from it (rtf::fillContent) and the RTF the command
// line writes is written from it, so both are alike byte for byte once saved.
#include "rtf/rtf_model.h"

#include <QByteArray>

#include <vector>

namespace tess {
struct ReportInsertion;  // casting/report_builder.h
struct ReportOptions;    // casting/report_options.h
}  // namespace tess

namespace tess::rtf {

Document reportContent(const std::vector<ReportInsertion>& insertions, const ReportOptions& look);
// With `caseData`, the document carries that case record (Document::caseData).
QByteArray reportToRtf(const std::vector<ReportInsertion>& insertions, const ReportOptions& look,
                       const QByteArray& caseData = {});

}  // namespace tess::rtf
