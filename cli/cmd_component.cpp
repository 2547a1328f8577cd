// tessarimbolux-cli component ID DISPID [ARG...]: loads a component from the program's component
// folder through the host layer, calls one member by dispatch number and prints the result.
#include <QRegularExpression>
#include <iostream>

#include "cli_command.h"
#include "help_texts.h"
#include "control/host/automation_dates.h"
#include "control/host/component_host.h"
#include "control/host/headless_application.h"

namespace {

using component::AutomationValue;

constexpr const char* kName = "component";

// Accepts decimal, or hex after a "0x" or "0X" prefix, and keeps values from the signed 32-bit
// minimum up to the unsigned 32-bit maximum. Values above the signed maximum are reinterpreted as
// their 32-bit two's-complement pattern, so "0xFFFFFFFF" (4294967295) gives -1 and "0x80000000"
// gives the signed minimum.
std::optional<qint32> parseDispId(const QString& text) {
  bool ok = false;
  const qint64 v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                       ? text.mid(2).toLongLong(&ok, 16)
                       : text.toLongLong(&ok, 10);
  if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<quint32>::max())
    return std::nullopt;
  return static_cast<qint32>(static_cast<quint32>(v & 0xFFFFFFFF));
}

// The tests run in a set order: automation date first, then whole number, then decimal, and
// anything else is passed as text. A whole number takes the narrowest type that holds it: "123"
// becomes int16 and "40000" becomes int32. "3000000000" fits neither, has no dot, and so becomes
// text.
AutomationValue parseArgument(const QString& text) {
  if (auto date = component::parseAutomationDate(text)) return AutomationValue::date(*date);
  static const QRegularExpression whole(QStringLiteral("^[-+]?\\d+$"));
  // A decimal needs a dot, as in "1.5", "2." or ".5". Exponent forms such as "1e5" match neither
  // pattern and become text.
  static const QRegularExpression decimal(QStringLiteral("^[-+]?(\\d+\\.\\d*|\\.\\d+)$"));
  if (whole.match(text).hasMatch()) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (ok && v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max())
      return AutomationValue::int16(static_cast<qint16>(v));
    if (ok && v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
      return AutomationValue::int32(static_cast<qint32>(v));
  }
  if (decimal.match(text).hasMatch()) return AutomationValue::real(text.toDouble());
  return AutomationValue::text(text);
}

// Doubles are printed with 17 significant digits so the printed text reads back as the same
// double. Empty results print an empty line.
QString formatResult(const AutomationValue& v) {
  switch (v.type()) {
    case component::ValueType::Empty: return {};
    case component::ValueType::Text: return v.textValue();
    case component::ValueType::Date: return component::formatAutomationDate(v.toDate());
    case component::ValueType::Flag: return v.toFlag() ? QStringLiteral("True") : QStringLiteral("False");
    case component::ValueType::Double: return QString::number(v.number(), 'g', 17);
    case component::ValueType::Int16:
    case component::ValueType::Int32: return QString::number(v.toInt32());
  }
  // Reached only for a type value that none of the cases name.
  return {};
}

// args[0] is the component ID, args[1] the DISPID, and every later argument is one call argument.
// Help is recognized only as the first argument.
int run(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << cli::help::kComponent;
    return 0;
  }
  if (args.size() < 2) return cli::usageError(kName, "expected ID and DISPID (see --help)");
  const auto dispId = parseDispId(QString::fromStdString(args[1]));
  if (!dispId) return cli::usageError(kName, "DISPID \"" + args[1] + "\" is not a number");
  QList<AutomationValue> values;
  for (size_t i = 2; i < args.size(); ++i) values << parseArgument(QString::fromStdString(args[i]));

  // app is declared before host, so host is destroyed first and the headless application outlives
  // it.
  const auto app = component::makeHeadlessApplication();
  component::ComponentHost host;
  if (auto created = host.create(QString::fromStdString(args[0]), nullptr); !created.ok())
    return cli::usageError(kName, created.message.toStdString());
  const component::DispatchResult result = host.call(*dispId, values);
  // The widget is deleted after the call and before the result is checked, so it goes in both the
  // success and failure paths.
  delete host.widget();
  if (!result.ok()) return cli::usageError(kName, result.message.toStdString());
  std::cout << formatResult(result.value).toStdString() << "\n";
  return 0;
}

const bool registered =
    cli::registerCommand({kName, "call a component member by dispatch number", &run});

}  // namespace
