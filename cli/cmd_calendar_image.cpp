// tessarimbolux-cli calendar-image: the perpetual calendar's face for one month, as the Vestrel
// control draws it with its default colours, saved as a PNG picture. No display is needed.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <iostream>

#include "cli_command.h"
#include "help_texts.h"
#include "control/host/automation_dates.h"
#include "control/host/component_host.h"
#include "control/host/headless_application.h"
#include "control/host/vestrel_dispids.h"
#include "io/atomic_file.h"

namespace {

using component::AutomationValue;

constexpr const char* kName = "calendar-image";

struct Options {
  double value = 0;
  int width = 290;
  bool big = false;
  bool precise = false;
  QString out;
};

int run(const std::vector<std::string>& args) {
  Options o;
  bool haveValue = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasNext = i + 1 < args.size();
    if (a == "--help" || a == "-h") {
      std::cout << cli::help::kCalendarImage;
      return 0;
    } else if (a == "--big") {
      o.big = true;
    } else if (a == "--precise") {
      o.precise = true;
    } else if (a == "--value" && hasNext) {
      const auto v = component::parseAutomationDate(QString::fromStdString(args[++i]));
      if (!v || args[i].size() != 10)
        return cli::usageError(kName, "--value \"" + args[i] + "\" is not a date YYYY-MM-DD");
      o.value = *v;
      haveValue = true;
    } else if (a == "--width" && hasNext) {
      bool ok = false;
      o.width = QString::fromStdString(args[++i]).toInt(&ok);
      if (!ok || o.width < 1 || o.width > 4000)
        return cli::usageError(kName, "--width \"" + args[i] + "\" is not a width from 1 to 4000");
    } else if (a == "--out" && hasNext) {
      o.out = QString::fromStdString(args[++i]);
    } else {
      return cli::usageError(kName, "unexpected argument \"" + a + "\" (see --help)");
    }
  }
  if (!haveValue) return cli::usageError(kName, "--value YYYY-MM-DD is required");
  if (o.out.isEmpty()) return cli::usageError(kName, "--out FILE.png is required");

  const auto app = component::makeHeadlessApplication();
  component::ComponentHost host;
  if (auto created = host.create(QString::fromLatin1(vestrel::dispid::kProgId), nullptr); !created.ok())
    return cli::usageError(kName, created.message.toStdString());
  QWidget* face = host.widget();
  face->resize(o.width, face->height());
  host.set(vestrel::dispid::Value, AutomationValue::date(o.value));
  host.set(vestrel::dispid::Big, AutomationValue::int16(o.big ? 1 : 0));
  if (o.precise) host.set(vestrel::dispid::Precise, AutomationValue::flag(true));
  const QImage image = face->grab().toImage();
  delete face;

  const tess::WriteOutcome written =
      tess::writeFileAtomically(o.out, [&image](QIODevice& device) { return image.save(&device, "PNG"); });
  if (!written) return cli::usageError(kName, written.error.toStdString());
  return 0;
}

const bool registered =
    cli::registerCommand({kName, "save a month of the perpetual calendar as a PNG picture", &run});

}  // namespace
