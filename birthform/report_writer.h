#pragma once
// writeReport: one cast chart as a new report document of the main window, opened just right
// of the birth-data form, captioned with the person's name, in the font, size and colours of
// the report options, with the bold header and every "↑" in red.
#include <cstdint>
#include <vector>

#include "calendar/datetime.h"
#include "casting/chart_state.h"
#include "casting/report_builder.h"
#include "casting/report_options.h"

class QString;
class QTextEdit;
class QWidget;

namespace tess {

class MainWindow;
class ReportDocument;

// Opens the document and writes the report of `state`; `form` is the window it opens beside
// (none: where the main window puts it). `now` is the time the header names.
ReportDocument* writeReport(MainWindow& window, const QWidget* form, const ChartRequest& request,
                            const ChartState& state, const ReportOptions& options,
                            vestrel::DateTime now);

// Empties the document and fills it with the report content of the insertions
// (rtf::reportContent, the same the RTF of the command line is written from): the options'
// font, size and colours, each insertion bold or not as it says, every kReportHighlight in
// kReportHighlightColour, the page in the background colour. The caret goes to the start.
void writeInsertions(ReportDocument& document, const std::vector<ReportInsertion>& insertions,
                     const ReportOptions& options);

// Colours every occurrence of `text` in the editor, found without regard to letter case: each
// occurrence is selected, takes the colour and is written over with `text` in it; the search
// goes on one character after the start of the occurrence handled. The caret ends at the start.
void setColor(QTextEdit& editor, const QString& text, std::uint32_t colour);

}  // namespace tess
