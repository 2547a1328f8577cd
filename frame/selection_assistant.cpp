#include "frame/selection_assistant.h"

#include "casting/selection_help.h"
#include "frame/about_box.h"  // main_window.h returns these through QPointer
#include "frame/main_window.h"
#include "options/ui/options_window.h"
#include "reverse/birth_form_target.h"

namespace tess {

namespace {

// Each help is tried on its own; whatever goes wrong in one is dropped.
template <typename Step>
void tryStep(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

void assistSelection(const QString& selected, BirthFormTarget* form,
                     const std::function<void(const QString&)>& showStatus) {
  const SelectionHelp help = helpForSelection(selected.toStdString());
  if (help.clearStatus) {
    tryStep([&] { if (showStatus) showStatus(QString()); });
    return;
  }
  if (help.calendarDate && form) tryStep([&] { form->setCalendarValue(*help.calendarDate); });
  if (help.hourEntry && form) tryStep([&] { form->setBirthHourEntry(*help.hourEntry); });
  if (help.status && showStatus) tryStep([&] { showStatus(QString::fromStdString(*help.status)); });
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
