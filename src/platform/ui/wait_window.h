#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;

namespace tcerj {

// "Aguarde...": a small borderless, slightly transparent window in the middle
// of the screen with a percentage bar, shown while a long save or report runs
// on the one thread. Every change of the percentage repaints it at once, since
// the event loop is not running meanwhile.
class WaitWindow : public QWidget {
  Q_OBJECT
public:
  explicit WaitWindow(QWidget *parent = nullptr);

  // Shows it centred on the screen and paints it before the work starts.
  void mostra();
  // A negative percentage: work of unknown length, the bar runs as busy.
  void setPercent(int percent);
  int percent() const;

  static constexpr double kOpacidade = 220.0 / 255.0;

private:
  QLabel *lblAguarde_;
  QProgressBar *pbProgresso_;
};

// Shows the wait window for the life of a scope.
class WaitScope {
public:
  explicit WaitScope(QWidget *parent = nullptr) : janela_(parent) { janela_.mostra(); }
  ~WaitScope() { janela_.close(); }
  WaitWindow &window() { return janela_; }

private:
  WaitWindow janela_;
};

} // namespace tcerj
