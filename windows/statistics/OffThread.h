// Work done on a thread of Qt's global pool, its result handed back to a window's thread.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <functional>
#include <memory>

namespace velnor {

// Runs work on a thread of QThreadPool::globalInstance() and calls done with its result
// on context's thread, by that thread's event loop, unless context has been destroyed
// by then: the result is then dropped. Work must not throw, and must not touch context:
// it may outlive it. The application waits for the pool's work as it ends, so that work
// still running then should end soon (see THistoryStore::StopWhen).
template <typename TResult>
void RunOffThread(QObject* context, std::function<TResult()> work, std::function<void(TResult)> done) {
  auto promise = std::make_shared<QPromise<TResult>>();
  promise->start();
  auto* watcher = new QFutureWatcher<TResult>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)] {
    TResult result = watcher->future().takeResult();
    watcher->deleteLater();
    done(std::move(result));
  });
  watcher->setFuture(promise->future());
  QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
    promise->addResult(work());
    promise->finish();
  });
}

}  // namespace velnor
