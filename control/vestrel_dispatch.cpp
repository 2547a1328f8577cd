#include "control/vestrel_dispatch.h"

#include "calendar/engine.h"
#include "control/vestrel_control.h"
#include "control/vestrel_methods.h"
#include "control/vestrel_properties.h"

namespace vestrel {

namespace {

using component::AutomationValue;
using component::Conversion;
using component::DispatchResult;
using component::Status;

QString hex(qint32 dispId) {
  return QStringLiteral("0x") +
         QString::number(static_cast<quint32>(dispId), 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

DispatchResult badCount(const char* name, int expected, qsizetype got) {
  return DispatchResult::failure(
      Status::BadParamCount,
      QStringLiteral("%1 takes %2 argument%3, got %4")
          .arg(QLatin1String(name)).arg(expected).arg(expected == 1 ? "" : "s").arg(got));
}

// Converts args[i] to the expected type, or describes why it cannot be.
DispatchResult convertArgument(const char* member, const AutomationValue& arg,
                               component::ValueType expected, int index, AutomationValue* out) {
  switch (arg.convertTo(expected, out)) {
    case Conversion::Ok: return DispatchResult::success();
    case Conversion::TypeMismatch:
      return DispatchResult::failure(
          Status::TypeMismatch,
          QStringLiteral("argument %1 of %2: expected %3, got %4")
              .arg(index + 1).arg(QLatin1String(member))
              .arg(QLatin1String(component::valueTypeName(expected)))
              .arg(QLatin1String(component::valueTypeName(arg.type()))),
          index);
    case Conversion::Overflow:
      return DispatchResult::failure(
          Status::Overflow,
          QStringLiteral("argument %1 of %2: out of range of a %3")
              .arg(index + 1).arg(QLatin1String(member))
              .arg(QLatin1String(component::valueTypeName(expected))),
          index);
  }
  return DispatchResult::failure(Status::TypeMismatch, QStringLiteral("bad argument"), index);
}

DispatchResult invokeProperty(VestrelControl& control, const PropertyRow& row, int flags,
                              const QList<AutomationValue>& args) {
  if (flags & component::InvokePropertyPut) {
    if (args.size() != 1) return badCount(row.name, 1, args.size());
    AutomationValue v;
    if (auto r = convertArgument(row.name, args[0], row.type, 0, &v); !r.ok()) return r;
    control.writeProperty(row, v);
    return DispatchResult::success();
  }
  if (!(flags & (component::InvokePropertyGet | component::InvokeMethod)))
    return DispatchResult::failure(Status::MemberNotFound,
                                   QStringLiteral("%1 cannot be invoked that way").arg(row.name));
  if (!args.isEmpty()) return badCount(row.name, 0, args.size());
  return DispatchResult::success(row.read(control.properties()));
}

DispatchResult invokeMethod(VestrelControl& control, const MethodRow& row, int flags,
                            const QList<AutomationValue>& args) {
  if (!(flags & (component::InvokeMethod | component::InvokePropertyGet)))
    return DispatchResult::failure(Status::MemberNotFound,
                                   QStringLiteral("%1 is a method, not a property").arg(row.name));
  if (args.size() != row.argumentCount) return badCount(row.name, row.argumentCount, args.size());
  std::array<AutomationValue, 2> converted;
  for (int i = 0; i < row.argumentCount; ++i)
    if (auto r = convertArgument(row.name, args[i], row.arguments[i], i, &converted[i]); !r.ok())
      return r;
  EngineCalendar engine(control.properties().value, calendarKindOf(control.properties()));
  return DispatchResult::success(row.call(engine, converted.data()));
}

}  // namespace

DispatchResult dispatch(VestrelControl& control, qint32 dispId, int flags,
                        const QList<AutomationValue>& args) {
  if (const PropertyRow* p = findProperty(dispId)) return invokeProperty(control, *p, flags, args);
  if (const MethodRow* m = findMethod(dispId)) return invokeMethod(control, *m, flags, args);
  return DispatchResult::failure(Status::MemberNotFound,
                                 QStringLiteral("no member with dispatch number %1").arg(hex(dispId)));
}

}  // namespace vestrel
