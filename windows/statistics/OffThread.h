// Work done on a thread of the statistics window's own pool, its result handed back to a window's thread.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QPointer>
#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace velnor {

// The pool RunOffThread uses, made on first use and ended with the application, which
// waits for its work as it ends. Not Qt's global pool: Qt 6.4 splits some painting and
// image conversions over that one and waits for every part, so a reading of millions of
// games holding its threads would hold the window's painting up with it. Called on the
// application's thread only.
QThreadPool& OffThreadPool();

// What RunOffThread gives back for the one caller who may not wait for the event loop: a
// wait for the work, on context's thread, that hands its result on at once.
class TOffThreadWork {
 public:
  TOffThreadWork() = default;
  // Made by RunOffThread.
  explicit TOffThreadWork(std::function<bool(std::chrono::milliseconds)> deliver) : deliver_(std::move(deliver)) {}
  // Waits at most longest for the work; when it ends in that time, done gets its result
  // now (and never again from the event loop) and true is returned. False too when the
  // result was handed on already.
  bool DeliverWithin(std::chrono::milliseconds longest) { return deliver_ && deliver_(longest); }

 private:
  std::function<bool(std::chrono::milliseconds)> deliver_;
};

// Runs work on a thread of OffThreadPool() and calls done with its result on context's
// thread, by that thread's event loop (or earlier through the TOffThreadWork returned),
// once, unless context has been destroyed by then: the result is then dropped. Work must
// not throw, and must not touch context: it may outlive it. Work still running when the
// application ends should end soon (see THistoryStore::StopWhen). The one way work goes
// to the pool and its result comes back: nothing else hands results between the threads.
template <typename TResult>
TOffThreadWork RunOffThread(QObject* context, std::function<TResult()> work, std::function<void(TResult)> done) {
  // Shared by the work's thread, which says when it has put its result in the promise,
  // and context's, which hands the result on once, whichever way comes first.
  struct TState {
    QPromise<TResult> promise;
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    QPointer<QFutureWatcher<TResult>> watcher;
    std::function<void(TResult)> done;
    bool delivered = false;

    void Deliver() {
      if (delivered || !watcher) return;
      delivered = true;
      TResult result = watcher->future().takeResult();
      watcher->deleteLater();
      done(std::move(result));
    }
  };
  auto state = std::make_shared<TState>();
  state->done = std::move(done);
  state->promise.start();
  state->watcher = new QFutureWatcher<TResult>(context);
  QObject::connect(state->watcher, &QFutureWatcherBase::finished, context, [state] { state->Deliver(); });
  state->watcher->setFuture(state->promise.future());
  OffThreadPool().start([state, work = std::move(work)] {
    state->promise.addResult(work());
    state->promise.finish();
    const std::lock_guard lock(state->mutex);
    state->finished = true;
    state->ended.notify_all();
  });
  return TOffThreadWork([weak = std::weak_ptr<TState>(state)](std::chrono::milliseconds longest) {
    const std::shared_ptr<TState> state = weak.lock();
    if (!state || state->delivered) return false;
    {
      std::unique_lock lock(state->mutex);
      if (!state->ended.wait_for(lock, longest, [&] { return state->finished; })) return false;
    }
    state->Deliver();
    return true;
  });
}

}  // namespace velnor
