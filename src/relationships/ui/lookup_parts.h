#pragma once
#include <QString>

class QEvent;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
class QWidget;

namespace tcerj {

class MemTableModel;

// The parts the court table lookups share.
QLabel *criaPainelTitulo(QWidget *pai); // pnlTitulo
QTableView *criaGrade(QWidget *pai, MemTableModel *modelo); // grdDados
// A button that Enter never presses: Enter has its own meaning in the lookups.
QPushButton *criaBotao(QWidget *pai, const QString &nome, const QString &texto);
// stbStatus with its one panel pnlRegistros.
QStatusBar *criaBarraStatus(QWidget *pai, QLabel **painel);
// A key press of Enter or Return without modifiers.
bool ehEnter(const QEvent *ev);

} // namespace tcerj
