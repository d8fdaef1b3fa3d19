// Work done on a thread of the statistics window's own pool, its result handed back to a window's thread.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <functional>
#include <memory>

namespace velnor {

// The pool RunOffThread uses, made on first use and ended with the application, which
// waits for its work as it ends. Not Qt's global pool: Qt 6.4 splits some painting and
// image conversions over that one and waits for every part, so a reading of millions of
// games holding its threads would hold the window's painting up with it. Called on the
// application's thread only.
QThreadPool& OffThreadPool();

// Runs work on a thread of OffThreadPool() and calls done with its result on context's
// thread, by that thread's event loop, unless context has been destroyed by then: the
// result is then dropped. Work must not throw, and must not touch context: it may
// outlive it. Work still running when the application ends should end soon (see
// THistoryStore::StopWhen).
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
  OffThreadPool().start([promise, work = std::move(work)] {
    promise->addResult(work());
    promise->finish();
  });
}

}  // namespace velnor
