#pragma once
// The search field of the birth-data form for a place abroad (海外及港澳台城市): typing a city's
// name in Chinese (either script) or English offers the world's best matches, "吉隆坡 · Kuala
// Lumpur · 马来西亚"; Enter or a click picks one. Enter with a city picked is the form's
// (it casts).
#include <QLineEdit>
#include <optional>
#include <vector>

#include "casting/chart_state.h"

class QCompleter;
class QStringListModel;

namespace places {
struct City;
}

namespace tess {

class WorldCityBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit WorldCityBox(QWidget* parent = nullptr);

  // The city picked, or none while the text names none.
  const std::optional<WorldPlace>& picked() const { return picked_; }
  // Shows a place picked before (a case cast again): its text, no search.
  void showPlace(const std::optional<WorldPlace>& place, const QString& text);

 signals:
  // A city was picked, or the text was changed away from the one picked (none).
  void pickedChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void search(const QString& text);
  void pick(int row);

  QCompleter* completer_;
  QStringListModel* model_;
  std::vector<const places::City*> found_;
  std::optional<WorldPlace> picked_;
  QString pickedText_;
};

}  // namespace tess
