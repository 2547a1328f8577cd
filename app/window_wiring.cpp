#include "app/window_wiring.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "birthform/birth_data_form.h"
#include "birthform/report_writer.h"
#include "board/ui/analysis_board.h"
#include "cases/background_sync.h"
#include "cases/ui/case_library_window.h"
#include "casting/chart_details_of.h"
#include "casting/chart_state.h"
#include "casting/edge_warnings.h"
#include "commands/command_dispatcher.h"
#include "details/ui/details_window.h"
#include "documents/files/document_files.h"
#include "frame/selection_assistant.h"
#include "options/option_store.h"
#include "options/program_folder.h"
#include "qtbridge/qt_dates.h"
#include "qtbridge/qt_text.h"
#include "reverse/birth_form_target.h"
#include "reverse/ui/reverse_lookup_window.h"

namespace tess {
namespace {

// The analysis board shows the new chart, dated as its report is, and comes to the front.
void showOnBoard(MainWindow& window, BirthDataForm& form, const ChartRequest& request,
                 const ChartState& chart, const ReportOptions& options, vestrel::DateTime castAt) {
  auto* board = qobject_cast<AnalysisBoard*>(window.analysisBoard());
  if (!board) return;
  board->setCalendar(form.chartCalendar());
  board->fillBoard(chart, request, options, castAt);
  window.showAnalysisBoard();
}


DetailsWindow* detailsWindow(MainWindow& window) {
  return window.findChild<DetailsWindow*>(QStringLiteral("专业细盘"));
}

// The person and the birth as the form gave them: "某君 男 1990年11月25日 08:30".
QString detailsHeading(const ChartRequest& r) {
  return qText(r.name) + QLatin1Char(' ') + qText(vestrel::sexText(r.sex)) +
         QStringLiteral(" %1年%2月%3日 %4:%5")
             .arg(r.pickedDate.year())
             .arg(r.pickedDate.month())
             .arg(r.pickedDate.day())
             .arg(r.hour, 2, 10, QLatin1Char('0'))
             .arg(r.minute, 2, 10, QLatin1Char('0'));
}

// Brings the window to the front, or only shows it where it is (behind the active window).
void showDetails(MainWindow& window, DetailsWindow& details, bool toFront) {
  QMdiSubWindow* sub = window.subWindowOf(&details);
  if (!sub) return;
  details.show();
  sub->show();
  if (toFront) {
    sub->raise();
    window.mdiArea()->setActiveSubWindow(sub);
  }
}

// The window made and placed beside the birth-data form, sized to its page as far as the
// workspace allows.
DetailsWindow* makeDetailsWindow(MainWindow& window) {
  auto* details = new DetailsWindow;
  details->setPictureFolder(programFolder());
  QMdiSubWindow* sub = window.addChildWindow(details, true);
  sub->hide();
  return details;
}

void placeDetails(MainWindow& window, DetailsWindow& details) {
  QMdiSubWindow* sub = window.subWindowOf(&details);
  const QMdiSubWindow* form = window.birthDataForm() ? window.subWindowOf(window.birthDataForm()) : nullptr;
  const QPoint beside = form && !form->isHidden() ? QPoint(form->geometry().right() + 1, form->y()) : QPoint(0, 0);
  const QSize area = window.mdiArea()->viewport()->size();
  const QSize wanted = sub->sizeHint();  // the whole page with the window's frame
  sub->resize(std::min(wanted.width(), area.width() - std::min(beside.x(), area.width() / 3)),
              std::min(wanted.height(), area.height()));
  window.placeWindow(sub, beside);
}

}  // namespace

void wireDetailsWindow(MainWindow& window, BirthDataForm& form) {
  CommandDispatcher& commands = window.commands();
  const Command key = Command::ViewDetails;
  commands.action(key)->setEnabled(false);  // until the first cast
  commands.setHandler(key, [&window] {
    if (DetailsWindow* details = detailsWindow(window)) showDetails(window, *details, true);
  });
  QObject::connect(&form, &BirthDataForm::chartCast, &window,
                   [&window, key](const ChartRequest& request, const ChartState& chart) {
                     DetailsWindow* details = detailsWindow(window);
                     const bool first = !details;
                     if (first) details = makeDetailsWindow(window);
                     details->showChart(chartDetailsOf(request, chart), detailsHeading(request), edgeWarnings(chart));
                     if (first) placeDetails(window, *details);
                     showDetails(window, *details, false);
                     window.commands().action(key)->setEnabled(true);
                   });
}

void wireBirthForm(MainWindow& window, BirthDataForm& form) {
  wireDetailsWindow(window, form);
  QObject::connect(&form, &BirthDataForm::chartCast, &window,
                   [&window, &form](const ChartRequest& request, const ChartState& chart,
                                    vestrel::DateTime castAt, const ReportOptions& options) {
                     writeReport(window, &form, request, chart, options, castAt);
                     showOnBoard(window, form, request, chart, options, castAt);
                   });
  // The options are read once, here at start, and replaced when the options window saves them;
  // each cast takes the form's snapshot of them down with it.
  form.applyOptions(readOptionFile(optionFilePath()));
  QObject::connect(&window, &MainWindow::optionsSaved, &form, &BirthDataForm::applyOptions);
}

QWidget* createAnalysisBoard(MainWindow& window) {
  auto* board = new AnalysisBoard;
  // The board's own menu (a right click anywhere on it) opens 专业细盘 of the same chart in
  // front of it, as 视图 > 专业细盘 does.
  board->addAction(window.commands().action(Command::ViewDetails));
  board->setContextMenuPolicy(Qt::ActionsContextMenu);
  QPointer<AnalysisBoard> guard(board);
  window.setMonthMenuHooks(
      [guard] { return guard ? guard->pointedYear() : 0; },
      [&window](const QDate& first) {
        auto* form = dynamic_cast<BirthFormTarget*>(window.birthDataForm());
        if (form) form->setCalendarValue(toDateTime(first).toAutomation());
      });
  return board;
}

void wireCaseLibrary(MainWindow& window, DocumentFiles& files) {
  // Made when first opened: the first screen does not show it.
  auto* form = qobject_cast<BirthDataForm*>(window.birthDataForm());
  auto library = [&window, &files, form, made = QPointer<cases::CaseLibraryWindow>()]() mutable {
    if (made) return made.data();
    made = new cases::CaseLibraryWindow(programFilePath(QString::fromLatin1(cases::kIndexFileName)),
                                        programFilePath(QString::fromUtf8(kCaseFolder)));
    window.addChildWindow(made, true)->hide();
    made->setCurrentChart([form]() -> std::optional<FourPillars> {
      if (!form || !form->chart()) return std::nullopt;
      return pillarTexts(form->chart()->pillars);
    });
    QObject::connect(made, &cases::CaseLibraryWindow::openRequested, &files,
                     &DocumentFiles::openDocumentFile);
    QObject::connect(made, &cases::CaseLibraryWindow::recastRequested, form,
                     [form, &window](const ChartRequest& request) {
                       form->castAgain(request);
                       if (QMdiSubWindow* sub = window.subWindowOf(form)) sub->show();
                     });
    return made.data();
  };
  // Documents added, changed or removed while the program was closed are indexed at start, in
  // a thread of its own; the first screen does not wait for it.
  QTimer::singleShot(0, &window, [&window] {
    auto* sync = new cases::BackgroundSync(programFilePath(QString::fromLatin1(cases::kIndexFileName)),
                                           programFilePath(QString::fromUtf8(kCaseFolder)), &window);
    QObject::connect(sync, &cases::BackgroundSync::finished, &window, [&window, sync](const QString& notice) {
      if (!notice.isEmpty()) {
        auto* box = new QMessageBox(QMessageBox::Information, QString::fromUtf8(cases::kCaseLibraryTitle),
                                    notice, QMessageBox::Ok, &window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
      }
      sync->deleteLater();
    });
    sync->start();
  });
  auto* openLibrary = new QAction(QStringLiteral("命例库(&L)..."), &window);
  openLibrary->setObjectName(QStringLiteral("miVCaseLibrary"));
  openLibrary->setStatusTip(QStringLiteral("查找、筛选和管理已保存的命例"));
  QObject::connect(openLibrary, &QAction::triggered, &window, [library, &window]() mutable {
    cases::CaseLibraryWindow* shown = library();
    QMdiSubWindow* sub = window.subWindowOf(shown);
    shown->show();
    sub->show();
    window.mdiArea()->setActiveSubWindow(sub);
  });
  if (QMenu* view = window.menu(QStringLiteral("mnuView")))
    view->insertAction(view->actions().value(2), openLibrary);
  if (QMenu* caseMenu = window.menu(QStringLiteral("mnuMingli"))) {
    QAction* first = caseMenu->actions().value(0);
    caseMenu->insertAction(first, openLibrary);
    caseMenu->insertSeparator(first);
  }
}

DocumentFiles& wireProgramWindows(MainWindow& window) {
  auto* files = new DocumentFiles(window);  // owned by the window
  files->install();
  window.startUp(childWindows());
  installSelectionAssistant(window);
  wireCaseLibrary(window, *files);
  return *files;
}

MainWindow::ChildFactories childWindows() {
  MainWindow::ChildFactories children;
  children.birthDataForm = [](MainWindow& window) -> QWidget* {
    auto* form = new BirthDataForm;
    wireBirthForm(window, *form);
    return form;
  };
  children.reverseLookup = [](MainWindow& window) -> QWidget* {
    return new ReverseLookupWindow([&window] { return window.birthDataForm(); });
  };
  children.analysisBoard = createAnalysisBoard;
  return children;
}

}  // namespace tess
