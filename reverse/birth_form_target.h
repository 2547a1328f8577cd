#pragma once
// What the reverse lookup and the selection assistant ask of the birth-data form. The form
// implements it; the two helpers hold only this, so they can be tried without the real form.
#include "calendar/chart_calendar.h"
#include "calendar/datetime.h"

namespace tess {

class BirthFormTarget {
 public:
  virtual ~BirthFormTarget() = default;

  // Moves the perpetual calendar to a date (its Value); the picked birth date stays as it is.
  virtual void setCalendarValue(double automationDate) = 0;
  // Picks a birth date as a click on that day of the calendar does: Value becomes the day,
  // the picked date follows and the form's message label shows the picked date.
  virtual void pickDate(double automationDate) = 0;
  // Chooses entry index (0..23, "00时".."23时") of the birth-hour list; the minute list stays.
  virtual void setBirthHourEntry(int index) = 0;
  // Takes a date-time the reverse lookup found as the birth: its day is picked and the hour
  // list takes its clock hour. The birth-data form also sets the rest of the birth time so that
  // a cast reproduces the pillars looked up, and says so.
  virtual void takeFoundBirth(double dateTime) {
    const vestrel::DateTime found = vestrel::DateTime::fromAutomation(dateTime);
    pickDate(found.date().toAutomation());
    setBirthHourEntry(found.hour());
  }
  // The methods of the form's calendar control, which the reverse lookup searches with; none
  // lets the calendar engine answer (the same answers, without the control).
  virtual vestrel::ChartCalendar* chartCalendar() { return nullptr; }
};

}  // namespace tess
