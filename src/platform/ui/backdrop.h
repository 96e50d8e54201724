#pragma once
#include <QWidget>

class QDialog;

namespace tcerj {

// The backdrop some windows are shown over: a borderless window covering the
// screen's work area, drawn translucent, that dims the program while the real
// window is open on top of it.
class Backdrop : public QWidget {
  Q_OBJECT
public:
  explicit Backdrop(QWidget *parent = nullptr);

  static constexpr double kOpacidade = 200.0 / 255.0;
  static constexpr int kAtrasoMs = 100;

  // Covers the work area of the screen `referencia` is on (the primary screen
  // when none).
  void cobreAreaDeTrabalho(const QWidget *referencia);

protected:
  void paintEvent(QPaintEvent *ev) override;
};

// Shows `dialog` modally over a backdrop: the backdrop appears first, then,
// after a short delay that lets it paint, the dialog runs modally on top of it.
// When the dialog closes the backdrop closes too. Returns the dialog's result.
// Each call builds its own backdrop, so such windows may be stacked.
int mostraComFundo(QDialog &dialog, int atrasoMs = Backdrop::kAtrasoMs);

} // namespace tcerj
