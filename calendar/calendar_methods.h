#pragma once
// The thirteen calculation methods of the Vestrel calendar control, as a host calls them:
// dates are automation dates (days since 1899-12-30 00:00, the fraction being the time of
// day), texts are UTF-8. The engine serves this directly; the program's live control
// serves it through dispatch numbers. Chart code asks its calendrical questions only here.
#include <cstdint>
#include <string>

namespace vestrel {

class CalendarMethods {
 public:
  virtual ~CalendarMethods() = default;

  virtual std::string GetChineseDate(double thedate) = 0;
  virtual std::string GetChineseNumber(double thedate) = 0;
  virtual std::string GetChineseYear(double thedate) = 0;
  virtual std::string GetChineseMonth(double thedate) = 0;
  virtual std::string GetChineseDay(double thedate) = 0;
  virtual std::string GetChineseAnimal(double thedate) = 0;
  virtual std::string GetConstellation(double thedate) = 0;
  virtual std::string getyearGZH(double thedate) = 0;
  virtual std::string getmonthGZH(double thedate) = 0;
  virtual std::string getdayGZH(double thedate) = 0;
  virtual std::string gettimeGZH(double thedate) = 0;
  virtual std::string getqiyun(double thedate, const std::string& sexName) = 0;
  virtual double getChineseSolarDay(std::int16_t Y, std::int16_t n) = 0;
};

}  // namespace vestrel
