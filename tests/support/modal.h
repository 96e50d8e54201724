#pragma once
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tcerj::test {

// Runs `acao` on the first modal dialog of type T that opens, from inside its
// own event loop; closes whatever modal is open if none comes within 60 s.
template <typename T> void quandoAbrir(std::function<void(T *)> acao) {
  auto *timer = new QTimer;
  auto inicio = std::make_shared<QElapsedTimer>();
  inicio->start();
  QObject::connect(timer, &QTimer::timeout, [timer, acao, inicio] {
    if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      acao(d);
    } else if (inicio->elapsed() > 60000) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "the expected window did not open";
      if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        w->reject();
    }
  });
  timer->start(20);
}

} // namespace tcerj::test
