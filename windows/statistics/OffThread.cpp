// The statistics window's own thread pool.
#include "windows/statistics/OffThread.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>

namespace velnor {

QThreadPool& OffThreadPool() {
  static QPointer<QThreadPool> pool;
  if (!pool) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setObjectName(QStringLiteral("StatisticsThreads"));
    // A reading, the one it supersedes while that stops, and a CSV file being written.
    pool->setMaxThreadCount(std::max(3, QThread::idealThreadCount()));
  }
  return *pool;
}

}  // namespace velnor
