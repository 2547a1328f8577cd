#include "birthform/world_city_box.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QStringListModel>

#include "places/city_index.h"

namespace tess {

namespace {

constexpr std::size_t kOffered = 20;  // matches the list offers
constexpr int kLongestQuery = 64;     // characters; a city's name is far shorter

WorldPlace worldPlaceOf(const places::City& c) {
  return {c.name, c.country, c.zone, c.latitude, c.longitude};
}

}  // namespace

WorldCityBox::WorldCityBox(QWidget* parent)
    : QLineEdit(parent), completer_(new QCompleter(this)), model_(new QStringListModel(this)) {
  setMaxLength(kLongestQuery);
  setPlaceholderText(QStringLiteral("城市名(中文或英文)"));
  setToolTip(QStringLiteral("输入出生城市的中文或英文名，从列表中选定(Alt+G)"));
  // The index ranks the matches (either script, the zone's own city first); the completer
  // only shows them.
  completer_->setModel(model_);
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setMaxVisibleItems(10);
  completer_->setWidget(this);
  connect(this, &QLineEdit::textEdited, this, &WorldCityBox::search);
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this](const QModelIndex& index) { pick(index.row()); });
}

void WorldCityBox::search(const QString& text) {
  if (picked_) {
    picked_.reset();
    pickedText_.clear();
    emit pickedChanged();
  }
  found_ = places::CityIndex::world().search(text.toStdString(), kOffered);
  QStringList labels;
  for (const places::City* c : found_) labels << QString::fromStdString(c->label());
  model_->setStringList(labels);
  if (labels.isEmpty()) {
    completer_->popup()->hide();
    return;
  }
  completer_->complete();
  completer_->popup()->setCurrentIndex(model_->index(0, 0));
}

void WorldCityBox::pick(int row) {
  if (row < 0 || row >= static_cast<int>(found_.size())) return;
  const places::City& c = *found_[static_cast<std::size_t>(row)];
  picked_ = worldPlaceOf(c);
  pickedText_ = QString::fromStdString(c.label());
  setText(pickedText_);
  setCursorPosition(0);  // the city's own name in view, not the end of a long label
  completer_->popup()->hide();
  emit pickedChanged();
}

void WorldCityBox::showPlace(const std::optional<WorldPlace>& place, const QString& text) {
  picked_ = place;
  pickedText_ = text;
  setText(text);
  setCursorPosition(0);
  found_.clear();
  model_->setStringList({});
}

// Enter picks the best match while the text names no city yet; with a city picked it is the
// form's. Escape drops the offered list.
void WorldCityBox::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !picked_) {
    const QModelIndex current = completer_->popup()->currentIndex();
    const bool offered = completer_->popup()->isVisible() && current.isValid();
    if (found_.empty() && !text().trimmed().isEmpty()) search(text());
    pick(offered ? current.row() : 0);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace tess
