#include "rtf/rtf_report.h"

#include "casting/report_builder.h"
#include "casting/report_options.h"
#include "rtf/rtf_writer.h"

namespace tess::rtf {

Document reportContent(const std::vector<ReportInsertion>& insertions, const ReportOptions& look) {
  Document document;
  document.background = colorFromNumber(look.backgroundColour);
  CharFormat format;
  format.family = QString::fromStdString(look.fontName);
  format.pointSize = look.fontPoints > 0 ? look.fontPoints : 12;
  format.color = colorFromNumber(look.textColour);
  const QString highlight = QString::fromUtf8(kReportHighlight.data(), qsizetype(kReportHighlight.size()));

  // Paragraph marks as the report document has them: each line's mark is the format of the
  // line break that began it; the first line, begun by no break, takes its last text's format.
  bool firstLine = true;
  const auto finish = [&](Paragraph& p) {
    if (!firstLine) return;
    firstLine = false;
    p.mark = p.runs.empty() ? format : p.runs.back().format;
  };
  Paragraph paragraph;
  for (const ReportInsertion& insertion : insertions) {
    format.bold = insertion.bold;
    CharFormat marked = format;
    marked.color = colorFromNumber(kReportHighlightColour);
    const QString text = QString::fromStdString(insertion.text);
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
      appendText(paragraph, text.mid(runStart, end - runStart), format);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (c == u'\r' || c == u'\n') {
        flush(i);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        runStart = i + 1;
        finish(paragraph);
        document.append(paragraph);
        paragraph = Paragraph{};
        paragraph.mark = format;  // a new line takes the format of the break that made it
      } else if (QStringView(text).sliced(i).startsWith(highlight)) {
        flush(i);
        appendText(paragraph, highlight, marked);
        i += highlight.size() - 1;
        runStart = i + 1;
      }
    }
    flush(text.size());
  }
  finish(paragraph);
  document.append(paragraph);
  return document;
}

QByteArray reportToRtf(const std::vector<ReportInsertion>& insertions, const ReportOptions& look,
                       const QByteArray& caseData) {
  Document document = reportContent(insertions, look);
  document.caseData = caseData;
  return writeRtf(document);
}

}  // namespace tess::rtf
