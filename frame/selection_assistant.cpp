#include "frame/selection_assistant.h"

#include <QtGlobal>
#include <exception>

#include "casting/selection_help.h"
#include "frame/about_box.h"  // main_window.h returns these through QPointer
#include "frame/main_window.h"
#include "options/ui/options_window.h"
#include "reverse/birth_form_target.h"

namespace tess {

namespace {

// Each help is tried on its own. What the form and the status pane can throw are the standard
// library's exceptions (a failed allocation, a value out of range): a help that fails is
// logged, and the others still run.
template <typename Step>
void tryStep(const char* help, Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    qWarning("Selection assistant: %s failed: %s", help, e.what());
  }
}

}  // namespace

void assistSelection(const QString& selected, BirthFormTarget* form,
                     const std::function<void(const QString&)>& showStatus) {
  const SelectionHelp help = helpForSelection(selected.toStdString());
  if (help.clearStatus) {
    tryStep("clearing the status", [&] { if (showStatus) showStatus(QString()); });
    return;
  }
  if (help.calendarDate && form)
    tryStep("moving the calendar", [&] { form->setCalendarValue(*help.calendarDate); });
  if (help.hourEntry && form)
    tryStep("choosing the birth hour", [&] { form->setBirthHourEntry(*help.hourEntry); });
  if (help.status && showStatus)
    tryStep("showing the status", [&] { showStatus(QString::fromStdString(*help.status)); });
}

void installSelectionAssistant(MainWindow& window) {
  window.setSelectionAssistant(
      [&window](ReportDocument&, const QString& selected) {
        assistSelection(selected, dynamic_cast<BirthFormTarget*>(window.birthDataForm()),
                        [&window](const QString& text) { window.setStatusMessage(text); });
      },
      [&window](ReportDocument&) { window.setStatusMessage(QString()); });
}

}  // namespace tess
