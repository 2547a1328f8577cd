#pragma once
// Charts cast on the calendar engine for the case-library tests.
#include <QByteArray>

#include <string>

#include "calendar/engine.h"
#include "cases/case_record.h"
#include "cases/case_report.h"
#include "casting/cast_chart.h"

namespace tess::cases::testing {

inline ChartRequest request(int y, int m, int d, const char* hour, const char* sex,
                            const char* name) {
  ChartRequest r;
  r.pickedDate = vestrel::DateTime::fromCivil(y, m, d);
  r.hour = std::stoi(hour);
  r.minute = 30;
  r.sex = *vestrel::sexFromText(sex);
  r.name = name;
  return r;
}

// The report of the request as the program saves it, with its case record.
inline QByteArray reportFile(const ChartRequest& r, CaseRecord* cast = nullptr,
                             const ReportOptions& look = {}) {
  CaseRecord record;
  record.request = r;
  std::string error;
  const auto rtf = caseReportRtf(record, look, vestrel::DateTime::fromCivil(2026, 12, 12, 8, 5, 9), error);
  if (cast) *cast = record;
  return rtf.value_or(QByteArray());
}

}  // namespace tess::cases::testing
