#pragma once
// The case index brought up to date with the case folder in a thread of its own, so that
// documents added, changed, renamed or removed while the program was closed are found at start
// without holding up the first screen. The thread has its own connection to the database;
// the library window's connection waits for its writes as for another program's.
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

namespace tess::cases {

class BackgroundSync : public QObject {
  Q_OBJECT
 public:
  BackgroundSync(QString databasePath, QString folder, QObject* parent = nullptr);
  // Stops what is left of the work and waits for the thread.
  ~BackgroundSync() override;

  void start();
  bool isRunning() const;

 signals:
  // The sync is over. `notice` tells the user what the index had to do to be opened (a
  // damaged database moved aside) or why it could not be; empty when there is nothing to say.
  void finished(const QString& notice);

 private:
  QString databasePath_;
  QString folder_;
  std::atomic<bool> stop_{false};
  std::unique_ptr<QThread> thread_;
};

}  // namespace tess::cases
