#pragma once
#include <QString>

class QEvent;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
class QWidget;

namespace tcerj {

class MemTable;
class MemTableModel;
enum class TabelaTribunal;

// The parts the court table lookups share.
QLabel *criaPainelTitulo(QWidget *pai); // pnlTitulo
QTableView *criaGrade(QWidget *pai, MemTableModel *modelo); // grdDados
// A button that Enter never presses: Enter has its own meaning in the lookups.
QPushButton *criaBotao(QWidget *pai, const QString &nome, const QString &texto);
// stbStatus with its one panel pnlRegistros.
QStatusBar *criaBarraStatus(QWidget *pai, QLabel **painel);
// Columns sized to their content (codes, types), the given one taking the
// width left (the description): no title or code is cut.
void ajustaColunas(QTableView *grade, int colunaLarga);
// A key press of Enter or Return without modifiers.
bool ehEnter(const QEvent *ev);
// Loads the lookup's court table (carregaTabelaParaConsulta) and shows why
// when it could not. True when loaded.
bool carregaParaConsulta(TabelaTribunal tabela, MemTable &destino);

} // namespace tcerj
