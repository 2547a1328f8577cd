#include "cases/background_sync.h"

#include <QDir>

#include "cases/case_index.h"

namespace tess::cases {

BackgroundSync::BackgroundSync(QString databasePath, QString folder, QObject* parent)
    : QObject(parent), databasePath_(std::move(databasePath)), folder_(std::move(folder)) {}

BackgroundSync::~BackgroundSync() {
  stop_ = true;
  if (thread_) thread_->wait();
}

bool BackgroundSync::isRunning() const { return thread_ && thread_->isRunning(); }

void BackgroundSync::start() {
  if (thread_) return;
  thread_.reset(QThread::create([this] {
    QString notice;
    {
      CaseIndex index(databasePath_);
      if (!index.open()) {
        notice = QStringLiteral("无法打开命例索引“%1”：%2")
                     .arg(QDir::toNativeSeparators(databasePath_), index.error());
      } else {
        notice = index.notice();
        if (QDir(folder_).exists()) index.syncFolder(folder_, [this](int, int) { return !stop_; });
      }
    }
    if (!stop_) QMetaObject::invokeMethod(this, [this, notice] { emit finished(notice); }, Qt::QueuedConnection);
  }));
  thread_->start(QThread::LowPriority);
}

}  // namespace tess::cases
